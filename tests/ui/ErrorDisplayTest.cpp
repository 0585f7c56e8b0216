// The application's error display: any error that escapes an event handler is shown, captioned
// with the application title, and the program goes on.
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>
#include <QEvent>
#include <QObject>

#include "App.h"
#include "EditorApplication.h"
#include "RecordingDisplay.h"

namespace san8::test {
namespace {

TEST(ApplicationTitleTest, FileNameCutAtItsFirstDotWithTheRestInLowerCase) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/usr/bin/san8editor", "san8editor"},
      {"C:/Games/SAN8EDITOR.EXE", "San8editor"},
      {"/opt/My.Tool.v2", "My"},
      {"/x/ABC", "Abc"},
      {"relative/Ui_Tests", "Ui_tests"},
      {"/x/.hidden", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditorApplication::TitleFor(QString::fromUtf8(c.path)), QString::fromUtf8(c.title))
        << c.path;
  }
}

// A recorder stands in for the message boxes while it lives, and gives back what stood before.
TEST(RecordingDisplayTest, IsTheErrorDisplayOnlyWhileItLives) {
  ErrorDisplay* const before = &App().errorDisplay();
  {
    RecordingDisplay outer;
    EXPECT_EQ(&App().errorDisplay(), &outer);
    {
      RecordingDisplay inner;
      EXPECT_EQ(&App().errorDisplay(), &inner);
    }
    EXPECT_EQ(&App().errorDisplay(), &outer);
  }
  EXPECT_EQ(&App().errorDisplay(), before);
}

class ErrorDisplayTest : public ::testing::Test {
 protected:
  RecordingDisplay display_;
};

// Throws from its event handler whatever it is told to.
class Thrower : public QObject {
 public:
  std::function<void()> raise;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) raise();
    return QObject::event(event);
  }
};

TEST_F(ErrorDisplayTest, AnErrorLeavingAnEventHandlerIsShownAndTheProgramGoesOn) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"boom", "boom."}, {"保存失败", "保存失败."},      {"done.", "done."},
      {"why?", "why?."}, {"(see above)", "(see above)"}, {"trailing blank ", "trailing blank "},
      {"", ""},
  };
  Thrower thrower;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    display_.shown.clear();
    thrower.raise = [&] { throw std::runtime_error(c.message); };
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    ASSERT_EQ(display_.shown.size(), 1u);
    EXPECT_TRUE(display_.shown[0].error);
    EXPECT_EQ(display_.shown[0].title, EditorApplication::Title());
    EXPECT_EQ(display_.shown[0].text, QString::fromUtf8(c.shown));
  }
}

TEST_F(ErrorDisplayTest, ItsTitleIsThisExecutablesName) {
  // The test program is ui_tests: the first letter as it is, the rest in lower case.
  EXPECT_EQ(EditorApplication::Title(), QStringLiteral("ui_tests"));
}

TEST_F(ErrorDisplayTest, EvenAnErrorOfNoKnownKindIsShown) {
  Thrower thrower;
  thrower.raise = [] { throw 42; };
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&thrower, &event);
  ASSERT_EQ(display_.shown.size(), 1u);
  EXPECT_TRUE(display_.shown[0].error);
  EXPECT_EQ(display_.shown[0].title, EditorApplication::Title());
  // The fixed message, with its full stop.
  EXPECT_FALSE(display_.shown[0].text.isEmpty());
  EXPECT_EQ(display_.shown[0].text, QString::fromStdString(UnknownErrorText()) + QLatin1Char('.'));
}

}  // namespace
}  // namespace san8::test
