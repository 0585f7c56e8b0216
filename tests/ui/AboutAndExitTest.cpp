// The About box and the exit command.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "MainFormFixture.h"

namespace san8::test {
namespace {

using AboutAndExitTest = MainFormFixture;

int AboutBoxes() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("About_Form")) ++count;
  }
  return count;
}

TEST_F(AboutAndExitTest, AboutShowsOneBoxWithoutBlockingAndHidesItAgain) {
  EXPECT_FALSE(about_->isVisible());
  QPointer<QWidget> box = about_.get();

  Trigger(QStringLiteral("N81"));
  EXPECT_TRUE(about_->isVisible());
  EXPECT_FALSE(about_->isModal());
  // Again while it is open: the same box, no second one.
  Trigger(QStringLiteral("N81"));
  EXPECT_TRUE(about_->isVisible());
  EXPECT_EQ(AboutBoxes(), 1);

  auto* close = about_->findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(about_->isVisible());

  // By keyboard: the button has the keyboard once the box shows; Enter and Esc close it.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    Trigger(QStringLiteral("N81"));
    QApplication::setActiveWindow(about_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(about_.get()));
    EXPECT_EQ(QApplication::focusWidget(), close);
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_FALSE(about_->isVisible());
  }

  // The title bar's close button hides it the same way; it is never destroyed.
  Trigger(QStringLiteral("N81"));
  ASSERT_TRUE(about_->isVisible());
  about_->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(about_->isVisible());
  EXPECT_FALSE(box.isNull());
  EXPECT_EQ(AboutBoxes(), 1);
}

TEST_F(AboutAndExitTest, AboutBoxIsAFixedDialogWithOnlyACloseButton) {
  Trigger(QStringLiteral("N81"));
  EXPECT_EQ(about_->objectName(), QStringLiteral("About_Form"));
  EXPECT_EQ(about_->windowTitle(), QStringLiteral("关于本软件"));
  EXPECT_EQ(about_->size(), QSize(315, 168));
  EXPECT_EQ(about_->minimumSize(), about_->maximumSize());
  EXPECT_EQ(about_->pos(), QPoint(495, 311));
  const Qt::WindowFlags flags = about_->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

  const struct {
    const char* name;
    QRect geometry;
  } places[] = {
      {"Label1", {16, 16, 279, 22}},  {"Label2", {64, 64, 180, 12}},
      {"Label3", {72, 88, 138, 12}},  {"Label5", {72, 112, 156, 12}},
      {"Label4", {72, 136, 120, 12}}, {"SpeedButton1", {248, 136, 41, 22}},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    QWidget* widget = about_->findChild<QWidget*>(QString::fromLatin1(place.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), place.geometry);
  }
  auto* heading = about_->findChild<QLabel*>(QStringLiteral("Label1"));
  EXPECT_EQ(heading->text(), QStringLiteral("三国志 8  [中文版] 人物编辑器 "));
  // 21-pixel characters, or less where a stand-in font would not fit the title in.
  EXPECT_LE(heading->font().pixelSize(), 21);
  EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()), heading->width());
  // The blue credit lines are underlined, and the underline shows within their 12 pixels.
  for (const char* name : {"Label3", "Label5", "Label4"}) {
    SCOPED_TRACE(name);
    auto* line = about_->findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_TRUE(line->font().underline());
    const QImage picture = line->grab().toImage();
    const int textWidth =
        std::min(line->fontMetrics().horizontalAdvance(line->text()), line->width());
    int blue = 0;
    for (int x = 0; x < textWidth; ++x) {
      const QRgb pixel = picture.pixel(x, picture.height() - 1);
      blue += qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80;
    }
    EXPECT_GE(blue, textWidth * 9 / 10);
  }
  EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(Qt::red));
  // Its one button takes the keyboard, and Enter presses it.
  auto* close = about_->findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), QStringLiteral("关闭"));
  EXPECT_TRUE(close->isDefault());
  EXPECT_EQ(close->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

  // The credit lines say what the program is, its licence and where problems go.
  QString credits;
  for (const char* name : {"Label2", "Label3", "Label5", "Label4"}) {
    const QString line = about_->findChild<QLabel*>(QString::fromLatin1(name))->text();
    EXPECT_FALSE(line.isEmpty()) << name;
    credits += line;
  }
  EXPECT_TRUE(credits.contains(QLatin1String("MIT")));
  EXPECT_TRUE(credits.contains(QLatin1String("1.0")));
}

TEST_F(AboutAndExitTest, ExitClosesTheMainWindowEvenWithTheAboutBoxOpen) {
  TypeInto(QStringLiteral("first_name"), QStringLiteral("关"));
  Trigger(QStringLiteral("N81"));
  QSignalSpy closed(form_.get(), &TMainForm::closed);
  Trigger(QStringLiteral("x1"));
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(form_->isVisible());
  // Nothing asked, nothing saved.
  EXPECT_TRUE(display_.shown.empty());
  EXPECT_EQ(FileBytes(), original_);
}

}  // namespace
}  // namespace san8::test
