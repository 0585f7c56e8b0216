// The open flow's search through the launchers' Wine prefixes, over a home with 100 prefixes
// that do not hold the game: the longest search before the dialog.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "BenchFolder.h"
#include "CharacterFileAccess.h"
#include "NoChooser.h"
#include "WinePrefixes.h"

namespace {

namespace fs = std::filesystem;

// How many prefixes each launcher's folder holds: 100 in all.
struct Share {
  const char* folder;  // under home; "*" is where the prefix's own name goes
  int count;
};
constexpr Share kShares[] = {
    {"Games/*", 30},
    {".local/share/bottles/bottles/*", 15},
    {".var/app/com.usebottles.bottles/data/bottles/bottles/*", 5},
    {".local/share/Steam/steamapps/compatdata/*/pfx", 30},
    {".PlayOnLinux/wineprefix/*", 10},
    {".cxoffice/*", 10},
};

// A prefix as Wine makes it, without any program installed.
void MakeEmptyPrefix(const fs::path& prefix) {
  for (const char* folder :
       {"Program Files", "Program Files (x86)", "ProgramData", "users", "windows"}) {
    fs::create_directories(prefix / "drive_c" / folder);
  }
  fs::create_directories(prefix / "dosdevices");
  fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
  fs::create_directory_symlink("/", prefix / "dosdevices" / "z:");
}

struct Home {
  Home() : path(MakeBenchFolder("san8-bench-home")) {
    int made = 0;
    for (const Share& share : kShares) {
      for (int i = 0; i < share.count; ++i) {
        std::string relative = share.folder;
        relative.replace(relative.find('*'), 1, "prefix" + std::to_string(1000 + made++));
        MakeEmptyPrefix(path / relative);
      }
    }
    // Steam's usual link to its folder: the same prefixes reached twice.
    fs::create_directories(path / ".steam");
    fs::create_directory_symlink("../.local/share/Steam", path / ".steam" / "steam");
  }
  ~Home() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

void BM_FindCandidates_100Prefixes(benchmark::State& st) {
  Home home;
  // The default prefix and the 100.
  if (san8::WinePrefixes(home.path, home.path / ".wine").size() != 101) {
    st.SkipWithError("not every prefix was found");
    return;
  }
  for (auto _ : st) {
    const std::vector<fs::path> candidates = san8::CandidatePaths(home.path, home.path / ".wine");
    benchmark::DoNotOptimize(candidates.data());
  }
}
BENCHMARK(BM_FindCandidates_100Prefixes)->Unit(benchmark::kMillisecond);

void BM_OpenWithoutTheGame_100Prefixes(benchmark::State& st) {
  Home home;
  NoChooser chooser;
  for (auto _ : st) {
    std::unique_ptr<san8::CharacterFile> file;
    san8::OpenCharacterFile(file, chooser, san8::CandidatePaths(home.path, home.path / ".wine"));
    if (file) st.SkipWithError("a file opened");
  }
}
BENCHMARK(BM_OpenWithoutTheGame_100Prefixes)->Unit(benchmark::kMillisecond);

}  // namespace
