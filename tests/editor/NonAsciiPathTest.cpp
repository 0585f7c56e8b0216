// Folders and files named in Chinese, as players name them: the data file opens, saves and is
// backed up there, and a message names its path as it is. On Windows this needs the
// wide-character calls throughout.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "EditorFlowTest.h"
#include "Utf8Path.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

struct PlaceName {
  const char* label;
  const char* folder;  // UTF-8
  const char* file;    // UTF-8
};

void PrintTo(const PlaceName& c, std::ostream* out) { *out << c.label; }

#ifdef _WIN32
constexpr const char* kSeparator = "\\";
#else
constexpr const char* kSeparator = "/";
#endif

class NonAsciiPathTest : public EditorFlowTest, public ::testing::WithParamInterface<PlaceName> {
 protected:
  NonAsciiPathTest()
      : dir_(folder.path() / Utf8Path(GetParam().folder)),
        made_(fs::create_directories(dir_)),
        file_(dir_, {3, 7, 9}, Utf8Path(GetParam().file)),
        // Put together from the names' own UTF-8, not from the path.
        pathText_(PathText(folder.path()) + kSeparator + GetParam().folder + kSeparator +
                  GetParam().file) {}

  fs::path dir_;
  bool made_;
  SaveFileFixture file_;
  std::string pathText_;
};

TEST_P(NonAsciiPathTest, OpensSavesAndBacksUpThere) {
  ASSERT_TRUE(made_);
  const Bytes original = file_.Bytes();
  // Found by the dialog, as a player would pick it.
  state.SetCandidatePaths({folder.path() / "missing" / "svd_sys.sav"});
  chooser.SetAnswer(file_.path());
  state.Load_ButtonClick();
  ASSERT_NE(state.file(), nullptr);
  EXPECT_EQ(view.rows,
            (std::vector<std::string>{file_.FullName(3), file_.FullName(7), file_.FullName(9)}));

  state.Button_NextClick();
  view.abilityTexts = {"77", "66", "55", "44"};
  const CharacterValues edited = view.PanelValues();
  state.Save_ButtonClick();

  const Bytes now = file_.Bytes();
  EXPECT_EQ(now, WithSlotFrom(original, now, 7));
  EXPECT_EQ(DecodeBytes(now, SaveFileFixture::SlotOffset(7)), edited);
  EXPECT_EQ(BinaryFile::Read(Utf8Path(pathText_ + ".bak")), original);
  // The session copy, in a folder named after the file, under a name that holds it too.
  const std::string copy =
      pathText_ + ".backups" + kSeparator + GetParam().file + ".2026-12-15_081530.000001.bak";
  EXPECT_EQ(BinaryFile::Read(Utf8Path(copy)), original);
}

TEST_P(NonAsciiPathTest, AMessageNamesThePathAsItIs) {
  OpenAsCandidate(file_.path());
  ASSERT_NE(state.file(), nullptr);
  // The backup's name is taken by a folder: the save stops and says where.
  fs::create_directory(Utf8Path(pathText_ + ".bak"));
  const std::string backupMessage = FailingSaveMessage();
  EXPECT_TRUE(Says(backupMessage, kBackupRefusal));
  EXPECT_TRUE(Says(backupMessage, (pathText_ + ".bak（").c_str()));

  fs::remove(Utf8Path(pathText_ + ".bak"));
  // So does a session copy that cannot be made.
  const fs::path backups = Utf8Path(pathText_ + ".backups");
  BinaryFile::Write(backups, "in the way");
  const std::string copyMessage = FailingSaveMessage();
  EXPECT_TRUE(Says(copyMessage, kBackupRefusal));
  EXPECT_TRUE(Says(copyMessage, (pathText_ + ".backups" + kSeparator + GetParam().file).c_str()));
  fs::remove(backups);

  // The file moved away after the open: the refusal names the path the player opened.
  fs::rename(file_.path(), dir_ / "moved.sav");
  const std::string goneMessage = FailingSaveMessage();
  EXPECT_TRUE(Says(goneMessage, kGoneRefusal));
  EXPECT_TRUE(Says(goneMessage, ("文件 " + pathText_ + " ").c_str()));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NonAsciiPathTest,
    ::testing::Values(PlaceName{"ChineseFolder", "三国志8", "svd_sys.sav"},
                      PlaceName{"ChineseFolderAndFile", "三国志8", "人物数据.sav"},
                      PlaceName{"TraditionalWithSpaces", "三國志 8 繁體中文版", "svd_sys.sav"},
                      PlaceName{"ChineseFileOnly", "sango8", "武将.sav"}),
    [](const ::testing::TestParamInfo<PlaceName>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace san8::test
