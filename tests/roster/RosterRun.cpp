/*
 * Runs the roster command inside the test process against string streams, so its exit status,
 * output and messages come back as plain values to compare.
 */
#include "RosterRun.h"

#include <sstream>

#include "FakeClock.h"
#include "RosterCommand.h"

namespace san8::test {

RosterRun RosterRun::Of(const std::vector<std::string>& args,
                        const std::filesystem::path& tableFolder) {
  std::ostringstream out;
  std::ostringstream err;
  const FakeClock clock;
  RosterRun run;
  run.status =
      RosterCommand(out, err, clock, std::vector<std::filesystem::path>{tableFolder}).Main(args);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace san8::test
