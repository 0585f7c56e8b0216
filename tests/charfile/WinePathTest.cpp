/*
 * Checks how the game's Windows paths are found inside a Wine prefix when the host is not Windows.
 * The first test gives a prefix and a path straight to ResolveWinePath; the next two let
 * CandidatePaths take the prefix from WINEPREFIX or HOME; the last runs OpenCharacterFile from end
 * to end. The environment is therefore set before either of those calls, and its ScopedEnv objects
 * stay in scope until the results are checked. Files carry a mark in their bytes where a test must
 * tell which place was found.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "FakeFileChooser.h"
#include "ScopedEnv.h"
#include "TempFolder.h"
#include "WinePrefixFolder.h"

namespace san8 {
namespace {

namespace fs = std::filesystem;
using test::BinaryFile;
using test::FakeFileChooser;
using test::ScopedEnv;
using test::TempFolder;
using test::WinePrefixFolder;

// On Windows the game's places are the drive paths themselves; a Wine prefix's drive folders
// ("c:") cannot even be named there.
#ifdef _WIN32
#define SKIP_ON_WINDOWS() GTEST_SKIP() << "Wine prefixes are looked into only from outside Wine"
#else
// Expands to an expression that does nothing, so the call still takes its semicolon. The Windows
// version returns from the test body, so it must stand in the test itself, ahead of any set-up.
#define SKIP_ON_WINDOWS() static_cast<void>(0)
#endif

TEST(WinePath, FindsEachNameWithoutRegardToCase) {
  SKIP_ON_WINDOWS();
  struct Case {
    const char* what;
    std::vector<std::string> files;  // under the drives' folders
    std::string windowsPath;
    std::string expected;  // under dosdevices
  };
  const Case cases[] = {
      {"exact names",
       {"drive_c/sango8/svd_sys.sav"},
       "c:\\sango8\\svd_sys.sav",
       "c:/sango8/svd_sys.sav"},
      {"mixed-case folder and file",
       {"drive_c/SanGo8/SVD_SYS.SAV"},
       "c:\\sango8\\svd_sys.sav",
       "c:/SanGo8/SVD_SYS.SAV"},
      {"the exact name wins over another case",
       {"drive_c/SANGO8/svd_sys.sav", "drive_c/sango8/svd_sys.sav"},
       "c:\\sango8\\svd_sys.sav",
       "c:/sango8/svd_sys.sav"},
      {"upper-case drive letter and path",
       {"drive_c/san8/Svd_Sys.sav"},
       "C:\\SAN8\\SVD_SYS.SAV",
       "c:/san8/Svd_Sys.sav"},
      {"drive d: through its own link",
       {"cdrom/San8/svd_sys.sav"},
       "d:\\san8\\svd_sys.sav",
       "d:/San8/svd_sys.sav"},
      {"nothing there: the path as it would be",
       {},
       "c:\\sango8\\svd_sys.sav",
       "c:/sango8/svd_sys.sav"},
      {"folder there, file missing",
       {"drive_c/SANGO8/other.sav"},
       "c:\\sango8\\svd_sys.sav",
       "c:/SANGO8/svd_sys.sav"},
      {"a name that differs by more than case",
       {"drive_c/sango9/svd_sys.sav"},
       "c:\\sango8\\svd_sys.sav",
       "c:/sango8/svd_sys.sav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new prefix for each case, so a file left by one case cannot satisfy the next.
    WinePrefixFolder prefix;
    for (const std::string& file : c.files) prefix.Put(file, 1);
    const fs::path resolved = ResolveWinePath(prefix.path(), c.windowsPath);
    // Compared as text, so spelling counts: C:\SAN8\SVD_SYS.SAV with drive_c/san8/Svd_Sys.sav on
    // disk must give dosdevices/c:/san8/Svd_Sys.sav, with the drive's link left unresolved.
    EXPECT_EQ(resolved, prefix.path() / "dosdevices" / c.expected);
  }
}

TEST(WinePath, CandidatesComeFromTheWinePrefixInTheirOrder) {
  SKIP_ON_WINDOWS();
  WinePrefixFolder prefix;
  // Each place holds a file with its own mark: 1 = c:\sango8, 2 = d:\sango8, 3 = c:\san8,
  // 4 = d:\san8.
  prefix.Put("drive_c/Sango8/SVD_SYS.sav", 1);
  prefix.Put("cdrom/SANGO8/svd_sys.SAV", 2);
  prefix.Put("drive_c/san8/svd_sys.sav", 3);
  prefix.Put("cdrom/San8/Svd_sys.sav", 4);

  const ScopedEnv wine("WINEPREFIX", prefix.path().string());
  // A home without any launcher's folders: only the prefix's own four places.
  const ScopedEnv homeVar("HOME", prefix.folder().path().string());
  const std::vector<fs::path> candidates = CandidatePaths();
  ASSERT_EQ(candidates.size(), 4u);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::vector<std::uint8_t> bytes = BinaryFile::Read(candidates[i]);
    // Stops the test before bytes[0] is read from an empty vector.
    ASSERT_FALSE(bytes.empty()) << candidates[i];
    // Candidate 1 must be d:\sango8, whose file is filled with 2.
    EXPECT_EQ(bytes[0], i + 1) << candidates[i];
  }
}

// An empty WINEPREFIX must count as unset; both cases lead to .wine under HOME.
TEST(WinePath, WithoutWineprefixTheHomeFoldersWineIsUsed) {
  SKIP_ON_WINDOWS();
  struct Case {
    const char* what;
    std::optional<std::string> wineprefix;
  };
  const Case cases[] = {{"unset", std::nullopt}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder home;
    fs::create_directories(home.path() / ".wine" / "drive_c" / "SANGO8");
    fs::create_directories(home.path() / ".wine" / "dosdevices");
    // A relative target is resolved from the link's own folder, dosdevices, so this reaches
    // .wine/drive_c.
    fs::create_symlink("../drive_c", home.path() / ".wine" / "dosdevices" / "c:");
    home.Write(".wine/drive_c/SANGO8/svd_sys.sav", {7});

    const ScopedEnv homeVar("HOME", home.path().string());
    const ScopedEnv wine("WINEPREFIX", c.wineprefix);
    const std::vector<fs::path> candidates = CandidatePaths();
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_EQ(BinaryFile::Read(candidates[0]), std::vector<std::uint8_t>{7});
  }
}

TEST(WinePath, TheOpenFlowFindsTheGamesFileInThePrefix) {
  SKIP_ON_WINDOWS();
  WinePrefixFolder prefix;
  const fs::path file = prefix.Put("cdrom/SAN8/SVD_SYS.SAV", 4);
  const ScopedEnv wine("WINEPREFIX", prefix.path().string());
  FakeFileChooser chooser;
  std::unique_ptr<CharacterFile> opened;
  OpenCharacterFile(opened, chooser);
  ASSERT_NE(opened, nullptr);
  // The two paths differ as text, since one goes through dosdevices/d: and the other names cdrom
  // directly; equivalent compares the file they reach.
  EXPECT_TRUE(fs::equivalent(opened->path(), file));
  EXPECT_EQ(chooser.asked(), 0);
}

}  // namespace
}  // namespace san8
