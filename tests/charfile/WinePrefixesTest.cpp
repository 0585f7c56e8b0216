// Finding the game in the Wine prefixes that the launchers keep under the home folder.
#include "WinePrefixes.h"

#include <gtest/gtest.h>

#ifdef _WIN32

// On Windows the game's places are the drive paths themselves: there are no launchers' Wine
// prefixes to look into.
TEST(WinePrefixes, AreLookedForOnlyOutsideWine) {
  GTEST_SKIP() << "Wine prefixes are looked for only on Linux";
}

#else

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "FakeFileChooser.h"
#include "HostSystem.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

namespace san8 {
namespace {

namespace fs = std::filesystem;
using test::BinaryFile;
using test::FakeFileChooser;
using test::HostSystem;
using test::ScopedEnv;
using test::TempFolder;

// How a prefix is laid out: as Wine leaves it, before Wine made dosdevices, or with drive c:
// only as a link to a folder elsewhere. kNoPrefix is a folder with a drive d: but neither
// drive_c nor dosdevices/c:, so no prefix. kPipeForDriveD is kFull with a named pipe for d:.
enum class Style { kFull, kDriveCOnly, kLinkedDriveC, kNoPrefix, kPipeForDriveD };

// Makes a prefix at home/<relative> and gives its path.
fs::path MakePrefix(const fs::path& home, const std::string& relative, Style style = Style::kFull) {
  const fs::path prefix = home / relative;
  fs::create_directories(prefix);
  switch (style) {
    case Style::kPipeForDriveD:
      fs::create_directories(prefix / "dosdevices");
      if (::mkfifo((prefix / "dosdevices" / "d:").c_str(), 0600) != 0) {
        throw std::runtime_error("mkfifo failed");
      }
      [[fallthrough]];
    case Style::kFull:
      fs::create_directories(prefix / "drive_c");
      fs::create_directories(prefix / "dosdevices");
      fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
      break;
    case Style::kDriveCOnly:
      fs::create_directories(prefix / "drive_c");
      break;
    case Style::kLinkedDriveC:
    case Style::kNoPrefix: {
      const fs::path elsewhere = prefix.parent_path() / (prefix.filename().string() + "-disk");
      fs::create_directories(elsewhere);
      fs::create_directories(prefix / "dosdevices");
      const char* drive = style == Style::kNoPrefix ? "d:" : "c:";
      fs::create_directory_symlink(elsewhere, prefix / "dosdevices" / drive);
      break;
    }
  }
  return prefix;
}

// The folder of the drive of a prefix made by MakePrefix: c:, or d: where there is no c:.
fs::path Drive(const fs::path& prefix) {
  for (const char* drive : {"c:", "d:"}) {
    if (fs::exists(prefix / "dosdevices" / drive))
      return fs::canonical(prefix / "dosdevices" / drive);
  }
  return prefix / "drive_c";
}

// Puts a whole data file, every byte `mark`, at `relative` on the drive of `prefix`.
fs::path PutGame(const fs::path& prefix, const std::string& relative, std::uint8_t mark) {
  const fs::path file = Drive(prefix) / relative;
  fs::create_directories(file.parent_path());
  BinaryFile::Write(file, std::vector<std::uint8_t>(24 + 128 * 148, mark));
  return file;
}

// Lists the prefixes on another thread, so a search that blocks fails instead of hanging.
std::vector<fs::path> PrefixesWithoutHanging(const fs::path& home, const fs::path& defaultPrefix) {
  auto search = std::async(std::launch::async, [&] { return WinePrefixes(home, defaultPrefix); });
  if (search.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the search blocked";
    std::abort();  // the thread cannot be got back; end here rather than hang
  }
  return search.get();
}

TEST(WinePrefixes, TheDefaultFirstThenEachLauncherInItsOrderAndNameOrder) {
  TempFolder temp;
  const fs::path home = temp.path();
  const fs::path wine = MakePrefix(home, "my-wine");

  // Made out of order, so the folders' own order cannot give the expected one by chance.
  const fs::path crossover = MakePrefix(home, ".cxoffice/bottle1");
  fs::create_directory_symlink("loop", home / ".cxoffice" / "loop");  // a link to itself
  const fs::path playonlinux =
      MakePrefix(home, ".PlayOnLinux/wineprefix/Sango", Style::kLinkedDriveC);
  const fs::path steamNative =
      MakePrefix(home, ".local/share/Steam/steamapps/compatdata/22380/pfx");
  fs::create_directories(home / ".local/share/Steam/steamapps/compatdata/228980");  // no pfx
  fs::create_directories(home / ".steam");
  fs::create_directory_symlink("../.local/share/Steam", home / ".steam" / "steam");
  const fs::path steamFlatpak = MakePrefix(
      home, ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/10/pfx");
  const fs::path bottlesNative = MakePrefix(home, ".local/share/bottles/bottles/Office");
  const fs::path bottlesFlatpak =
      MakePrefix(home, ".var/app/com.usebottles.bottles/data/bottles/bottles/Games2");
  const fs::path lutrisZeta = MakePrefix(home, "Games/zeta");
  const fs::path lutrisAlpha = MakePrefix(home, "Games/alpha", Style::kDriveCOnly);
  fs::create_directories(home / "Games" / "notes");                         // no prefix
  BinaryFile::Write(home / "Games" / "readme.txt", std::string_view("x"));  // no folder
  ASSERT_EQ(::mkfifo((home / "Games" / "pipe").c_str(), 0600), 0);
  fs::create_directories(home / "Games" / "fake");
  ASSERT_EQ(::mkfifo((home / "Games" / "fake" / "drive_c").c_str(), 0600), 0);

  const std::vector<fs::path> expected = {
      wine,
      lutrisAlpha,
      lutrisZeta,
      bottlesFlatpak,  // "Games2" before "Office": one launcher, one name order
      bottlesNative,
      steamFlatpak,  // "10" before "22380"
      // Reached first through ~/.steam/steam, and not again through the folder it links to.
      home / ".steam/steam/steamapps/compatdata/22380/pfx",
      playonlinux,
      crossover,
  };
  EXPECT_EQ(PrefixesWithoutHanging(home, wine), expected);
  EXPECT_TRUE(fs::equivalent(expected[6], steamNative));
}

TEST(WinePrefixes, ADefaultPrefixThatIsAlsoALaunchersIsListedOnce) {
  struct Case {
    const char* what;
    std::string defaultPrefix;  // under home
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"the launcher's prefix given as the default", "Games/b", {"Games/b", "Games/a"}},
      {"given through a link", "link-to-b", {"link-to-b", "Games/a"}},
      {"a default that does not exist", "nowhere", {"nowhere", "Games/a", "Games/b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const fs::path home = temp.path();
    MakePrefix(home, "Games/a");
    MakePrefix(home, "Games/b");
    fs::create_directory_symlink("Games/b", home / "link-to-b");
    std::vector<fs::path> expected;
    for (const std::string& relative : c.expected) expected.push_back(home / relative);
    EXPECT_EQ(PrefixesWithoutHanging(home, home / c.defaultPrefix), expected);
  }
}

TEST(WinePrefixes, WithoutAHomeFolderOnlyTheDefaultIsListed) {
  TempFolder temp;
  MakePrefix(temp.path(), "Games/a");
  const fs::path cwd = fs::current_path();
  fs::current_path(temp.path());  // a relative search would find Games/a here
  const std::vector<fs::path> prefixes = WinePrefixes({}, ".wine");
  fs::current_path(cwd);
  EXPECT_EQ(prefixes, std::vector<fs::path>{".wine"});
}

TEST(WinePrefixes, AFolderThatCannotBeReadIsPassedOver) {
  TempFolder temp;
  const fs::path home = temp.path();
  HostSystem::OpenToOthers(home);
  MakePrefix(home, "Games/a");
  MakePrefix(home, "Games/locked");
  MakePrefix(home, ".cxoffice/b");
  MakePrefix(home, ".local/share/bottles/bottles/hidden");
  MakePrefix(home, ".var/app/com.usebottles.bottles/data/bottles/bottles/hidden");
  // Games/locked cannot be looked into, ~/.local/share/bottles/bottles cannot be listed, and
  // nothing under ~/.var can even be looked at.
  const fs::path locked[] = {home / "Games/locked", home / ".local/share/bottles/bottles",
                             home / ".var"};
  fs::permissions(locked[0], fs::perms::none);
  fs::permissions(locked[1], fs::perms::owner_exec);
  fs::permissions(locked[2], fs::perms::none);

  const std::vector<fs::path> expected = {home / ".wine", home / "Games/a", home / ".cxoffice/b"};
  EXPECT_TRUE(
      HostSystem::AsOrdinaryUser([&] { return WinePrefixes(home, home / ".wine") == expected; }));
  for (const fs::path& folder : locked) fs::permissions(folder, fs::perms::owner_all);
}

// ---- the open flow over a home with several launchers ------------------------------------

struct Game {
  std::string prefix;  // under home
  Style style;
  std::string file;  // on the drive (Drive); empty: a prefix without the game
  std::uint8_t mark;
};

struct FindCase {
  const char* what;
  std::vector<Game> games;
  int opened;  // the mark of the file that opens; 0: none, the dialog is asked
};

TEST(WinePrefixes, TheOpenFlowTakesTheFirstGameInTheStatedOrder) {
  const Style full = Style::kFull;
  const FindCase cases[] = {
      {"the default prefix before every launcher",
       {{"Games/a", full, "sango8/svd_sys.sav", 2}, {".wine", full, "san8/svd_sys.sav", 1}},
       1},
      {"Lutris before Bottles",
       {{".local/share/bottles/bottles/a", full, "sango8/svd_sys.sav", 2},
        {"Games/z", full, "san8/svd_sys.sav", 1}},
       1},
      {"Bottles before Steam",
       {{".steam/steam/steamapps/compatdata/1/pfx", full, "sango8/svd_sys.sav", 2},
        {".var/app/com.usebottles.bottles/data/bottles/bottles/z", full, "san8/svd_sys.sav", 1}},
       1},
      {"Steam before PlayOnLinux",
       {{".PlayOnLinux/wineprefix/a", full, "sango8/svd_sys.sav", 2},
        {".local/share/Steam/steamapps/compatdata/9/pfx", full, "san8/svd_sys.sav", 1}},
       1},
      {"PlayOnLinux before CrossOver",
       {{".cxoffice/a", full, "sango8/svd_sys.sav", 2},
        {".PlayOnLinux/wineprefix/z", full, "san8/svd_sys.sav", 1}},
       1},
      {"a prefix's four places before the next prefix",
       {{"Games/a", full, "san8/svd_sys.sav", 1}, {"Games/b", full, "sango8/svd_sys.sav", 2}},
       1},
      {"one launcher's prefixes in name order",
       {{"Games/b", full, "sango8/svd_sys.sav", 2}, {"Games/a", full, "sango8/svd_sys.sav", 1}},
       1},
      {"a folder that is no prefix is not looked into",
       {{"Games/a", Style::kNoPrefix, "sango8/svd_sys.sav", 2},
        {"Games/b", full, "san8/svd_sys.sav", 1}},
       1},
      {"a prefix without the game is skipped",
       {{"Games/a", full, "", 0}, {".cxoffice/b", full, "sango8/svd_sys.sav", 1}},
       1},
      {"names matched without regard to case", {{"Games/a", full, "SanGo8/SVD_SYS.SAV", 1}}, 1},
      {"drive_c without dosdevices", {{"Games/a", Style::kDriveCOnly, "sango8/svd_sys.sav", 1}}, 1},
      {"drive c: linked elsewhere", {{"Games/a", Style::kLinkedDriveC, "san8/svd_sys.sav", 1}}, 1},
      {"a pipe for drive d: is passed over without waiting",
       {{"Games/a", Style::kPipeForDriveD, "san8/svd_sys.sav", 1}},
       1},
      {"only the fixed places count",
       {{"Games/a", full, "sango8/game/svd_sys.sav", 2}, {"Games/b", full, "SAN8/old.sav", 3}},
       0},
      {"no game anywhere", {{"Games/a", full, "", 0}}, 0},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const fs::path home = temp.path();
    std::optional<fs::path> expected;
    for (const Game& game : c.games) {
      const fs::path prefix = MakePrefix(home, game.prefix, game.style);
      if (game.file.empty()) continue;
      const fs::path file = PutGame(prefix, game.file, game.mark);
      if (game.mark == c.opened) expected = file;
    }

    FakeFileChooser chooser;
    std::unique_ptr<CharacterFile> file;
    OpenCharacterFile(file, chooser, CandidatePaths(home, home / ".wine"));
    if (c.opened == 0) {
      EXPECT_EQ(file, nullptr);
      EXPECT_EQ(chooser.asked(), 1);
      continue;
    }
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(expected.has_value());
    EXPECT_TRUE(fs::equivalent(file->path(), *expected)) << file->path();
    EXPECT_EQ(chooser.asked(), 0);
  }
}

TEST(WinePrefixes, TheOpenFlowFindsTheGameUnderHome) {
  TempFolder temp;
  const fs::path home = temp.path();
  const fs::path game =
      PutGame(MakePrefix(home, ".local/share/Steam/steamapps/compatdata/1234/pfx"),
              "SANGO8/svd_sys.sav", 1);
  const ScopedEnv homeVar("HOME", home.string());
  const ScopedEnv wine("WINEPREFIX", std::nullopt);
  FakeFileChooser chooser;
  std::unique_ptr<CharacterFile> file;
  OpenCharacterFile(file, chooser);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(fs::equivalent(file->path(), game));
  EXPECT_EQ(chooser.asked(), 0);
}

TEST(WinePrefixes, AReadOnlyGameIsSkippedForTheNextPrefix) {
  TempFolder temp;
  const fs::path home = temp.path();
  const fs::path locked = PutGame(MakePrefix(home, "Games/a"), "sango8/svd_sys.sav", 1);
  const fs::path writable = PutGame(MakePrefix(home, "Games/b"), "sango8/svd_sys.sav", 2);
  // Only the second file may be written, by anyone.
  HostSystem::OpenToOthers(home);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(writable, fs::perms::all);

  EXPECT_TRUE(HostSystem::AsOrdinaryUser([&] {
    FakeFileChooser chooser;
    std::unique_ptr<CharacterFile> file;
    OpenCharacterFile(file, chooser, CandidatePaths(home, home / ".wine"));
    return file != nullptr && fs::equivalent(file->path(), writable) && chooser.asked() == 0;
  }));
}

}  // namespace
}  // namespace san8

#endif
