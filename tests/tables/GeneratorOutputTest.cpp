// The committed tables in data/ must be exactly what the generator makes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CodeTables.h"
#include "TableLayout.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using san8::test::BinaryFile;

// A file that cannot be opened gives an empty string, so a missing log still leaves the failure
// message usable.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CommittedTables, AreWhatTheGeneratorMakes) {
  const san8::test::TempFolder temp;
  const fs::path& folder = temp.path();
  const fs::path log = folder / "log";

  // The quotes keep paths with spaces whole for the shell. 2>&1 has to follow the redirection to
  // the log, or error output would miss it.
  const std::string command = std::string("'") + SAN8_GENERATOR + "' '" + SAN8_NAMES_LIST + "' '" +
                              folder.string() + "' > '" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  // A generator that fails has made no tables worth comparing.
  ASSERT_EQ(status, 0) << "the generator failed: " << command << "\n" << ReadText(log);

  const struct {
    const char* name;
    std::size_t size;
  } tables[] = {
      {san8::kBig5ToGbkTableName, san8::kBig5ToGbkTableSize},
      {san8::kGbkToBig5TableName, san8::kGbkToBig5TableSize},
  };
  for (const auto& [name, size] : tables) {
    const auto generated = BinaryFile::Read(folder / name);
    const auto committed = BinaryFile::Read(fs::path(SAN8_COMMITTED_TABLES) / name);
    // Both sizes are asserted before the loop, since it indexes the two tables with the same
    // offset.
    ASSERT_EQ(generated.size(), size) << name;
    ASSERT_EQ(committed.size(), generated.size()) << name;
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < generated.size(); ++i) {
      // The old count is tested, so only the first mismatch sets the offset: differences at 5 and
      // 9 give differing 2 and first 5.
      if (generated[i] != committed[i] && differing++ == 0) first = i;
    }
    // EXPECT rather than ASSERT, so a difference in the first table still lets the second be
    // compared.
    EXPECT_EQ(differing, 0u) << name << " differs first at offset " << first
                             << "; regenerate with the regenerate_code_tables target";
  }
}

}  // namespace
