// 文件 → 恢复备份… in the real window: the dialog's rows from a real folder of backups, and a
// backup chosen and confirmed through the real dialog and box, with the file's bytes after.
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "BackupCatalog.h"
#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "FileBackup.h"
#include "FileComparison.h"
#include "MainFormFixture.h"
#include "MessageBoxQuestions.h"
#include "ModalBox.h"
#include "RestoreDialog.h"
#include "SessionBackups.h"
#include "UiFonts.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

QPushButton* Button(QWidget& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
  if (button == nullptr) ADD_FAILURE() << "no button " << name;
  return button;
}

std::optional<std::size_t> ChosenRow(const RestoreDialog& form) {
  const std::optional<BackupChoice> choice = form.Chosen();
  return choice ? std::optional<std::size_t>(choice->entry) : std::nullopt;
}

// The fixture's file saved in two sessions: 于禁's 武力 11, then 張飛's 22. Its backups are the
// copy before the second session, the copy before the first and the .bak.
class RestoreDialogTest : public MainFormFixture {
 protected:
  void SetUp() override {
    OpenFixture();
    TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("11"));
    Click(QStringLiteral("Save_Button"));
    afterFirst_ = FileBytes();
    OpenFixture();
    ClickRow(1);
    TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("22"));
    Click(QStringLiteral("Save_Button"));
    now_ = FileBytes();
    ASSERT_TRUE(display_.shown.empty());
    ASSERT_NE(now_, afterFirst_);
  }

  std::vector<std::uint8_t> afterFirst_;
  std::vector<std::uint8_t> now_;
};

TEST_F(RestoreDialogTest, ListsTheBackupsWithTheirTimesAndDifferences) {
  // One more that cannot serve: too short to be a data file.
  const fs::path odd = SessionBackups::Folder(file_) / "svd_sys.sav.2026-01-01_000000.999999.bak";
  BinaryFile::Write(odd, std::vector<std::uint8_t>(10, 0));
  const std::vector<BackupEntry> entries = BackupCatalog::List(file_);
  ASSERT_EQ(entries.size(), 4u);

  RestoreDialog form(entries);
  form.show();
  auto* list = form.findChild<QTreeWidget*>(QString::fromLatin1(RestoreDialog::kListName));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 4);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("恢复备份"));
  EXPECT_EQ(form.font().family(), UiFonts::Song12().family());
  EXPECT_EQ(form.font().pixelSize(), 12);
  const auto text = [&](int row, int column) { return list->topLevelItem(row)->text(column); };
  // The odd one was made last, so it comes first; greyed, with its reason.
  EXPECT_TRUE(text(0, 1).startsWith(QStringLiteral("只有 10 字节，不是完整的存档")));
  EXPECT_EQ(list->topLevelItem(0)->flags(), Qt::NoItemFlags);
  EXPECT_EQ(text(1, 1), QStringLiteral("1 人不同：张飞"));
  EXPECT_EQ(text(2, 1), QStringLiteral("2 人不同：于禁、张飞"));
  EXPECT_EQ(text(3, 1), QStringLiteral("2 人不同：于禁、张飞"));
  EXPECT_FALSE(text(1, 0).contains(QStringLiteral("最早")));
  EXPECT_TRUE(text(3, 0).endsWith(QStringLiteral("（最早的状态）"))) << text(3, 0).toStdString();
  EXPECT_EQ(text(1, 0), QString::fromStdString(BackupCatalog::TimeText(entries[1])));
  // The newest that can be restored is chosen at first.
  EXPECT_EQ(ChosenRow(form), std::optional<std::size_t>(1));
  EXPECT_TRUE(Button(form, "Restore")->isEnabled());
  // A click on the greyed one chooses nothing.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->topLevelItem(0)).center());
  EXPECT_NE(ChosenRow(form), std::optional<std::size_t>(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->topLevelItem(3)).center());
  EXPECT_EQ(ChosenRow(form), std::optional<std::size_t>(3));
}

TEST_F(RestoreDialogTest, OnlyRefusedBackupsLeaveNothingToChoose) {
  BackupEntry refused;
  refused.path = "x.bak";
  refused.refusal = "无法读取（没有权限）";
  RestoreDialog form({refused});
  EXPECT_EQ(ChosenRow(form), std::nullopt);
  EXPECT_FALSE(Button(form, "Restore")->isEnabled());
}

TEST_F(RestoreDialogTest, ChosenAndConfirmedInTheRealWindow) {
  ASSERT_TRUE(Enabled(QStringLiteral("restore1")));
  const int ran = WithModals(
      [this] { Trigger(QStringLiteral("restore1")); },
      {[](QWidget& dialog) {
         EXPECT_EQ(dialog.objectName(), QString::fromLatin1(RestoreDialog::kObjectName));
         auto* list = dialog.findChild<QTreeWidget*>();
         // The .bak, the oldest state.
         list->setCurrentItem(list->topLevelItem(2));
         Button(dialog, "RestoreWhole")->click();
       },
       [](QWidget& box) {
         EXPECT_EQ(box.objectName(), QString::fromLatin1(MessageBoxQuestions::kConfirmName));
         auto* message = qobject_cast<QMessageBox*>(&box);
         ASSERT_NE(message, nullptr);
         EXPECT_TRUE(message->text().contains(QStringLiteral("最早的状态")));
         EXPECT_EQ(message->defaultButton(), Button(box, "Cancel"));
         Button(box, "Restore")->click();
       }});
  EXPECT_EQ(ran, 2);
  EXPECT_TRUE(display_.shown.empty());
  EXPECT_EQ(FileBytes(), original_);
  EXPECT_TRUE(Status().startsWith(QStringLiteral("已恢复"))) << Status().toStdString();
  // Opened again: the first character as the file has it now.
  EXPECT_EQ(Text(QStringLiteral("Edit_wuli")), QStringLiteral("78"));
  const std::vector<fs::path> copies = SessionBackups::Copies(file_);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(BinaryFile::Read(copies.back()), now_);
  EXPECT_TRUE(Status().contains(QString::fromStdString(copies.back().filename().string())));
}

// A third character saved, so the .bak differs from now in three: only 张飞, ticked alone,
// comes back, whole; the other two stay as now. One step of the history, undone by 撤销.
TEST_F(RestoreDialogTest, OneTickedCharacterOfThreeComesBackAndItIsUndone) {
  ClickRow(2);
  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("33"));
  Click(QStringLiteral("Save_Button"));
  const std::vector<std::uint8_t> three = FileBytes();
  const std::vector<std::uint8_t> bak = BinaryFile::Read(fs::path(file_.string() + ".bak"));
  ASSERT_EQ(FileComparison::Between(three, bak).size(), 3u);
  const int ran = WithModals(
      [this] { Trigger(QStringLiteral("restore1")); },
      {[](QWidget& dialog) {
         auto* list = dialog.findChild<QTreeWidget*>();
         list->setCurrentItem(list->topLevelItem(list->topLevelItemCount() - 1));
         auto* ticks = dialog.findChild<QListWidget*>(QStringLiteral("DifferenceList"));
         ASSERT_NE(ticks, nullptr);
         ASSERT_EQ(ticks->count(), 3);
         EXPECT_TRUE(ticks->item(0)->text().startsWith(QStringLiteral("于禁：武力 11 → ")))
             << ticks->item(0)->text().toStdString();
         EXPECT_TRUE(ticks->item(1)->text().startsWith(QStringLiteral("张飞：武力 22 → ")));
         // Space on the first and the third untick them.
         ticks->setFocus();
         for (const int row : {0, 2}) {
           EXPECT_EQ(ticks->item(row)->checkState(), Qt::Checked);
           ticks->setCurrentRow(row);
           QTest::keyClick(ticks, Qt::Key_Space);
           EXPECT_EQ(ticks->item(row)->checkState(), Qt::Unchecked);
         }
         Button(dialog, "Restore")->click();
       },
       [](QWidget& box) {
         EXPECT_EQ(box.objectName(), QString::fromLatin1(MessageBoxQuestions::kChangeName));
         auto* message = qobject_cast<QMessageBox*>(&box);
         ASSERT_NE(message, nullptr);
         EXPECT_TRUE(message->text().contains(QStringLiteral("恢复 1 个人物")))
             << message->text().toStdString();
         EXPECT_TRUE(message->text().contains(QStringLiteral("张飞")));
         EXPECT_FALSE(message->text().contains(QStringLiteral("于禁")));
         // Undoable: Enter makes the change.
         QTest::keyClick(&box, Qt::Key_Return);
       }});
  EXPECT_EQ(ran, 2);
  EXPECT_TRUE(display_.shown.empty());
  // 张飞's whole record from the .bak, the rest as now.
  std::vector<std::uint8_t> expected = three;
  const auto at =
      static_cast<std::size_t>(layout::SlotOffset(FileComparison::Between(three, bak)[1].slot));
  std::copy_n(bak.begin() + static_cast<std::ptrdiff_t>(at), layout::kSlotSize,
              expected.begin() + static_cast<std::ptrdiff_t>(at));
  EXPECT_EQ(FileBytes(), expected);
  EXPECT_NE(FileBytes(), three);
  Trigger(QStringLiteral("undo1"));
  EXPECT_EQ(FileBytes(), three);
}

// The file cut short by a crash while it is open: its backups are offered all the same, and
// the chosen one brings it back.
TEST_F(RestoreDialogTest, ADamagedFileIsBroughtBackInTheRealWindow) {
  std::vector<std::uint8_t> damaged = now_;
  damaged.resize(5000);
  BinaryFile::Write(file_, damaged);
  const int ran = WithModals(
      [this] { Trigger(QStringLiteral("restore1")); },
      {[](QWidget& dialog) {
         auto* list = dialog.findChild<QTreeWidget*>();
         ASSERT_EQ(list->topLevelItemCount(), 3);
         EXPECT_EQ(list->topLevelItem(0)->text(1),
                   QStringLiteral("存档已损坏（5000 字节）；备份中有 3 个人物"));
         EXPECT_NE(list->topLevelItem(0)->flags(), Qt::NoItemFlags);
         Button(dialog, "Restore")->click();
       },
       [](QWidget& box) {
         auto* message = qobject_cast<QMessageBox*>(&box);
         ASSERT_NE(message, nullptr);
         EXPECT_TRUE(message->text().contains(QStringLiteral("当前的存档已损坏：只有 5000 字节")))
             << message->text().toStdString();
         Button(box, "Restore")->click();
       }});
  EXPECT_EQ(ran, 2);
  EXPECT_TRUE(display_.shown.empty());
  EXPECT_EQ(FileBytes(), afterFirst_);
  EXPECT_EQ(Rows().size(), 3);
  const std::vector<fs::path> copies = SessionBackups::Copies(file_);
  EXPECT_EQ(BinaryFile::Read(copies.back()), damaged);
  EXPECT_TRUE(Status().contains(QString::fromStdString(copies.back().filename().string())));
}

// Named by the player, a damaged file offers its backups at once; Enter declines, the button
// leads through the dialog and the confirmation to the file brought back.
TEST_F(RestoreDialogTest, ADamagedFileNamedByThePlayerOffersItsBackups) {
  std::vector<std::uint8_t> damaged = now_;
  damaged.resize(5000);
  BinaryFile::Write(file_, damaged);
  const auto offer = [](bool take) {
    return [take](QWidget& box) {
      EXPECT_EQ(box.objectName(), QString::fromLatin1(MessageBoxQuestions::kOfferName));
      auto* message = qobject_cast<QMessageBox*>(&box);
      ASSERT_NE(message, nullptr);
      EXPECT_TRUE(message->text().contains(QStringLiteral("5000")));
      EXPECT_TRUE(message->text().contains(QStringLiteral("3 份备份")))
          << message->text().toStdString();
      EXPECT_EQ(message->defaultButton(), Button(box, "Cancel"));
      if (take) {
        Button(box, "Restore")->click();
      } else {
        QTest::keyClick(&box, Qt::Key_Return);
      }
    };
  };
  EXPECT_EQ(WithModals([this] { form_->OpenFile(file_); }, {offer(false)}), 1);
  EXPECT_EQ(FileBytes(), damaged);
  EXPECT_TRUE(Status().startsWith(QStringLiteral("错误：无法打开文件"))) << Status().toStdString();

  const int ran =
      WithModals([this] { form_->OpenFile(file_); },
                 {offer(true), [](QWidget& dialog) { Button(dialog, "Restore")->click(); },
                  [](QWidget& box) { Button(box, "Restore")->click(); }});
  EXPECT_EQ(ran, 3);
  EXPECT_TRUE(display_.shown.empty());
  EXPECT_EQ(FileBytes(), afterFirst_);
  EXPECT_EQ(Rows().size(), 3);
}

// A copy of zeros holds no character: the question says so, with the warning icon, and Enter
// takes the default, 取消.
TEST_F(RestoreDialogTest, ACopyWithNoCharacterIsNamedAsSuchAndEnterCancels) {
  const fs::path zeros = SessionBackups::Folder(file_) / "svd_sys.sav.2027-01-01_000000.000003.bak";
  BinaryFile::Write(zeros, std::vector<std::uint8_t>(now_.size(), 0));
  const int ran = WithModals([this] { Trigger(QStringLiteral("restore1")); },
                             {[](QWidget& dialog) { Button(dialog, "RestoreWhole")->click(); },
                              [](QWidget& box) {
                                auto* message = qobject_cast<QMessageBox*>(&box);
                                ASSERT_NE(message, nullptr);
                                EXPECT_EQ(message->icon(), QMessageBox::Warning);
                                EXPECT_TRUE(message->text().contains(QStringLiteral(
                                    "备份中没有任何人物，恢复后存档中现有的 3 个人物将全部消失")))
                                    << message->text().toStdString();
                                EXPECT_EQ(message->defaultButton(), Button(box, "Cancel"));
                                QTest::keyClick(&box, Qt::Key_Return);
                              }});
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(FileBytes(), now_);
  EXPECT_EQ(SessionBackups::Copies(file_).size(), 3u);
}

TEST_F(RestoreDialogTest, CancelInTheDialogOrTheBoxWritesNothing) {
  const std::vector<std::function<void(QWidget&)>> cancelDialog = {
      [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }};
  const std::vector<std::function<void(QWidget&)>> cancelBox = {
      [](QWidget& dialog) { Button(dialog, "RestoreWhole")->click(); },
      [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); }};
  for (const auto& steps : {cancelDialog, cancelBox}) {
    const int ran = WithModals([this] { Trigger(QStringLiteral("restore1")); }, steps);
    EXPECT_EQ(ran, static_cast<int>(steps.size()));
    EXPECT_EQ(FileBytes(), now_);
    EXPECT_EQ(SessionBackups::Copies(file_).size(), 2u);
    EXPECT_EQ(Status(), QStringLiteral("当前打开文件：svd_sys.sav  (2/3)"));
  }
  EXPECT_TRUE(display_.shown.empty());
}

}  // namespace
}  // namespace san8::test
