// The fuzz targets as plain programs: each file named on the command line, or each file in a
// folder named there, is given to the target once, as libFuzzer would. So every build replays
// the seeds under ctest, not only the clang build that fuzzes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int ReplayFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int failed = 0;
  std::size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path given(argv[i]);
    if (std::filesystem::is_directory(given)) {
      for (const auto& entry : std::filesystem::directory_iterator(given)) {
        if (!entry.is_regular_file()) continue;
        failed += ReplayFile(entry.path());
        ++replayed;
      }
    } else {
      failed += ReplayFile(given);
      ++replayed;
    }
  }
  std::printf("%zu inputs replayed\n", replayed);
  // No seed at all is a mistake in the test's command, not a pass.
  return failed == 0 && replayed > 0 ? 0 : 1;
}
