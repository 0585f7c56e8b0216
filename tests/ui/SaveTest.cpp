// Saving through the real window: what reaches the file, and what does not.
#include <fcntl.h>
#include <unistd.h>

#include <optional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QToolButton>

#include "BinaryFile.h"
#include "CharacterFile.h"
#include "CharacterFileAccess.h"
#include "EditorApplication.h"
#include "Encoding.h"
#include "LimitedLineEdit.h"
#include "MainFormFixture.h"
#include "RecordBytes.h"
#include "RecordCodec.h"

namespace san8::test {
namespace {

constexpr std::int32_t kSlot7 = 7;  // list row 1

class SaveTest : public MainFormFixture {
 protected:
  void SetUp() override {
    OpenFixture();
    ClickRow(1);
  }
  // The file's bytes outside slot `slot` against the original.
  void ExpectOnlySlotChanged(std::int32_t slot) {
    const std::vector<std::uint8_t> now = FileBytes();
    ASSERT_EQ(now.size(), original_.size());
    const auto first = static_cast<std::size_t>(layout::SlotOffset(slot));
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (i >= first && i < first + 148) continue;
      ASSERT_EQ(now[i], original_[i]) << "byte " << i << " outside slot " << slot;
    }
  }
};

TEST_F(SaveTest, SaveWritesTheCurrentSlotAndNothingElse) {
  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("88"));
  Click(QStringLiteral("Save_Button"));
  ASSERT_TRUE(display_.shown.empty());
  ExpectOnlySlotChanged(kSlot7);
  const CharacterRecord slot = SlotRecord(FileBytes(), kSlot7);
  EXPECT_EQ(slot[37], 88);
  EXPECT_EQ(slot[62], 88);
  // The rest of the character as it was.
  CharacterValues expected = ValuesOnDisk(kSlot7);
  expected.abilities[0] = Characters()[1].abilities[0];
  EXPECT_EQ(expected, *DecodeRecord(SlotRecord(original_, kSlot7)));
  // Nothing in the window changed with the save.
  EXPECT_EQ(Text(QStringLiteral("Edit_wuli")), QStringLiteral("88"));
  EXPECT_EQ(Status(), QStringLiteral("当前打开文件：svd_sys.sav  (2/3)"));
}

TEST_F(SaveTest, MenuSaveIsTheSaveButton) {
  TypeInto(QStringLiteral("Edit_zhili"), QStringLiteral("77"));
  Trigger(QStringLiteral("menu_save"));
  EXPECT_EQ(ValuesOnDisk(kSlot7).abilities[1], 77);
  ExpectOnlySlotChanged(kSlot7);
}

// Ctrl+S saves from anywhere in the window, and the menu shows it; Ctrl+O is the open item's.
TEST_F(SaveTest, CtrlSSavesAsTheMenuItemDoes) {
  auto* save = form_->findChild<QAction*>(QStringLiteral("menu_save"));
  auto* open = form_->findChild<QAction*>(QStringLiteral("o1"));
  ASSERT_TRUE(save != nullptr && open != nullptr);
  EXPECT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

  TypeInto(QStringLiteral("Edit_zhili"), QStringLiteral("66"));
  auto* box = Find<QLineEdit>(QStringLiteral("Edit_zhili"));
  QApplication::setActiveWindow(form_.get());
  box->setFocus();
  QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(display_.shown.empty());
  EXPECT_EQ(ValuesOnDisk(kSlot7).abilities[1], 66);
  ExpectOnlySlotChanged(kSlot7);
  EXPECT_FALSE(form_->windowTitle().startsWith(QLatin1Char('*')));
}

struct IntegerCase {
  const char* text;
  std::optional<int> stored;  // the byte stored, or nothing for a conversion error
};

TEST_F(SaveTest, AbilityTextsConvertOrStopTheSave) {
  const IntegerCase cases[] = {
      {" 50", 50},
      {"+7", 7},
      {"007", 7},
      {"$64", 100},
      {"x1F", 31},
      {"-1", 255},
      {"150", 100},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"5 ", std::nullopt},
      {"abc", std::nullopt},
      {"0x", std::nullopt},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.text);
    display_.shown.clear();
    const std::vector<std::uint8_t> before = FileBytes();
    TypeInto(QStringLiteral("Edit_wuli"), QString::fromUtf8(c.text));
    ASSERT_EQ(Text(QStringLiteral("Edit_wuli")), QString::fromUtf8(c.text));
    Click(QStringLiteral("Save_Button"));
    if (c.stored) {
      EXPECT_TRUE(display_.shown.empty());
      EXPECT_EQ(SlotRecord(FileBytes(), kSlot7)[37], *c.stored);
    } else {
      ASSERT_EQ(display_.shown.size(), 1u);
      EXPECT_TRUE(display_.shown[0].error);
      EXPECT_EQ(display_.shown[0].title, EditorApplication::Title());
      EXPECT_EQ(
          display_.shown[0].text,
          QStringLiteral("'%1' is not a valid integer value.").arg(QString::fromUtf8(c.text)));
      EXPECT_EQ(FileBytes(), before);
    }
    // The box keeps what the user typed, even where the stored value differs.
    EXPECT_EQ(Text(QStringLiteral("Edit_wuli")), QString::fromUtf8(c.text));
  }
}

TEST_F(SaveTest, TwoBadBoxesGiveOneMessageForTheFirst) {
  TypeInto(QStringLiteral("Edit_zhili"), QStringLiteral("abc"));
  TypeInto(QStringLiteral("Edit_meili"), QString());
  Click(QStringLiteral("Save_Button"));
  ASSERT_EQ(display_.shown.size(), 1u);
  EXPECT_EQ(display_.shown[0].text, QStringLiteral("'abc' is not a valid integer value."));
  EXPECT_EQ(FileBytes(), original_);
  // The program goes on: mend the boxes and the save goes through.
  TypeInto(QStringLiteral("Edit_zhili"), QStringLiteral("60"));
  TypeInto(QStringLiteral("Edit_meili"), QStringLiteral("61"));
  Click(QStringLiteral("Save_Button"));
  EXPECT_EQ(display_.shown.size(), 1u);
  EXPECT_EQ(ValuesOnDisk(kSlot7).abilities[1], 60);
  EXPECT_EQ(ValuesOnDisk(kSlot7).abilities[3], 61);
}

TEST_F(SaveTest, EachSkillButtonTogglesItsOwnSkill) {
  const CharacterValues start = ValuesOnDisk(kSlot7);
  for (int k = 1; k <= 22; ++k) {
    SCOPED_TRACE(k);
    auto* button = Find<QToolButton>(QStringLiteral("jn_%1").arg(k));
    const bool chosen = button->isChecked();
    EXPECT_EQ(button->autoRaise(), !chosen);
    Click(button->objectName());
    EXPECT_EQ(button->isChecked(), !chosen);
    EXPECT_EQ(button->autoRaise(), chosen);
    Click(QStringLiteral("Save_Button"));
    CharacterValues expected = start;
    expected.skills[static_cast<std::size_t>(k - 1)] =
        !expected.skills[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(ValuesOnDisk(kSlot7).skills, expected.skills);

    // Twice gives back the look and the flag.
    Click(button->objectName());
    EXPECT_EQ(button->isChecked(), chosen);
    Click(QStringLiteral("Save_Button"));
    EXPECT_EQ(ValuesOnDisk(kSlot7).skills, start.skills);
  }
  EXPECT_TRUE(display_.shown.empty());
}

TEST_F(SaveTest, FillButtonsRaiseEveryGroupToItsMaximum) {
  Click(QStringLiteral("full_jn"));
  Click(QStringLiteral("full_zf"));
  Click(QStringLiteral("full_nl"));
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("zf_%1").arg(k))->currentText(), QStringLiteral("极"));
  }
  for (const char* box : {"Edit_wuli", "Edit_zhili", "Edit_zhengzhi", "Edit_meili"}) {
    EXPECT_EQ(Text(QString::fromLatin1(box)), QStringLiteral("99")) << box;
  }
  Click(QStringLiteral("Save_Button"));
  const CharacterValues saved = ValuesOnDisk(kSlot7);
  for (bool skill : saved.skills) EXPECT_TRUE(skill);
  for (int level : saved.tactics) EXPECT_EQ(level, 6);
  for (int ability : saved.abilities) EXPECT_EQ(ability, 99);
  ExpectOnlySlotChanged(kSlot7);
}

TEST_F(SaveTest, NegativeAbilitySavedUntouchedStaysTheSameByte) {
  ClickRow(2);
  ASSERT_EQ(Text(QStringLiteral("Edit_meili")), QStringLiteral("-56"));
  Click(QStringLiteral("Save_Button"));
  EXPECT_EQ(SlotRecord(FileBytes(), 9)[40], 200);
  ExpectOnlySlotChanged(9);
}

// Names: what the user left alone goes back byte for byte; what the user typed goes through
// the table.
struct NameCase {
  int row;
  const char* box;
  const char* typed;         // nullptr: left alone
  std::size_t offset;        // the name field in the record
  const char* expectedBig5;  // UTF-8 of the traditional text expected in the field
};

TEST_F(SaveTest, NamesLeftAloneAreKeptAndTypedNamesAreConverted) {
  const NameCase cases[] = {
      // 于 is shown as 于, and the table would turn 于 back into 於.
      {0, "first_name", nullptr, 0, "于"},
      // Typing the very text that was shown is leaving it alone too.
      {0, "first_name", "于", 0, "于"},
      {0, "nick_name", nullptr, 10, "文則"},
      {0, "first_name", "张", 0, "張"},
      {0, "first_name", "于关", 0, "於關"},
      {2, "first_name", nullptr, 0, "夏侯"},
      {2, "nick_name", "元让", 10, "元讓"},
      {1, "last_name", "羽", 5, "羽"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " row " + std::to_string(c.row) + " " +
                 (c.typed ? c.typed : "(left alone)"));
    ClickRow(c.row);
    if (c.typed) TypeInto(QString::fromLatin1(c.box), QString::fromUtf8(c.typed));
    Click(QStringLiteral("Save_Button"));
    ASSERT_TRUE(display_.shown.empty());
    const std::int32_t slot = Characters()[static_cast<std::size_t>(c.row)].slot;
    const CharacterRecord record = SlotRecord(FileBytes(), slot);
    const std::string expected = Encoding::Big5(c.expectedBig5);
    EXPECT_EQ(std::string(record.begin() + static_cast<std::ptrdiff_t>(c.offset),
                          record.begin() + static_cast<std::ptrdiff_t>(c.offset + expected.size())),
              expected);
    EXPECT_EQ(record[c.offset + expected.size()], 0);
    // Put the file back for the next case.
    BinaryFile::Write(file_, original_);
  }
}

TEST_F(SaveTest, ANameWithoutABig5FormStopsTheSaveNamingTheCharacterAndTheBox) {
  // Put in other than by typing, which would have refused it.
  Find<LimitedLineEdit>(QStringLiteral("nick_name"))->SetProgramText(QStringLiteral("关坂"));
  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("12"));
  Click(QStringLiteral("Save_Button"));
  ASSERT_EQ(display_.shown.size(), 1u);
  EXPECT_TRUE(display_.shown[0].error);
  EXPECT_TRUE(display_.shown[0].text.contains(QStringLiteral("“坂”")));
  EXPECT_TRUE(display_.shown[0].text.contains(QStringLiteral("“字”")));
  EXPECT_EQ(FileBytes(), original_);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file_) += ".bak"));
}

TEST_F(SaveTest, AfterAFailedOpenNothingOfTheEarlierFileCanBeSaved) {
  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("88"));
  question_.answers = {UnsavedAnswer::DontSave};
  form_->OpenFile(root_ / "没有" / "svd_sys.sav");
  ASSERT_EQ(display_.shown.size(), 1u);  // why it did not open
  // No row, character or save of the earlier file is left.
  EXPECT_EQ(Rows(), QStringList({QString()}));
  EXPECT_EQ(Text(QStringLiteral("first_name")), QString());
  EXPECT_EQ(Text(QStringLiteral("Edit_wuli")), QString());
  EXPECT_FALSE(Enabled(QStringLiteral("Save_Button")));
  EXPECT_FALSE(Enabled(QStringLiteral("menu_save")));
  EXPECT_FALSE(Enabled(QStringLiteral("StringGrid")));
  EXPECT_EQ(FileBytes(), original_);
}

// The descriptor through which this process holds `path` open, or -1.
int DescriptorOf(const std::filesystem::path& path) {
  const std::filesystem::path wanted = std::filesystem::canonical(path);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
    if (!error && target == wanted) return std::stoi(entry.path().filename().string());
  }
  return -1;
}

TEST_F(SaveTest, AFailingWriteIsShownAndNothingLooksSaved) {
  // The editor opens its file only for each action: the test holds it open across the save, so
  // that the save writes through the descriptor swapped here.
  CharacterFile* held = form_->state().file();
  ASSERT_NE(held, nullptr);
  held->Hold();
  const int fd = DescriptorOf(file_);
  ASSERT_GE(fd, 0);
  const int writable = dup(fd);
  // As when the disk refuses the write: the stream's descriptor can no longer write.
  const int readOnly = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  ASSERT_EQ(dup2(readOnly, fd), fd);
  ::close(readOnly);

  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("42"));
  Click(QStringLiteral("Save_Button"));
  ASSERT_EQ(display_.shown.size(), 1u);
  EXPECT_TRUE(display_.shown[0].error);
  EXPECT_EQ(display_.shown[0].title, EditorApplication::Title());
  EXPECT_TRUE(display_.shown[0].text.startsWith(QStringLiteral("保存失败")))
      << display_.shown[0].text.toStdString();
  EXPECT_EQ(FileBytes(), original_);

  // Once the cause is gone the same save goes through.
  ASSERT_EQ(dup2(writable, fd), fd);
  ::close(writable);
  held->Release();
  Click(QStringLiteral("Save_Button"));
  EXPECT_EQ(display_.shown.size(), 1u);
  ExpectOnlySlotChanged(kSlot7);
  EXPECT_EQ(ValuesOnDisk(kSlot7).abilities[0], 42);
}

}  // namespace
}  // namespace san8::test
