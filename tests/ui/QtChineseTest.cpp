// Qt's own texts in simplified Chinese, and where the file-open dialog starts.
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "App.h"
#include "EditorApplication.h"
#include "MainFormFixture.h"
#include "QtPath.h"
#include "RecordingDisplay.h"
#include "ScopedEnv.h"
#include "TMainForm.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

TEST(QtChineseTest, QtsOwnButtonsDialogsAndMenusAreInChinese) {
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

  QLineEdit box;
  std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  QStringList items;
  // Without the shortcut the menu shows after a tab.
  for (QAction* action : menu->actions()) items << action->text().section(QLatin1Char('\t'), 0, 0);
  EXPECT_TRUE(items.contains(QStringLiteral("撤消(&U)"))) << items.join(',').toStdString();
  EXPECT_TRUE(items.contains(QStringLiteral("全选"))) << items.join(',').toStdString();
}

TEST(QtChineseTest, TranslationsThatAreNotThereChangeNothing) {
  TempFolder empty;
  EXPECT_FALSE(App().LoadQtTranslation(QtPath(empty.path())));
  // The translation already in use stays in use.
  QDialogButtonBox buttons(QDialogButtonBox::Ok);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
}

// A window whose open finds no game file, so its dialog shows; `inspect` sees the dialog the
// first time it shows, and cancels it.
class FileDialogStartTest : public ::testing::Test {
 protected:
  FileDialogStartTest()
      : home_("HOME", (root_.path() / "home").string()),
        prefix_("WINEPREFIX", (root_.path() / "prefix").string()),
        working_(QDir::currentPath()) {
    fs::create_directories(root_.path() / "home");
    fs::create_directories(root_.path() / "work");
    QDir::setCurrent(QtPath(root_.path() / "work"));
  }
  ~FileDialogStartTest() override { QDir::setCurrent(working_); }

  // The folder the dialog shows on each of `opens` open clicks; `choose` picks a folder in it
  // before it is cancelled.
  QStringList ShownFolders(int opens, const std::function<void(QFileDialog&)>& choose = {}) {
    TMainForm form(display_, std::vector<fs::path>{});
    QStringList shown;
    const auto inspect = [&](QFileDialog& dialog) {
      shown << QDir(dialog.directory()).canonicalPath();
      labels_ << dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
      if (choose) {
        choose(dialog);
        QMetaObject::invokeMethod(&dialog, "accept");
      } else {
        dialog.reject();
      }
    };
    const auto open = [&] { form.Load_ButtonClick(); };
    for (int i = 0; i < opens; ++i) EXPECT_TRUE(WithOpenDialog(form, open, inspect)) << i;
    return shown;
  }
  QString Canonical(const fs::path& path) const { return QDir(QtPath(path)).canonicalPath(); }

  TempFolder root_;
  ScopedEnv home_;
  ScopedEnv prefix_;
  QString working_;
  RecordingDisplay display_;
  QStringList labels_;
};

TEST_F(FileDialogStartTest, StartsOnTheWinePrefixsDriveCAndSpeaksChinese) {
  fs::create_directories(root_.path() / "prefix" / "drive_c" / "Program Files");
  EXPECT_EQ(ShownFolders(1), QStringList{Canonical(root_.path() / "prefix" / "drive_c")});
  EXPECT_EQ(labels_, QStringList{QStringLiteral("查找范围：")});
}

TEST_F(FileDialogStartTest, StartsInTheHomeFolderWithoutADriveCNeverInTheWorkingFolder) {
  const QStringList shown = ShownFolders(1);
  EXPECT_EQ(shown, QStringList{Canonical(root_.path() / "home")});
  EXPECT_NE(shown.value(0), Canonical(root_.path() / "work"));
}

TEST_F(FileDialogStartTest, ThenKeepsTheFolderThePlayerLastUsed) {
  fs::create_directories(root_.path() / "prefix" / "drive_c");
  const fs::path other = root_.path() / "home" / "games";
  fs::create_directories(other);
  const QStringList shown = ShownFolders(2, [&](QFileDialog& dialog) {
    dialog.setDirectory(QtPath(other));
    dialog.selectFile(QtPath(other / "svd_sys.sav"));
  });
  EXPECT_EQ(shown, (QStringList{Canonical(root_.path() / "prefix" / "drive_c"), Canonical(other)}));
}

}  // namespace
}  // namespace san8::test
