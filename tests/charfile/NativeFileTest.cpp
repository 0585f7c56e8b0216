#include "NativeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "BinaryFile.h"
#include "SystemReason.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

enum class Target { kMissing, kFile, kFolder };

// A move that fails on one system for the same cause as on another, told in that system's words.
std::string FolderInTheWayReason() {
#ifdef _WIN32
  return WindowsReason(ERROR_ACCESS_DENIED);
#else
  return SystemReason(EISDIR);
#endif
}

TEST(NativeFileReplace, MovesOverWhatStandsThereOrSaysWhyNot) {
  struct Case {
    const char* what;
    bool sourceThere;
    Target target;
    bool moved;
  };
  const Case cases[] = {
      {"nothing at the target", true, Target::kMissing, true},
      // Windows' own rename refuses this one.
      {"a file at the target is replaced", true, Target::kFile, true},
      {"a folder at the target", true, Target::kFolder, false},
      {"no source", false, Target::kFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::vector<std::uint8_t> source{1, 2, 3, 4};
    const std::vector<std::uint8_t> old{9, 9};
    const fs::path from = folder.path() / "svd_sys.sav.bak.tmp";
    const fs::path to = folder.path() / "svd_sys.sav.bak";
    if (c.sourceThere) BinaryFile::Write(from, source);
    if (c.target == Target::kFile) BinaryFile::Write(to, old);
    if (c.target == Target::kFolder) fs::create_directory(to);

    ClearLastError();
    const bool moved = NativeFile::Replace(from, to);
    const std::string reason = LastErrorReason(EIO);
    EXPECT_EQ(moved, c.moved);
    if (moved) {
      EXPECT_EQ(BinaryFile::Read(to), source);
      EXPECT_FALSE(fs::exists(from));
      continue;
    }
    // A failure leaves both as they were, and has its reason.
    EXPECT_EQ(fs::exists(from), c.sourceThere);
    if (c.target == Target::kFile) {
      EXPECT_EQ(BinaryFile::Read(to), old);
    }
    EXPECT_TRUE(c.target != Target::kFolder || fs::is_directory(to));
    EXPECT_EQ(reason, c.sourceThere ? FolderInTheWayReason() : "文件或文件夹不存在");
  }
}

}  // namespace
}  // namespace san8::test
