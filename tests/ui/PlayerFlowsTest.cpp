// The player's flows every window runs alike (PlayerFlows.h), run on the Qt window offscreen:
// the same table the Windows window's tests run under Wine, the same bytes expected.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "BinaryFile.h"
#include "Keyboard.h"
#include "KeyboardFlow.h"
#include "MessageBoxQuestions.h"
#include "ModalBox.h"
#include "PlayerFlows.h"
#include "QtPath.h"
#include "RecordingDisplay.h"
#include "ScopedLanguage.h"
#include "TMainForm.h"
#include "TableFlow.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// The shipped tables, beside the test program as beside the editor.
fs::path ProgramFolder() { return fs::path(QCoreApplication::applicationDirPath().toStdString()); }

// Turns the flows' steps into Qt events on the real form, finding each control by its object name.
// It holds only a reference, so the form has to outlive the driver; FlowWindow sees to that by
// declaring the driver last.
class QtDriver : public WindowDriver {
 public:
  explicit QtDriver(TMainForm& form) : form_(form) {}

  // The path is handed over before the click, because mouseClick runs the button's handler before
  // it returns.
  void OpenByButton(const fs::path& file) override {
    form_.state().SetCandidatePaths({file});
    Click("Load_Button");
  }

  // A drop reaches a widget as a drag-enter followed by the drop itself, so both are sent. The
  // events only point at the mime data, which may live on the stack here because sendEvent returns
  // after the form has handled them.
  void DropFile(const fs::path& file) override {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QtPath(file))});
    const QPoint at = form_.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form_, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form_, &drop);
  }

  void Click(const std::string& name) override {
    QWidget* widget = Find<QWidget>(name);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  void ClickRow(int row) override {
    auto* grid = Find<QTableWidget>("StringGrid");
    // visualRect answers in the viewport's coordinates, so the click goes to the viewport and not
    // to the grid around it. The row has to be scrolled into view, or its centre lies outside.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }

  // The old text is selected and deleted with keys, not replaced with setText: QLineEdit emits
  // textEdited only for changes made by the user, and setText would skip whatever listens to it.
  void Type(const std::string& name, const std::string& utf8) override {
    auto* box = Find<QLineEdit>(name);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    Keyboard::Type(box, QString::fromStdString(utf8));
  }

  void Choose(const std::string& name, int item) override {
    auto* list = Find<QComboBox>(name);
    list->setCurrentIndex(item);
    // Qt emits activated only when a user picks an item, never from setCurrentIndex, so it is
    // emitted by hand. It also goes out when the item was already the current one, as it does for
    // a player.
    emit list->activated(item);
  }

  // The keyboard is put on the grid first, so the list under the pointer is one without focus. The
  // event then goes to the native window, not to the list, and Qt itself decides which widget gets
  // it. The window must have been shown before, since windowHandle() is null until then.
  void WheelOver(const std::string& name, int notches) override {
    Find<QWidget>("StringGrid")->setFocus();
    QWidget* list = Find<QWidget>(name);
    QWindow* window = form_.windowHandle();
    const QPointF inWindow = list->mapTo(&form_, list->rect().center());
    // Qt counts a wheel turn in eighths of a degree, and one notch is 15 degrees, or 120. So 2
    // notches send 240, and -1 sends -120, a turn towards the player.
    QWheelEvent event(inWindow, window->mapToGlobal(inWindow), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &event);
    QCoreApplication::processEvents();
  }

  std::string Text(const std::string& name) override {
    return Find<QLineEdit>(name)->text().toStdString();
  }

  std::vector<std::string> Rows() override {
    auto* grid = Find<QTableWidget>("StringGrid");
    std::vector<std::string> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
      // A row without an item still gives an entry, an empty one, so the result has as many
      // entries as the grid has rows.
      rows.push_back(grid->item(r, 0) ? grid->item(r, 0)->text().toStdString() : "");
    }
    return rows;
  }

  std::string Title() override { return form_.windowTitle().toStdString(); }

 private:
  template <class T>
  T* Find(const std::string& name) {
    T* found = form_.findChild<T*>(QString::fromStdString(name));
    // Throwing ends the flow at the first wrong name, and gtest reports the exception as a failure
    // with this text. A control that has the name but another type than T counts as not found too.
    if (found == nullptr) throw std::runtime_error("no control named " + name);
    return found;
  }

  TMainForm& form_;
};

// The window over a fresh copy of the flows' file, shown offscreen.
struct FlowWindow {
  // The steps need a window that is laid out and has a native handle, hence the wait. The check is
  // an EXPECT_ because gtest's ASSERT_ cannot be used in a constructor.
  FlowWindow() {
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  // What the window showed in message boxes: in these flows, nothing.
  void ExpectNoMessages() const {
    // Each message becomes a failure of its own, so the log shows what the window said and not
    // only that it spoke.
    for (const RecordingDisplay::Shown& shown : display.shown) {
      ADD_FAILURE() << shown.text.toStdString();
    }
  }

  // The order of the members matters. They are built from top to bottom: the folder, the file in
  // it, the display the form is given, the form, then the driver on the form. They are destroyed
  // the other way round, so none outlives what it refers to.
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  RecordingDisplay display;
  TMainForm form{display, std::vector<fs::path>{ProgramFolder()}};
  QtDriver driver{form};
};

TEST(PlayerFlows, EveryFlowSavesTheBytesTheEditorsRulesGive) {
  for (const Language language : kFlowLanguages) {
    const ScopedLanguage inLanguage(language);
    for (const PlayerFlow& flow : PlayerFlows()) {
      SCOPED_TRACE(FlowName(flow, language));
      // Each flow gets a new folder, file and window, so no flow starts from bytes or unsaved
      // edits another one left. The language is already set at this point, so the window is built
      // in it.
      FlowWindow window;
      RunFlow(window.driver, flow, window.file);
      window.ExpectNoMessages();
      EXPECT_EQ(BinaryFile::Read(window.file), ExpectedBytes(flow));
    }
  }
}

TEST(PlayerFlows, SwitchingTheLanguageKeepsTheChangedCharacter) {
  const ScopedLanguage simplified(Language::Simplified);
  FlowWindow window;
  TMainForm& form = window.form;
  // The shared flow does not know how a window changes its language, so it is passed in and called
  // at the flow's own moment. The current language is set first, and only then is the form told.
  const SwitchSeen seen = RunLanguageSwitch(window.driver, window.file, [&form] {
    SetCurrentLanguage(Language::Traditional);
    form.LanguageChanged();
  });

  EXPECT_EQ(seen, SeenAfterTheSwitch());
  window.ExpectNoMessages();
  EXPECT_EQ(BinaryFile::Read(window.file), BytesAfterTheSwitch());
  // After the flow the title carries no star, the mark of unsaved changes, and the second row,
  // index 1, is still the current one.
  EXPECT_EQ(form.windowTitle().toStdString().find('*'), std::string::npos);
  EXPECT_EQ(form.findChild<QTableWidget*>(QStringLiteral("StringGrid"))->currentRow(), 1);
}

// Keys go to whatever has the keyboard in the active window, as a player's do.
class QtKeyboard : public KeyboardDriver {
 public:
  explicit QtKeyboard(TMainForm& form) : form_(form) {}

  // This only names the file. Nothing opens until a later key asks for it, as QtTable::Open does
  // with Ctrl+O.
  void OfferFile(const fs::path& file) override { form_.state().SetCandidatePaths({file}); }
  void Press(FlowKey key) override {
    // Shift+Tab has a key code of its own in Qt, Key_Backtab. A FlowKey added without an entry
    // here makes at() throw, which fails the test instead of pressing a wrong key.
    static const std::map<FlowKey, Qt::Key> keys = {
        {FlowKey::Tab, Qt::Key_Tab},    {FlowKey::BackTab, Qt::Key_Backtab},
        {FlowKey::Up, Qt::Key_Up},      {FlowKey::Down, Qt::Key_Down},
        {FlowKey::Left, Qt::Key_Left},  {FlowKey::Right, Qt::Key_Right},
        {FlowKey::Space, Qt::Key_Space}};
    QTest::keyClick(Target(), keys.at(key));
  }
  void Ctrl(char letter) override {
    // Qt's codes for the letter keys run in order from Key_A, so 'O' is 14 places on and gives
    // Key_O. The letter has to be a capital from A to Z.
    QTest::keyClick(Target(), static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')),
                    Qt::ControlModifier);
  }
  void CtrlShift(char letter) override {
    // A question shows as a modal box inside the key's handling: Enter goes to it there.
    const int asked = WithModals(
        [&] {
          QTest::keyClick(Target(), static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')),
                          Qt::ControlModifier | Qt::ShiftModifier);
        },
        {[this](QWidget& modal) {
          // The name is taken before Enter is sent, since Enter closes the box.
          questions_.push_back(modal.objectName().toStdString());
          QTest::keyClick(&modal, Qt::Key_Return);
        }});
    // A closed box can leave the form inactive, and then no widget has the keyboard for the next
    // key. Without a question nothing was closed, and there is nothing to wait for.
    if (asked > 0 && !ActivateAgain(&form_)) ADD_FAILURE() << "the window is not active again";
  }
  void TypeChars(const std::string& utf8) override {
    Keyboard::Type(Target(), QString::fromStdString(utf8));
  }
  // The object names of the questions answered with Enter.
  std::vector<std::string> questions_;
  // Empty when no widget has the keyboard, and also when the one that has it was given no object
  // name.
  std::string KeyboardOn() override {
    QWidget* on = QApplication::focusWidget();
    return on != nullptr ? on->objectName().toStdString() : "";
  }

 private:
  // Looked up anew for each key, since the key before may have moved the focus. With no focus
  // widget the form itself gets the key, so its shortcuts can still be reached.
  QWidget* Target() {
    QWidget* on = QApplication::focusWidget();
    return on != nullptr ? on : &form_;
  }
  TMainForm& form_;
};

TEST(PlayerFlows, TheKeyboardAloneOpensEditsAndSaves) {
  const ScopedLanguage simplified(Language::Simplified);
  FlowWindow window;
  // focusWidget() is null as long as the application has no active window, so the test stops here
  // if the window does not become active.
  QApplication::setActiveWindow(&window.form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form));
  QtKeyboard keyboard(window.form);
  // With nothing open, the keyboard starts where a name is typed.
  EXPECT_EQ(keyboard.KeyboardOn(), "first_name");

  EXPECT_EQ(RunKeyboardFlow(keyboard, window.file), KeyboardFlowStops());
  window.ExpectNoMessages();
  EXPECT_EQ(BinaryFile::Read(window.file), BytesAfterTheKeyboardFlow());
}

TEST(PlayerFlows, ASaveIsUndoneAndDoneAgainByKeys) {
  const ScopedLanguage simplified(Language::Simplified);
  FlowWindow window;
  QApplication::setActiveWindow(&window.form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form));
  QtKeyboard keyboard(window.form);
  // The flow leaves its change in the file. That is why the single Ctrl+Z below must bring back
  // the starting bytes, and Ctrl+Shift+Z the first bytes the flow recorded.
  const auto seen = RunUndoFlow(keyboard, window.file);
  EXPECT_EQ(seen, BytesOfTheUndoFlow());
  // Ctrl+Shift+Z does again what Ctrl+Z undid, as Ctrl+Y does.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(BinaryFile::Read(window.file), FlowFileBytes());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(BinaryFile::Read(window.file), seen.front());
  // In a text box Ctrl+Z is the box's own: the file stays as it is.
  auto* strength = window.form.findChild<QLineEdit*>(QStringLiteral("Edit_wuli"));
  strength->setFocus();
  // The typed digit gives the box something of its own to undo. Ctrl+Z takes it back and leaves
  // 55, the text from before, while the file keeps the saved bytes.
  Keyboard::Type(strength, QStringLiteral("1"));
  QTest::keyClick(strength, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(strength->text(), QStringLiteral("55"));
  EXPECT_EQ(BinaryFile::Read(window.file), seen.front());
  window.ExpectNoMessages();
  // The menu names the step that 重做 would do again: none is left.
  auto* redo = window.form.findChild<QAction*>(QStringLiteral("redo1"));
  auto* undo = window.form.findChild<QAction*>(QStringLiteral("undo1"));
  EXPECT_FALSE(redo->isEnabled());
  // The save that was done again is once more the step to undo, and the menu names its character.
  EXPECT_EQ(undo->text(), QStringLiteral("撤销 保存「关羽」(&U)"));
}

TEST(PlayerFlows, ACharacterIsCopiedPastedOntoAnotherUndoneAndDoneAgainByKeys) {
  const ScopedLanguage simplified(Language::Simplified);
  FlowWindow window;
  QApplication::setActiveWindow(&window.form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form));
  QtKeyboard keyboard(window.form);
  const auto seen = RunCopyPasteFlow(keyboard, window.file);
  EXPECT_EQ(seen, BytesOfTheCopyPasteFlow());
  // The keyboard is back on the list after the question.
  EXPECT_EQ(keyboard.KeyboardOn(), "StringGrid");
  // Comparing the whole list checks two things at once: that this kind of question came, and that
  // it came only once.
  EXPECT_EQ(keyboard.questions_, std::vector<std::string>{MessageBoxQuestions::kChangeName});
  // The clipboard holds the roster's header and 刘备's row, as a spreadsheet takes them.
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("slot\t姓\t名\t字\t武力\t")))
      << copied.toStdString();
  // The line break in front ties the 3 to the start of a row. Without it, a row of slot 13 with
  // the same name would match as well.
  EXPECT_TRUE(copied.contains(QStringLiteral("\r\n3\t刘\t备\t"))) << copied.toStdString();
  auto* undo = window.form.findChild<QAction*>(QStringLiteral("undo1"));
  EXPECT_EQ(undo->text(), QStringLiteral("撤销 粘贴到「关羽」(&U)"));
  EXPECT_EQ(window.form.findChild<QAction*>(QStringLiteral("paste1"))->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+Shift+V")));
  window.ExpectNoMessages();
}

// The table of all characters, worked with the mouse and keys.
class QtTable : public TableDriver {
 public:
  explicit QtTable(TMainForm& form) : form_(form), keyboard_(form) {}

  void Open(const fs::path& file) override {
    keyboard_.OfferFile(file);
    keyboard_.Ctrl('O');
  }
  void OpenTable() override {
    keyboard_.Ctrl('T');
    QWidget* window = form_.tableWindow().widget();
    // A failed ASSERT_ returns from this method only, not from the test, so the flow's later steps
    // would still run.
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) ADD_FAILURE() << "the table is not active";
  }
  void ClickHeading(int column) override {
    QHeaderView* header = Table()->horizontalHeader();
    // The middle of the heading as it is scrolled now: a section that starts at 100 and is 60 wide
    // is clicked at 130.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }
  // The old filter is always removed first, with a key as a player would do it. Empty text
  // therefore just clears the filter.
  void TypeFilter(const std::string& utf8) override {
    auto* box = Window()->findChild<QLineEdit*>(QStringLiteral("FilterBox"));
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    if (!utf8.empty()) Keyboard::Type(box, QString::fromStdString(utf8));
  }
  void ChooseRows(const std::vector<int>& rows) override {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const QRect cell = Table()->visualRect(Table()->model()->index(rows[i], 1));
      // The first click is plain and starts a new selection; those after it hold Ctrl and add to
      // it. For rows 2 and 0, row 2 is clicked alone and row 0 joins it. An empty list clicks
      // nothing and leaves the selection as it was.
      QTest::mouseClick(Table()->viewport(), Qt::LeftButton,
                        i == 0 ? Qt::KeyboardModifiers() : Qt::ControlModifier, cell.center());
    }
  }
  void EditCell(int row, int column, const std::string& utf8) override {
    const QRect cell = Table()->visualRect(Table()->model()->index(row, column));
    // A double-click is a press and release, then the second press.
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(Table()->viewport(), Qt::LeftButton, {}, cell.center());
    // An open cell editor takes the keyboard, so it is reached as the focus widget. Ctrl+A then
    // selects the old text, and the typing replaces it instead of adding to it.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QString::fromStdString(utf8));
    QTest::keyClick(editor, Qt::Key_Return);
    // The edit is taken once the editor has closed.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  // The click does not return until the boxes it opens are closed, so their answers are given
  // beforehand, in the order they come: the batch dialog, then its question. The count of 2 proves
  // that both were shown.
  void BatchAllSkills() override {
    const int answered = WithModals(
        [this] {
          QTest::mouseClick(Window()->findChild<QPushButton*>(QStringLiteral("BatchButton")),
                            Qt::LeftButton);
        },
        {[](QWidget& dialog) {
           EXPECT_EQ(dialog.objectName(), QLatin1String("Batch_Form"));
           QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BatchSkillsAll")),
                             Qt::LeftButton);
           dialog.findChild<QPushButton*>(QStringLiteral("BatchOk"))->click();
         },
         [this](QWidget& modal) {
           // 取消 is the question's default: 修改 takes a click.
           auto* box = qobject_cast<QMessageBox*>(&modal);
           ASSERT_NE(box, nullptr);
           EXPECT_EQ(box->defaultButton(), BoxButton(*box, "Cancel"));
           // The text is kept before the click, which closes the box. The test checks it
           // afterwards.
           questions.push_back(box->text().toStdString());
           BoxButton(*box, "Change")->click();
         }});
    EXPECT_EQ(answered, 2);
    if (!ActivateAgain(Window())) ADD_FAILURE() << "the table is not active again";
  }
  void UndoInTable() override {
    // The keyboard must be on the table first: in a text box such as the filter, Ctrl+Z would undo
    // the typing there.
    Table()->setFocus();
    QTest::keyClick(Table(), Qt::Key_Z, Qt::ControlModifier);
  }
  std::vector<std::string> Column(int column) override {
    std::vector<std::string> cells;
    for (int row = 0; row < Table()->rowCount(); ++row) {
      cells.push_back(Table()->item(row, column)->text().toStdString());
    }
    return cells;
  }
  std::string Count() override {
    return Window()->findChild<QLabel*>(QStringLiteral("RowCount"))->text().toStdString();
  }

  std::vector<std::string> questions;

 private:
  // Asked of the form at each call and not kept, because OpenTable can be the step that brings the
  // window into being.
  QWidget* Window() { return form_.tableWindow().widget(); }
  QTableWidget* Table() { return form_.tableWindow().table(); }
  TMainForm& form_;
  QtKeyboard keyboard_;
};

TEST(PlayerFlows, TheTableSortsFiltersAndChangesCharactersInBothScripts) {
  const ScopedLanguage simplified(Language::Simplified);
  FlowWindow window;
  QApplication::setActiveWindow(&window.form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form));
  QtTable table(window.form);
  const TableFlowSeen seen = RunTableFlow(table, window.file);
  // The shared checks come first. The order by name is checked here on its own because it depends
  // on the dictionary of the system the window runs on.
  ExpectTheTableFlow(seen);
  // The system's dictionary (ICU's zh_CN): by pinyin, guān liú zhāng.
  EXPECT_EQ(seen.byName, (std::vector<std::string>{"关羽", "刘备", "张飞"}));
  ASSERT_EQ(table.questions.size(), 1u);
  EXPECT_NE(table.questions[0].find("3 个人物：技能 +全部"), std::string::npos)
      << table.questions[0];
  window.ExpectNoMessages();

  // In traditional, by stroke count: 張 11, 劉 15, 關 19.
  {
    const ScopedLanguage traditional(Language::Traditional);
    window.form.LanguageChanged();
    table.ClickHeading(CharacterTable::kNameColumn);
    table.ClickHeading(CharacterTable::kNameColumn);
    EXPECT_EQ(table.Column(CharacterTable::kNameColumn),
              (std::vector<std::string>{"張飛", "劉備", "關羽"}));
    EXPECT_EQ(table.Count(), "3 / 3");
  }
  // The inner scope has ended, so the form is told once more to follow the language that is
  // current now.
  window.form.LanguageChanged();
}

}  // namespace
}  // namespace san8::test
