// A turn of the mouse wheel never edits a character: only a control the player has chosen with
// a click or the Tab key takes the wheel.
#include <QComboBox>
#include <QWheelEvent>
#include <QWindow>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "MainFormFixture.h"
#include "RecordBytes.h"
#include "RecordCodec.h"

namespace san8::test {
namespace {

constexpr std::int32_t kSlotOfKuanYu = 7;  // list row 1, 張飛: tactic 3 (搅乱) at level 3

class WheelTest : public MainFormFixture {
 protected:
  void SetUp() override {
    OpenFixture();
    ClickRow(1);
  }

  // A wheel turn with the pointer resting in the middle of `widget`, handed to the window as
  // the window system hands it over: the window finds the control under the pointer.
  void TurnWheelOver(QWidget* widget, int notches) {
    QWindow* window = form_->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF inWindow = widget->mapTo(form_.get(), widget->rect().center());
    QWheelEvent event(inWindow, window->mapToGlobal(inWindow), QPoint(),
                      QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(window, &event);
    QCoreApplication::processEvents();
  }
};

TEST_F(WheelTest, AnUnfocusedTacticListKeepsItsLevelAndTheSaveWritesItUnchanged) {
  Find(QStringLiteral("first_name"))->setFocus();
  auto* list = Find<QComboBox>(QStringLiteral("zf_3"));
  ASSERT_EQ(list->currentIndex(), 3);
  TurnWheelOver(list, 1);
  EXPECT_EQ(list->currentIndex(), 3);
  TurnWheelOver(list, -1);
  EXPECT_EQ(list->currentIndex(), 3);
  // Nor does the wheel hand it the focus, so the next turn is ignored too.
  EXPECT_FALSE(list->hasFocus());

  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("61"));
  Click(QStringLiteral("Save_Button"));
  ASSERT_TRUE(display_.shown.empty());
  EXPECT_EQ(ValuesOnDisk(kSlotOfKuanYu).tactics[2], 3);
  EXPECT_EQ(ValuesOnDisk(kSlotOfKuanYu).abilities[0], 61);
}

TEST_F(WheelTest, AFocusedTacticListStillTakesTheWheel) {
  auto* list = Find<QComboBox>(QStringLiteral("zf_3"));
  list->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(list->hasFocus());
  TurnWheelOver(list, 1);
  EXPECT_EQ(list->currentIndex(), 4);
  Click(QStringLiteral("Save_Button"));
  ASSERT_TRUE(display_.shown.empty());
  EXPECT_EQ(ValuesOnDisk(kSlotOfKuanYu).tactics[2], 4);
}

TEST_F(WheelTest, TheWheelOverTheOtherControlsChangesNothing) {
  Find(QStringLiteral("nick_name"))->setFocus();
  const QString status = Status();
  const QStringList boxes = {QStringLiteral("Edit_wuli"), QStringLiteral("Edit_meili"),
                             QStringLiteral("first_name"), QStringLiteral("nick_name")};
  QStringList before;
  for (const QString& box : boxes) before << Text(box);
  for (const QString& name :
       {QStringLiteral("Edit_wuli"), QStringLiteral("Edit_meili"), QStringLiteral("first_name"),
        QStringLiteral("StringGrid"), QStringLiteral("jn_1"), QStringLiteral("full_zf")}) {
    SCOPED_TRACE(name.toStdString());
    TurnWheelOver(Find(name), 1);
  }
  QStringList after;
  for (const QString& box : boxes) after << Text(box);
  EXPECT_EQ(after, before);
  // The list may scroll, but the character shown stays the one clicked.
  EXPECT_EQ(Find<QTableWidget>(QStringLiteral("StringGrid"))->currentRow(), 1);
  EXPECT_EQ(Status(), status);
  Click(QStringLiteral("Save_Button"));
  EXPECT_EQ(ValuesOnDisk(kSlotOfKuanYu), *DecodeRecord(SlotRecord(original_, kSlotOfKuanYu)));
}

}  // namespace
}  // namespace san8::test
