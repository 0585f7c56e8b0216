// The real window marks a changed character and asks before anything drops it: every way of
// leaving, with every answer, and the box that asks.
#include <functional>
#include <string>
#include <tuple>

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSessionManager>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "EditorApplication.h"
#include "Encoding.h"
#include "MainFormFixture.h"
#include "MessageBoxQuestions.h"
#include "ModalBox.h"
#include "QtPath.h"
#include "RecordBytes.h"
#include "RecordCodec.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// Row 1 of the list is the second of the fixture's three characters, hence 2/3. Comparing the
// whole status text checks the file name, the position and the mark in one go.
const QString kShown = QStringLiteral("当前打开文件：svd_sys.sav  (2/3)");
const QString kChanged = QStringLiteral("当前打开文件：svd_sys.sav  (2/3)  已修改");

// The fixture's file open with 張飛 (row 1, slot 7, 武力 98) shown.
class UnsavedPromptTest : public MainFormFixture {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so each test can rely on row 1 being
  // shown. The path can only be taken once the file is open.
  void SetUp() override {
    OpenFixture();
    ClickRow(1);
    ASSERT_EQ(Status(), kShown);
    opened_ = form_->state().file()->path();
  }

  // Looks at the window title alone; ExpectMarked pairs it with the status text, so the two marks
  // cannot drift apart unnoticed.
  bool Marked() const { return form_->windowTitle().startsWith(QLatin1Char('*')); }
  // Both marks agree, and say `changed`.
  void ExpectMarked(bool changed) {
    EXPECT_EQ(Marked(), changed) << form_->windowTitle().toStdString();
    EXPECT_EQ(Status(), changed ? kChanged : kShown);
  }
  QTableWidget* Grid() const { return Find<QTableWidget>(QStringLiteral("StringGrid")); }
  // Qt's selectedRows() counts a row only when all its columns are selected, so a single
  // highlighted cell gives an empty list. Comparing with a list of one row therefore also rules
  // out a second selected row.
  QList<int> SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : Grid()->selectionModel()->selectedRows()) {
      rows << index.row();
    }
    return rows;
  }

  // The fixture's file as the open button found it.
  fs::path opened_;
};

// The edits run one after another on the same panel, so each `back` has to restore the values
// fully or the next edit starts out marked. Nothing is saved on the way, which is why the file
// must still equal the original at the end.
TEST_F(UnsavedPromptTest, EveryKindOfEditMarksAndSettingItBackClears) {
  struct Edit {
    // Serves as the trace label and also decides the expectation: an entry whose text contains
    // "same number" must leave the marks off. Rewording that entry changes what is tested.
    const char* what;
    std::function<void()> change;
    std::function<void()> back;
  };
  auto* tactic = Find<QComboBox>(QStringLiteral("zf_2"));
  // Read before any edit, so that the tactic can be set back. The step (level + 1) % 7 stays
  // within 0 to 6 and differs from the old level: 3 becomes 4, and 6 wraps to 0.
  const int level = tactic->currentIndex();
  // The functions capture by reference, so `tactic` and `level` must outlive the loop below. "$1E"
  // is hexadecimal for 1 * 16 + 14 = 30, the number the 智力 box already stands for; its `back` is
  // empty because there is nothing to undo.
  const Edit edits[] = {
      {"ability", [&] { TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("42")); },
       [&] { TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("98")); }},
      {"ability, another text for the same number",
       [&] { TypeInto(QStringLiteral("Edit_zhili"), QStringLiteral("$1E")); }, [] {}},
      {"name", [&] { TypeInto(QStringLiteral("first_name"), QStringLiteral("关")); },
       [&] { TypeInto(QStringLiteral("first_name"), QStringLiteral("张")); }},
      {"skill", [&] { Click(QStringLiteral("jn_4")); }, [&] { Click(QStringLiteral("jn_4")); }},
      {"tactic", [&] { tactic->setCurrentIndex((level + 1) % 7); },
       [&] { tactic->setCurrentIndex(level); }},
      {"fill abilities", [&] { Click(QStringLiteral("full_nl")); },
       [&] {
         // The fill button touches several abilities at once, so all four of 張飛's own numbers are
         // typed again; one left out would keep the marks on.
         TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("98"));
         TypeInto(QStringLiteral("Edit_zhili"), QStringLiteral("30"));
         TypeInto(QStringLiteral("Edit_zhengzhi"), QStringLiteral("22"));
         TypeInto(QStringLiteral("Edit_meili"), QStringLiteral("45"));
       }},
      {"fill skills", [&] { Click(QStringLiteral("full_jn")); },
       [&] {
         // A click flips one skill, so the list must name exactly the skills that the fill turned
         // on. Clicking one that was on beforehand would turn it off and leave the character
         // changed.
         for (int k : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22}) {
           Click(QStringLiteral("jn_%1").arg(k));
         }
       }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    edit.change();
    // The same number in other digits is no change.
    ExpectMarked(std::string(edit.what).find("same number") == std::string::npos);
    edit.back();
    ExpectMarked(false);
  }
  // Editing alone never asks; the question belongs to leaving the character.
  EXPECT_TRUE(question_.questions.empty());
  EXPECT_EQ(FileBytes(), original_);
}

TEST_F(UnsavedPromptTest, ASaveClearsTheMarkAndShowingAnotherCharacterShowsNone) {
  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("42"));
  ExpectMarked(true);
  Click(QStringLiteral("Save_Button"));
  ExpectMarked(false);
  EXPECT_EQ(ValuesOnDisk(7).abilities[0], 42);

  // A box left without a number: a save would fail, so it counts as changed.
  TypeInto(QStringLiteral("Edit_wuli"), QString());
  ExpectMarked(true);
  // Saving would fail on the empty box, so DontSave is the answer that lets Next go on, from 2/3
  // to 3/3.
  question_.answers = {UnsavedAnswer::DontSave};
  Click(QStringLiteral("Button_Next"));
  EXPECT_FALSE(Marked());
  EXPECT_EQ(Status(), QStringLiteral("当前打开文件：svd_sys.sav  (3/3)"));
}

// ---- every way of leaving, with every answer -------------------------------------------------

enum class Way {
  Next,
  Previous,
  ListClick,
  ListSameRow,
  ListKey,
  OpenButton,
  OpenMenu,
  DroppedFile,
  Close,
  ExitMenu,
  SessionEnd
};

struct WayCase {
  const char* label;
  Way way;
  int rowAfter;  // when it goes on; -1: the window closes
  // Null where no fixed number fits: the window closes and the box is not looked at, or the number
  // depends on the answer and the test works it out.
  const char* wuliAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the label when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const WayCase& c, std::ostream* out) { *out << c.label; }

// Each way starts from row 1, so Next and the Down key end on row 2, Previous on row 0. Opening a
// file again goes back to its first row, whichever character was shown.
const WayCase kWays[] = {
    {"Next", Way::Next, 2, "90"},
    {"Previous", Way::Previous, 0, "78"},
    {"ListClick", Way::ListClick, 0, "78"},
    {"ListSameRow", Way::ListSameRow, 1, nullptr},  // shown anew from the file
    {"ListKey", Way::ListKey, 2, "90"},
    {"OpenButton", Way::OpenButton, 0, "78"},
    {"OpenMenu", Way::OpenMenu, 0, "78"},
    {"DroppedFile", Way::DroppedFile, 0, nullptr},  // the dropped file's first: slot 7
    {"Close", Way::Close, -1, nullptr},
    {"ExitMenu", Way::ExitMenu, -1, nullptr},
    {"SessionEnd", Way::SessionEnd, -1, nullptr},
};

struct AnswerCase {
  const char* label;
  UnsavedAnswer answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.label; }

class LeaveTest : public UnsavedPromptTest {
 protected:
  // Runs before SetUp, so the file to drop exists before the window opens the fixture's own. It
  // holds the fixture's second and third characters, which puts 張飛 in its row 0 with his unedited
  // 武力 of 98.
  LeaveTest() {
    dropped_ = root_ / "elsewhere" / "dropped.dat";
    fs::create_directories(dropped_.parent_path());
    BinaryFile::Write(
        dropped_,
        SaveFileMaker::Of(std::vector<SampleCharacter>{Characters()[1], Characters()[2]}, 5));
  }

  // Leaves the way given; for closing and the session's end, false when they stay. The file-open
  // dialog must not show: the open button finds the fixture's file.
  bool Leave(Way way) {
    // Only the three closing ways change this. For the others it stays true even after Cancel, so
    // callers combine it with rowAfter < 0 and check the panel for the rest.
    bool goesOn = true;
    // The spy counts only signals sent after it is made, so it has to come before the leaving.
    QSignalSpy closed(form_.get(), &TMainForm::closed);
    const bool dialog = WithDialog(
        [&] {
          switch (way) {
            case Way::Next:
              Click(QStringLiteral("Button_Next"));
              break;
            case Way::Previous:
              Click(QStringLiteral("Button_Priv"));
              break;
            case Way::ListClick:
              ClickRow(0);
              break;
            case Way::ListSameRow:
              ClickRow(1);
              break;
            case Way::ListKey:
              // Key presses go to the list, whose current row is 1, so Down asks for row 2.
              Grid()->setFocus();
              QTest::keyClick(Grid(), Qt::Key_Down);
              break;
            case Way::OpenButton:
              Click(QStringLiteral("Load_Button"));
              break;
            case Way::OpenMenu:
              Trigger(QStringLiteral("o1"));
              break;
            case Way::DroppedFile: {
              QMimeData data;
              data.setUrls({QUrl::fromLocalFile(QtPath(dropped_))});
              EXPECT_TRUE(DragAndDrop(Find(QStringLiteral("Edit_wuli")), data));
              break;
            }
            case Way::Close:
              // QWidget::close() returns false when the window refuses the close event, which is
              // how a Cancel shows here.
              goesOn = form_->close();
              break;
            case Way::ExitMenu:
              Trigger(QStringLiteral("x1"));
              // Triggering a menu entry gives no result, so whether the window went is read from
              // its visibility.
              goesOn = !form_->isVisible();
              break;
            case Way::SessionEnd:
              goesOn = form_->MayEndSession(true);
              break;
          }
        },
        [](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(dialog);
    // A window that goes sends `closed` exactly once and is hidden; one that stays sends nothing.
    // The end of a session belongs to the other branch: the window only answers whether it may end
    // and does not close itself.
    if (way == Way::Close || way == Way::ExitMenu) {
      EXPECT_EQ(closed.count(), goesOn ? 1 : 0);
      EXPECT_NE(form_->isVisible(), goesOn);
    } else {
      EXPECT_EQ(closed.count(), 0);
    }
    return goesOn;
  }

  // 張飛 still shown, the edits kept, the list on his row, the marks on.
  void ExpectStayed(const QString& wuli) {
    // Callers must have typed 关 into first_name beforehand, since it is expected here along with
    // their own 武力 text.
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->state().file()->path(), opened_);
    // Qt keeps the current row and the selection apart, so both are checked: a refused click on
    // row 0 could otherwise leave the highlight there while 張飛 is still shown.
    EXPECT_EQ(Grid()->currentRow(), 1);
    EXPECT_EQ(SelectedRows(), QList<int>{1});
    EXPECT_EQ(Text(QStringLiteral("Edit_wuli")), wuli);
    EXPECT_EQ(Text(QStringLiteral("first_name")), QStringLiteral("关"));
    ExpectMarked(true);
  }

  fs::path dropped_;
};

// Eleven ways times three answers give 33 tests.
class EveryWayTest : public LeaveTest,
                     public ::testing::WithParamInterface<std::tuple<WayCase, AnswerCase>> {};

TEST_P(EveryWayTest, AsksOnceAndDoesWhatTheAnswerSays) {
  const auto& [way, answer] = GetParam();
  // A save must go to the file that was open, not to the one being dropped, so the dropped file's
  // bytes are compared afterwards.
  const std::vector<std::uint8_t> droppedBefore = BinaryFile::Read(dropped_);
  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("42"));
  TypeInto(QStringLiteral("first_name"), QStringLiteral("关"));
  ExpectMarked(true);
  // What a save of the panel writes: 武力 42 and the surname 關.
  std::vector<std::uint8_t> saved = original_;
  {
    // Encodes the new values over the slot's original record and puts it back in its place, so the
    // comparison covers the whole file and not just the two edited fields. The surname is typed as
    // the simplified 关 but expected on disk as the Big5 form of 關.
    CharacterRecord slot = SlotRecord(original_, 7);
    CharacterValues values = *DecodeRecord(slot);
    values.abilities[0] = 42;
    values.surname = Encoding::Big5("關");
    EncodeRecord(values, slot);
    std::copy(slot.begin(), slot.end(), saved.begin() + layout::SlotOffset(7));
  }

  // Taken before leaving, because opening another file replaces the list.
  const QString listed = Rows()[1];
  question_.answers = {answer.answer};
  const bool goesOn = Leave(way.way);

  // One question, about 張飛 as the list names him, asked before anything moved.
  ASSERT_EQ(question_.questions.size(), 1u);
  EXPECT_EQ(question_.questions[0].name, listed);
  EXPECT_EQ(question_.questions[0].name, QStringLiteral("张飞"));
  EXPECT_EQ(question_.questions[0].status, kChanged);
  EXPECT_TRUE(question_.questions[0].windowTitle.startsWith(QLatin1Char('*')));
  EXPECT_TRUE(display_.shown.empty());
  EXPECT_EQ(BinaryFile::Read(dropped_), droppedBefore);
  // DontSave and Cancel alike must leave the file byte for byte as it was.
  EXPECT_EQ(FileBytes(), answer.answer == UnsavedAnswer::Save ? saved : original_);

  if (answer.answer == UnsavedAnswer::Cancel) {
    // Leave reports a refusal only for the closing ways, so the condition bites only there;
    // ExpectStayed covers the other ways.
    EXPECT_FALSE(goesOn && way.rowAfter < 0);
    ExpectStayed(QStringLiteral("42"));
    return;
  }
  EXPECT_TRUE(goesOn);
  if (way.rowAfter < 0) return;
  EXPECT_FALSE(Marked());
  EXPECT_FALSE(Status().contains(QStringLiteral("已修改")));
  EXPECT_EQ(Grid()->currentRow(), way.rowAfter);
  EXPECT_EQ(SelectedRows(), QList<int>{way.rowAfter});
  // Clicking the same row reads the character from the file again: after Save that gives 42, after
  // DontSave the old 98. The dropped file gives 98 after either answer, as its copy of 張飛 was
  // never edited.
  const bool savedAndShownAnew =
      way.way == Way::ListSameRow && answer.answer == UnsavedAnswer::Save;
  const QString wuli = way.wuliAfter       ? QString::fromUtf8(way.wuliAfter)
                       : savedAndShownAnew ? QStringLiteral("42")
                                           : QStringLiteral("98");
  EXPECT_EQ(Text(QStringLiteral("Edit_wuli")), wuli);
  if (way.way == Way::DroppedFile) {
    EXPECT_EQ(form_->state().file()->path(), dropped_);
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique; joining the labels gives, for example, Next_Save.
std::string WayAndAnswer(const ::testing::TestParamInfo<std::tuple<WayCase, AnswerCase>>& info) {
  return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EveryWayTest,
    ::testing::Combine(::testing::ValuesIn(kWays),
                       ::testing::Values(AnswerCase{"Save", UnsavedAnswer::Save},
                                         AnswerCase{"DontSave", UnsavedAnswer::DontSave},
                                         AnswerCase{"Cancel", UnsavedAnswer::Cancel})),
    WayAndAnswer);

class FailingSaveTest : public LeaveTest, public ::testing::WithParamInterface<WayCase> {};

// "abc" cannot be turned into a number, so the save chosen in the question fails. The leaving must
// then end as if Cancel had been answered, with the error shown once and the typed text kept for
// correcting.
TEST_P(FailingSaveTest, ShowsItsErrorAndNothingMovesOrCloses) {
  TypeInto(QStringLiteral("first_name"), QStringLiteral("关"));
  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("abc"));
  ExpectMarked(true);

  question_.answers = {UnsavedAnswer::Save};
  const bool goesOn = Leave(GetParam().way);
  EXPECT_FALSE(goesOn && GetParam().rowAfter < 0);

  ASSERT_EQ(question_.questions.size(), 1u);
  ASSERT_EQ(display_.shown.size(), 1u);
  EXPECT_TRUE(display_.shown[0].error);
  EXPECT_EQ(display_.shown[0].text, QStringLiteral("'abc' is not a valid integer value."));
  EXPECT_EQ(FileBytes(), original_);
  // The suffix is added to a temporary copy of the path, so `file_` itself stays as it is. No
  // backup may appear either, since nothing was written.
  EXPECT_FALSE(fs::exists(fs::path(file_) += ".bak"));
  ExpectStayed(QStringLiteral("abc"));
}

INSTANTIATE_TEST_SUITE_P(Ways, FailingSaveTest, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(UnsavedPromptTest, LoggingOutAsksOnlyWithTheSessionManagersLeave) {
  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("42"));
  // Without leave to ask, nothing is asked and nothing written; the session may end.
  EXPECT_TRUE(form_->MayEndSession(false));
  EXPECT_TRUE(question_.questions.empty());
  EXPECT_EQ(FileBytes(), original_);

  // The application's own request reaches the window. This platform's session manager gives
  // no leave to ask, so the same happens.
  auto* manager = App().findChild<QSessionManager*>();
  ASSERT_NE(manager, nullptr);
  // The expectations below hold only without leave to ask; with it, the unsaved change would bring
  // up the question.
  ASSERT_FALSE(manager->allowsInteraction());
  emit App().commitDataRequest(*manager);
  EXPECT_TRUE(question_.questions.empty());
  EXPECT_EQ(FileBytes(), original_);
  // The session's request neither saved nor dropped the edit, so it still counts as unsaved.
  ExpectMarked(true);
}

// ---- the box itself --------------------------------------------------------------------------

struct BoxCase {
  const char* label;
  // Has to end the box, since AskUnsaved returns only after that.
  std::function<void(QMessageBox&)> act;
  UnsavedAnswer answer;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.label; }

class QuestionBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QuestionBoxTest, SaysWhatAndAnswersByItsButtonsAndKeys) {
  QWidget parent;
  parent.show();
  RecordingDisplay display;
  MessageBoxQuestions question(display, &parent);
  // Starts as Save, the same value some cases expect, so the check that the box was shown is what
  // proves those answers came from it.
  UnsavedAnswer answer = UnsavedAnswer::Save;
  const bool shown = WithModalBox(
      [&] { answer = question.AskUnsaved("张飞"); },
      [&](QMessageBox& box) {
        EXPECT_EQ(box.objectName(), QString::fromLatin1(MessageBoxQuestions::kUnsavedName));
        EXPECT_EQ(box.parentWidget(), &parent);
        EXPECT_EQ(box.windowTitle(), EditorApplication::Title());
        EXPECT_EQ(box.text(), QStringLiteral("“张飞”的修改尚未保存，要保存吗？"));
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.buttons().size(), 3);
        EXPECT_EQ(BoxButton(box, "Save")->text(), QStringLiteral("保存"));
        EXPECT_EQ(BoxButton(box, "DontSave")->text(), QStringLiteral("不保存"));
        EXPECT_EQ(BoxButton(box, "Cancel")->text(), QStringLiteral("取消"));
        // The default button is what makes Enter answer Save.
        EXPECT_EQ(box.defaultButton(), BoxButton(box, "Save"));
        // Comes last because it closes the box that the checks above read.
        GetParam().act(box);
      });
  EXPECT_TRUE(shown);
  EXPECT_EQ(answer, GetParam().answer);
}

// Escape and closing the box must both count as Cancel, so dismissing the question never loses the
// edits.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuestionBoxTest,
    ::testing::Values(
        BoxCase{"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
                UnsavedAnswer::Save},
        BoxCase{"SaveButton", [](QMessageBox& box) { BoxButton(box, "Save")->click(); },
                UnsavedAnswer::Save},
        BoxCase{"DontSaveButton", [](QMessageBox& box) { BoxButton(box, "DontSave")->click(); },
                UnsavedAnswer::DontSave},
        BoxCase{"CancelButton", [](QMessageBox& box) { BoxButton(box, "Cancel")->click(); },
                UnsavedAnswer::Cancel},
        BoxCase{"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
                UnsavedAnswer::Cancel},
        BoxCase{"CloseButton", [](QMessageBox& box) { box.close(); }, UnsavedAnswer::Cancel}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace san8::test
