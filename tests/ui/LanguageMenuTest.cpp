// The menu item that switches the window between simplified and traditional Chinese at once.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "LanguageSetting.h"
#include "MainFormFixture.h"
#include "ModalBox.h"
#include "OtherFormLeft.h"
#include "ScopedEnv.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

// Every text a widget of `top` shows, its tool tips and its menus' included.
QStringList ShownTexts(QWidget& top) {
  QStringList texts = {top.windowTitle()};
  QList<QWidget*> widgets = top.findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    texts << widget->toolTip();
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) texts << box->title();
    if (auto* bar = qobject_cast<QStatusBar*>(widget)) texts << bar->currentMessage();
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    }
  }
  for (QAction* action : top.findChildren<QAction*>()) texts << action->text();
  return texts;
}

class LanguageMenuTest : public MainFormFixture {
 protected:
  void SetUp() override { OpenFixture(); }
  // Every text of both windows is in `language`.
  void ExpectAllIn(Language language) {
    ASSERT_EQ(CurrentLanguage(), language);
    for (QWidget* window :
         {static_cast<QWidget*>(form_.get()), static_cast<QWidget*>(about_.get())}) {
      for (const QString& text : ShownTexts(*window)) {
        EXPECT_EQ(OtherFormLeftIn(text.toStdString(), language), "") << text.toStdString();
      }
    }
  }

  const ScopedLanguage simplified_{Language::Simplified};
  // The choice is remembered in the user's settings: here, a folder of the test's own.
  const std::filesystem::path settings_ = root_ / "settings";
  const ScopedEnv configHome_{"XDG_CONFIG_HOME", settings_.string()};
  std::optional<Language> Remembered() const {
    return LanguageSetting(settings_ / "san8editor").Read();
  }
};

TEST_F(LanguageMenuTest, EveryTextOfTheWindowsFollowsTheSwitchBothWays) {
  ClickRow(1);
  ExpectAllIn(Language::Simplified);
  Trigger(QStringLiteral("language1"));
  ExpectAllIn(Language::Traditional);
  // Texts that are the same in both forms do not show the switch: these do.
  EXPECT_EQ(Status(), QStringLiteral("目前開啟的檔案：svd_sys.sav  (2/3)"));
  EXPECT_EQ(Find<QToolButton>(QStringLiteral("jn_1"))->text(), QStringLiteral("猛將"));
  EXPECT_EQ(Rows(), QStringList({QStringLiteral("于禁"), QStringLiteral("張飛"),
                                 QStringLiteral("夏侯惇")}));
  EXPECT_EQ(Remembered(), Language::Traditional);
  Trigger(QStringLiteral("language1"));
  ExpectAllIn(Language::Simplified);
  EXPECT_EQ(Status(), QStringLiteral("当前打开文件：svd_sys.sav  (2/3)"));
  EXPECT_EQ(Remembered(), Language::Simplified);
}

TEST_F(LanguageMenuTest, AChangedCharacterIsKeptMarkedAndAskedAboutInTheNewLanguage) {
  ClickRow(1);
  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("77"));
  Trigger(QStringLiteral("language1"));
  EXPECT_EQ(Text(QStringLiteral("Edit_wuli")), QStringLiteral("77"));
  EXPECT_TRUE(form_->windowTitle().startsWith(QLatin1Char('*')))
      << form_->windowTitle().toStdString();
  EXPECT_EQ(Status(), QStringLiteral("目前開啟的檔案：svd_sys.sav  (2/3)  已修改"));

  // The window's own box asks, in traditional Chinese; the answer keeps the change.
  question_.answering = false;
  const bool asked =
      WithModalBox([&] { Click(QStringLiteral("Button_Next")); },
                   [](QMessageBox& box) {
                     EXPECT_EQ(box.text(), QStringLiteral("「張飛」的修改尚未儲存，要儲存嗎？"));
                     EXPECT_EQ(BoxButton(box, "Save")->text(), QStringLiteral("儲存"));
                     EXPECT_EQ(BoxButton(box, "DontSave")->text(), QStringLiteral("不儲存"));
                     BoxButton(box, "Cancel")->click();
                   });
  question_.answering = true;
  EXPECT_TRUE(asked);
  EXPECT_EQ(Text(QStringLiteral("Edit_wuli")), QStringLiteral("77"));
  EXPECT_EQ(FileBytes(), original_);
}

}  // namespace
}  // namespace san8::test
