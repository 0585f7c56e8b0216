// The game's four places as Windows has them. In the test's Wine prefix c:\sango8, d:\sango8,
// c:\san8 and d:\san8 are real folders, made and removed here; on a machine where any of them
// already stands (the game may be installed there) the tests leave them alone and skip.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFile.h"
#include "CharacterFileAccess.h"
#include "FakeFileChooser.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// In the order they are tried.
const std::array<fs::path, 4> kFolders = {"c:\\sango8", "d:\\sango8", "c:\\san8", "d:\\san8"};

// What stands at a place: nothing, the data file, a folder of its name, the data file held open
// by another program that shares it with no one, the data file with its names in upper case.
enum class At { kNothing, kFile, kFolder, kLocked, kUpperCase };

class PlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("d:\\")) GTEST_SKIP() << "this machine has no drive d:";
    for (const fs::path& folder : kFolders) {
      if (fs::exists(folder)) {
        GTEST_SKIP() << folder.string() << " exists on this machine; the test does not touch it";
      }
    }
    owned_ = true;
  }

  void TearDown() override { Clear(); }

  // Takes away all the test put at the four places.
  void Clear() {
    for (HANDLE handle : locks_) ::CloseHandle(handle);
    locks_.clear();
    if (!owned_) return;
    std::error_code ignored;
    for (const fs::path& folder : kFolders) {
      for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
      }
      fs::remove_all(folder, ignored);
    }
  }

  // Puts `at` at place `index`; a file's bytes are all index + 1, which tells it apart.
  void Make(std::size_t index, At at) {
    const bool upper = at == At::kUpperCase;
    fs::path folder = kFolders[index];
    if (upper) folder = folder.parent_path() / Upper(folder.filename().string());
    const fs::path file = folder / (upper ? "SVD_SYS.SAV" : "svd_sys.sav");
    switch (at) {
      case At::kNothing:
        return;
      case At::kFolder:
        fs::create_directories(file);
        return;
      case At::kFile:
      case At::kLocked:
      case At::kUpperCase:
        fs::create_directories(folder);
        BinaryFile::Write(file,
                          std::vector<std::uint8_t>(200, static_cast<std::uint8_t>(index + 1)));
        break;
    }
    if (at == At::kLocked) {
      const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(handle, INVALID_HANDLE_VALUE);
      locks_.push_back(handle);
    }
  }

  // The place whose file `file` holds, by its bytes; -1 for another file.
  static int PlaceOf(CharacterFile& file) {
    const CharacterFile::Held held(file);
    std::rewind(file.stream());
    const int first = std::fgetc(file.stream());
    return first >= 1 && first <= 4 ? first - 1 : -1;
  }

  static std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return text;
  }

  TempFolder elsewhere_;

 private:
  bool owned_ = false;
  std::vector<HANDLE> locks_;
};

TEST_F(PlacesTest, TheFourPlacesAreTheGamesPathsInTheirOrder) {
  const std::vector<fs::path> candidates = CandidatePaths();
  const std::vector<fs::path> expected = {"c:\\sango8\\svd_sys.sav", "d:\\sango8\\svd_sys.sav",
                                          "c:\\san8\\svd_sys.sav", "d:\\san8\\svd_sys.sav"};
  EXPECT_EQ(candidates, expected);
}

TEST_F(PlacesTest, OpensTheFirstPlaceThatOpensThenAsksOnce) {
  constexpr int kChosen = 4;
  constexpr int kNone = -1;
  struct Case {
    const char* what;
    std::array<At, 4> places;
    bool playerChooses;  // else the player cancels
    int opened;          // the place, kChosen or kNone
  };
  using A = At;
  const Case cases[] = {
      {"all four", {A::kFile, A::kFile, A::kFile, A::kFile}, true, 0},
      {"only the last", {A::kNothing, A::kNothing, A::kNothing, A::kFile}, true, 3},
      {"names in another case", {A::kNothing, A::kUpperCase, A::kFile, A::kNothing}, true, 1},
      {"a folder of that name", {A::kFolder, A::kNothing, A::kFile, A::kFile}, true, 2},
      // A file that another program holds and shares with no one does not open for writing,
      // like a read-only one.
      {"held by another program", {A::kLocked, A::kFile, A::kNothing, A::kNothing}, true, 1},
      {"none, the player chooses",
       {A::kNothing, A::kFolder, A::kLocked, A::kNothing},
       true,
       kChosen},
      {"none, the player cancels",
       {A::kNothing, A::kNothing, A::kNothing, A::kNothing},
       false,
       kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    for (std::size_t i = 0; i < 4; ++i) Make(i, c.places[i]);
    const fs::path chosen =
        elsewhere_.Write(fs::path(u8"三国志8") / "svd_sys.sav", std::vector<std::uint8_t>(200, 9));
    FakeFileChooser chooser(c.playerChooses ? std::optional(chosen) : std::nullopt);

    std::unique_ptr<CharacterFile> file;
    OpenCharacterFile(file, chooser);

    EXPECT_EQ(chooser.asked(), c.opened >= 0 && c.opened < 4 ? 0 : 1);
    if (c.opened == kNone) {
      EXPECT_EQ(file, nullptr);
      continue;
    }
    ASSERT_NE(file, nullptr);
    if (c.opened == kChosen) {
      EXPECT_EQ(file->path(), chosen);
      EXPECT_EQ(PlaceOf(*file), -1);
    } else {
      // The file's name as its folder spells it, the folder's as the place names it.
      const std::size_t place = static_cast<std::size_t>(c.opened);
      const fs::path candidate = CandidatePaths()[place];
      EXPECT_EQ(file->path(), c.places[place] == At::kUpperCase
                                  ? candidate.parent_path() / "SVD_SYS.SAV"
                                  : candidate);
      EXPECT_EQ(PlaceOf(*file), c.opened);
    }
  }
}

TEST_F(PlacesTest, AReadOnlyFirstPlaceIsSkipped) {
  Make(0, At::kFile);
  Make(1, At::kFile);
  const fs::path first = "c:\\sango8\\svd_sys.sav";
  ASSERT_TRUE(::SetFileAttributesW(first.c_str(), FILE_ATTRIBUTE_READONLY));
  const HANDLE probe = ::CreateFileW(first.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    ::CloseHandle(probe);
    GTEST_SKIP() << "the read-only attribute does not stop this user writing (Wine run as "
                    "root); a place held by another program covers a file that does not open "
                    "for writing";
  }
  FakeFileChooser chooser;
  std::unique_ptr<CharacterFile> file;
  OpenCharacterFile(file, chooser);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(PlaceOf(*file), 1);
  EXPECT_EQ(chooser.asked(), 0);
}

}  // namespace
}  // namespace san8::test
