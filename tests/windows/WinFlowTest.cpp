// The player flows in the Windows window, and the switch of language.
#include "KeyboardFlow.h"
#include "TableFlow.h"
#include "WinWindowFixture.h"

#include "Clipboard.h"

namespace san8::test {
namespace {

// Drives the real Windows window through whole player sessions and checks the bytes left in the
// save file, the texts on screen and the messages recorded. The shared flows run against driver
// objects, here WinDriver, WinKeyboard and WinTable, which turn each step into window messages or
// key presses. The tests build on the fixture's window_ and messages_, and each writes its own
// save file into a temporary folder. The language is process-wide state, so a test sets it before
// it works the window. Questions are answered from messages_, so an answer that differs from the
// recorder's own has to be stored before the action that asks.
TEST_F(WinWindowTest, EveryPlayerFlowSavesTheBytesTheEditorsRulesGive) {
  for (const Language language : kFlowLanguages) {
    const ScopedLanguage inLanguage(language);
    for (const PlayerFlow& flow : PlayerFlows()) {
      SCOPED_TRACE(FlowName(flow, language));
      TempFolder scratch;
      const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
      // Each flow gets a new window, built after the language is set. The new one is constructed
      // before the assignment destroys the old one, so for a moment both exist.
      window_ = std::make_unique<TMainForm>(::GetModuleHandleW(nullptr), messages_,
                                            std::vector<fs::path>{ProgramFolder()});
      window_->Show(SW_SHOWNOACTIVATE);
      WinDriver driver(*window_);

      RunFlow(driver, flow, file);

      // The streamed front() is evaluated only when the expectation fails, that is when errors has
      // an element, so an empty list is never read.
      EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
      // The recorder outlives the window: without this, one flow's error would fail the flows
      // after it too.
      messages_.errors.clear();
      EXPECT_EQ(BinaryFile::Read(file), ExpectedBytes(flow));
    }
  }
}

TEST_F(WinWindowTest, SwitchingTheLanguageKeepsTheChangedCharacter) {
  const ScopedLanguage simplified(Language::Simplified);
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  WinDriver driver(*window_);

  const SwitchSeen seen = RunLanguageSwitch(driver, file, [this] {
    // LanguageChanged() takes no argument, so the current language must already be the new one
    // when the window is told.
    SetCurrentLanguage(Language::Traditional);
    window_->LanguageChanged();
    Pump();
  });

  EXPECT_EQ(seen, SeenAfterTheSwitch());
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  EXPECT_EQ(BinaryFile::Read(file), BytesAfterTheSwitch());
  EXPECT_EQ(Utf8(WindowText(window_->hwnd())), MainFormLayout::Title());
  // List rows count from 0, so 1 is the second character: the selection has to survive the switch.
  EXPECT_EQ(::SendMessageW(Control("StringGrid"), LB_GETCURSEL, 0, 0), 1);
}

// Every text the window `top` and its controls show: captions, list items, the status line.
std::vector<std::string> ShownTexts(HWND top) {
  // EnumChildWindows reports only what lies inside `top`, so its own caption is put in first.
  std::vector<std::string> texts = {Utf8(WindowText(top))};
  std::vector<HWND> controls;
  ::EnumChildWindows(
      top,
      [](HWND control, LPARAM list) {
        // A lambda without captures can serve as the C callback, so the vector travels as the
        // LPARAM. The enumeration ends before the call returns, which keeps the address of this
        // local valid. Nested controls are reported as well as direct children.
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(control);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  for (HWND control : controls) {
    texts.push_back(Utf8(WindowText(control)));
    // Neither CB_GETLBTEXT nor SB_GETTEXTW is told the buffer's size, so every list entry and
    // status text must fit in 512 units with its terminating zero.
    wchar_t item[512] = {};
    wchar_t type[64] = {};
    ::GetClassNameW(control, type, 64);
    if (std::wstring(type) == WC_COMBOBOXW) {
      // A combo box's window text gives at most the current choice, so the entries are read one by
      // one. On failure the count is CB_ERR, which is -1, and the loop does not run.
      const LRESULT count = ::SendMessageW(control, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        ::SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(item));
        texts.push_back(Utf8(item));
      }
    } else if (std::wstring(type) == STATUSCLASSNAMEW) {
      ::SendMessageW(control, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(item));
      texts.push_back(Utf8(item));
    }
  }
  return texts;
}

// The texts of a menu and of every menu in it.
void AddMenuTexts(HMENU menu, std::vector<std::string>& texts) {
  // GetMenuItemCount gives -1 on failure, so a bad handle adds nothing. A submenu's caption comes
  // before the texts inside it, as the recursion follows the push.
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    // Cleared for each entry, so one without text, such as a separator, adds an empty string and
    // not its neighbour's text.
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    texts.push_back(Utf8(text));
    if (HMENU inner = ::GetSubMenu(menu, i)) AddMenuTexts(inner, texts);
  }
}

// The language item remembers the choice in the user's settings, which the prefix's other
// programs read at their start: what was there before is put back.
class KeptLanguageSetting {
 public:
  ~KeptLanguageSetting() {
    const LanguageSetting setting = LanguageSetting::ForUser();
    // The overload with an error code does not throw, which matters in a destructor: an exception
    // leaving it would end the program. A file that is already gone is no error.
    std::error_code ec;
    if (before_) {
      setting.Write(*before_);
    } else {
      fs::remove(setting.file(), ec);
    }
  }

 private:
  // Read when the object is constructed, so it must be declared before the language item is used.
  // Empty means no choice was remembered, and then the destructor removes the file instead of
  // writing one.
  std::optional<Language> before_ = RememberedLanguage();
};

TEST_F(WinWindowTest, TheLanguageItemSwitchesEveryTextOfBothWindowsBothWays) {
  const ScopedLanguage simplified(Language::Simplified);
  const KeptLanguageSetting kept;
  TempFolder scratch;
  WinDriver driver(*window_);
  driver.OpenByButton(scratch.Write("svd_sys.sav", FlowFileBytes()));
  driver.ClickRow(1);
  // The item toggles. From simplified the first command gives traditional and the second gives
  // simplified again, so the order of this list matters.
  for (const Language language : {Language::Traditional, Language::Simplified}) {
    ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("language1"), 0);
    Pump();
    ASSERT_EQ(CurrentLanguage(), language);
    std::vector<std::string> texts = ShownTexts(window_->hwnd());
    // The About box is read without being opened: ShownTexts does not ask whether a window is
    // visible.
    const std::vector<std::string> about = ShownTexts(window_->about().hwnd());
    texts.insert(texts.end(), about.begin(), about.end());
    AddMenuTexts(::GetMenu(window_->hwnd()), texts);
    for (const std::string& text : texts) EXPECT_EQ(OtherFormLeftIn(text, language), "") << text;
  }
  // Texts that are the same in both forms do not show the switch: these do.
  ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("language1"), 0);
  Pump();
  EXPECT_EQ(driver.Text("jn_1"), "猛將");
  EXPECT_EQ(driver.Rows(), (std::vector<std::string>{"劉備", "關羽", "張飛"}));
  wchar_t status[256] = {};
  ::SendMessageW(Control("StatusBar"), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
  // Row 1, counted from 0, is shown as 2 of the 3 characters.
  EXPECT_EQ(Utf8(status), "目前開啟的檔案：svd_sys.sav  (2/3)");
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  // And the choice is kept for the next start.
  EXPECT_EQ(RememberedLanguage(), Language::Traditional);
}

TEST_F(WinWindowTest, TheLanguageItemKeepsAChangedCharacterMarkedAndAsksInTheNewLanguage) {
  const ScopedLanguage simplified(Language::Simplified);
  const KeptLanguageSetting kept;
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  WinDriver driver(*window_);
  driver.OpenByButton(file);
  driver.ClickRow(1);
  driver.Type("Edit_wuli", "77");
  ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("language1"), 0);
  Pump();
  EXPECT_EQ(driver.Text("Edit_wuli"), "77");
  EXPECT_TRUE(driver.Title().starts_with("*")) << driver.Title();

  // Set before the click, because the question is asked while the click is being handled. Cancel
  // must leave the typed 77 in its box and the file unwritten.
  messages_.answer = UnsavedAnswer::Cancel;
  driver.Click("Button_Next");
  EXPECT_EQ(messages_.questions, std::vector<std::string>{"「關羽」的修改尚未儲存，要儲存嗎？"});
  EXPECT_EQ(driver.Text("Edit_wuli"), "77");
  EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
}

class WinKeyboard : public KeyboardDriver {
 public:
  WinKeyboard(TMainForm& window, std::function<std::string()> on)
      : window_(window), on_(std::move(on)) {}

  // This only offers the path; nothing is opened until the flow presses the key for it.
  void OfferFile(const fs::path& file) override { window_.state().SetCandidatePaths({file}); }
  void Press(FlowKey key) override {
    switch (key) {
      case FlowKey::Tab:
        return PressKey(window_, VK_TAB);
      case FlowKey::BackTab:
        return PressKey(window_, VK_TAB, VK_SHIFT);
      case FlowKey::Up:
        return PressKey(window_, VK_UP);
      case FlowKey::Down:
        return PressKey(window_, VK_DOWN);
      case FlowKey::Left:
        return PressKey(window_, VK_LEFT);
      case FlowKey::Right:
        return PressKey(window_, VK_RIGHT);
      case FlowKey::Space:
        return PressKey(window_, VK_SPACE);
    }
  }
  // The letter is used as a virtual-key code, which matches ASCII for capitals and digits only.
  // 'Z' is 0x5A, the Z key, but 'z' is 0x7A, which is F11.
  void Ctrl(char letter) override { PressKey(window_, static_cast<UINT>(letter), VK_CONTROL); }
  // The window's questions are answered by the recorder, as Enter would.
  void CtrlShift(char letter) override {
    PressKey(window_, static_cast<UINT>(letter), VK_CONTROL, VK_SHIFT);
  }
  void TypeChars(const std::string& utf8) override {
    // One WM_CHAR for each UTF-16 unit, so a character outside the basic plane arrives as two. The
    // focus is asked for anew each time, so some control must have it, hence Activate() in the
    // tests before typing.
    for (wchar_t unit : Wide(utf8)) ::SendMessageW(::GetFocus(), WM_CHAR, unit, 0);
    Pump();
  }
  std::string KeyboardOn() override { return on_(); }

 private:
  TMainForm& window_;
  std::function<std::string()> on_;
};

TEST_F(WinWindowTest, TheKeyboardAloneOpensEditsAndSaves) {
  const ScopedLanguage simplified(Language::Simplified);
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  Activate();
  WinKeyboard keyboard(*window_, [this] { return KeyboardOn(); });
  // With nothing open, the keyboard starts where a name is typed, not on the window itself.
  EXPECT_EQ(keyboard.KeyboardOn(), "first_name");

  EXPECT_EQ(RunKeyboardFlow(keyboard, file), KeyboardFlowStops());
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  EXPECT_EQ(BinaryFile::Read(file), BytesAfterTheKeyboardFlow());
}

TEST_F(WinWindowTest, ASaveIsUndoneAndDoneAgainByKeys) {
  const ScopedLanguage simplified(Language::Simplified);
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  Activate();
  WinKeyboard keyboard(*window_, [this] { return KeyboardOn(); });
  const auto seen = RunUndoFlow(keyboard, file);
  EXPECT_EQ(seen, BytesOfTheUndoFlow());
  // Ctrl+Shift+Z does again what Ctrl+Z undid, as Ctrl+Y does.
  PressKey(*window_, 'Z', VK_CONTROL);
  // The undo flow has to end with its save in force: one undo gives the original bytes, and one
  // redo gives those of its first stop.
  EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
  PressKey(*window_, 'Z', VK_CONTROL, VK_SHIFT);
  EXPECT_EQ(BinaryFile::Read(file), seen.front());
  // In a text box Ctrl+Z is the box's own: the file stays as it is.
  ::SetFocus(Control("Edit_wuli"));
  ::SendMessageW(Control("Edit_wuli"), EM_SETSEL, 2, 2);
  // The caret stands after the second character, so the 1 goes in behind 55, and the box's own
  // undo brings 55 back.
  keyboard.TypeChars("1");
  PressKey(*window_, 'Z', VK_CONTROL);
  EXPECT_EQ(Utf8(WindowText(Control("Edit_wuli"))), "55");
  EXPECT_EQ(BinaryFile::Read(file), seen.front());
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  wchar_t text[128] = {};
  ::GetMenuStringW(::GetMenu(window_->hwnd()), window_->MenuCommand("undo1"), text, 128,
                   MF_BYCOMMAND);
  EXPECT_EQ(Utf8(text), "撤销 保存「关羽」(&U)\tCtrl+Z");
  // The last undo of the file was done again, so nothing is left to redo and the entry must be
  // grey.
  EXPECT_NE(
      ::GetMenuState(::GetMenu(window_->hwnd()), window_->MenuCommand("redo1"), MF_BYCOMMAND) &
          MF_GRAYED,
      0u);
}

TEST_F(WinWindowTest, ACharacterIsCopiedPastedOntoAnotherUndoneAndDoneAgainByKeys) {
  const ScopedLanguage simplified(Language::Simplified);
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  Activate();
  WinKeyboard keyboard(*window_, [this] { return KeyboardOn(); });
  EXPECT_EQ(RunCopyPasteFlow(keyboard, file), BytesOfTheCopyPasteFlow());
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  // An assertion, not an expectation, as the lines below read element 0.
  ASSERT_EQ(messages_.changeQuestions.size(), 1u);
  EXPECT_TRUE(messages_.changeDefaults[0]);
  EXPECT_NE(messages_.changeQuestions[0].find("关羽：姓 关 → 刘；名 羽 → 备"), std::string::npos)
      << messages_.changeQuestions[0];
  EXPECT_EQ(keyboard.KeyboardOn(), "StringGrid");
  // The system clipboard holds the roster's header and 刘备's row.
  const std::string copied = win::Clipboard::Text(window_->hwnd());
  // rfind from position 0 can match only at the start, so this means "begins with".
  EXPECT_EQ(copied.rfind("slot\t姓\t名\t字\t武力\t", 0), 0u) << copied;
  EXPECT_NE(copied.find("\r\n3\t刘\t备\t"), std::string::npos) << copied;
  wchar_t text[128] = {};
  ::GetMenuStringW(::GetMenu(window_->hwnd()), window_->MenuCommand("paste1"), text, 128,
                   MF_BYCOMMAND);
  EXPECT_EQ(Utf8(text), "粘贴人物(&P)\tCtrl+Shift+V");
}

// The table of all characters, worked as the player works it: clicks on its headings and cells,
// typing, its buttons, its keys through the program's loop.
class WinTable : public TableDriver {
 public:
  WinTable(TMainForm& window, RecordingMessages& messages) : window_(window), messages_(messages) {}

  void Open(const fs::path& file) override {
    window_.state().SetCandidatePaths({file});
    PressKey(window_, 'O', VK_CONTROL);
  }
  void OpenTable() override {
    PressKey(window_, 'T', VK_CONTROL);
    // A fatal failure returns from this method only; the flow that called it goes on.
    ASSERT_NE(Table().hwnd(), nullptr);
  }
  void ClickHeading(int column) override {
    HWND header = ListView_GetHeader(Table().list());
    RECT at{};
    Header_GetItemRect(header, column, &at);
    // The middle of the heading, away from its edges, where a press would start resizing the
    // column.
    const LPARAM where = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::SendMessageW(header, WM_LBUTTONUP, 0, where);
    Pump();
  }
  void TypeFilter(const std::string& utf8) override {
    HWND box = Table().Control("FilterBox");
    ::SetFocus(box);
    ::SendMessageW(box, EM_SETSEL, 0, -1);
    ::SendMessageW(box, WM_CLEAR, 0, 0);
    for (wchar_t unit : Wide(utf8)) ::SendMessageW(box, WM_CHAR, unit, 0);
    Pump();
  }
  void ChooseRows(const std::vector<int>& rows) override {
    HWND list = Table().list();
    ::SetFocus(list);
    // Index -1 stands for all items, so the old selection is cleared before the wanted rows are
    // added. Rows are positions in the list as it is now sorted and filtered.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (int row : rows) ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
    Pump();
  }
  void EditCell(int row, int column, const std::string& utf8) override {
    HWND list = Table().list();
    RECT at{};
    // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: the column in top and the part
    // wanted in left.
    at.top = column;
    at.left = LVIR_LABEL;
    ::SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&at));
    const LPARAM where = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    ::SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    ::SendMessageW(list, WM_LBUTTONUP, 0, where);
    Pump();
    // The double click is expected to open an edit box over the cell and give it the focus. If the
    // list still has the focus, no box came, and typing would go to the list.
    HWND box = ::GetFocus();
    ASSERT_NE(box, list) << "no box over the cell";
    ::SendMessageW(box, EM_SETSEL, 0, -1);
    for (wchar_t unit : Wide(utf8)) ::SendMessageW(box, WM_CHAR, unit, 0);
    PressKey(window_, VK_RETURN);
  }
  void BatchAllSkills() override {
    BatchChange allSkills;
    allSkills.skills.fill(true);
    messages_.batchAnswer = allSkills;
    messages_.changeAnswer = true;  // 修改, by a click: 取消 is the default
    ::SendMessageW(Table().Control("BatchButton"), BM_CLICK, 0, 0);
    Pump();
    // Taken back so that this consent does not answer a later question.
    messages_.changeAnswer.reset();
  }
  void UndoInTable() override {
    ::SetFocus(Table().list());
    // The focus was moved to the list first, because in a text box Ctrl+Z belongs to the box.
    PressKey(window_, 'Z', VK_CONTROL);
  }
  std::vector<std::string> Column(int column) override {
    std::vector<std::string> cells;
    HWND list = Table().list();
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
      wchar_t text[128] = {};
      ListView_GetItemText(list, row, column, text, 128);
      cells.push_back(Utf8(text));
    }
    return cells;
  }
  std::string Count() override { return Utf8(WindowText(Table().Control("RowCount"))); }

 private:
  win::CharacterTableWindow& Table() { return window_.tableWindow(); }
  TMainForm& window_;
  RecordingMessages& messages_;
};

TEST_F(WinWindowTest, TheTableSortsFiltersAndChangesCharacters) {
  const ScopedLanguage simplified(Language::Simplified);
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  Activate();
  WinTable table(*window_, messages_);
  const TableFlowSeen seen = RunTableFlow(table, file);
  ExpectTheTableFlow(seen);
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  ASSERT_EQ(messages_.changeQuestions.size(), 1u);
  EXPECT_FALSE(messages_.changeDefaults[0]);
  // The braces make a list with the single element 3, one batch question about three characters,
  // and not three zeros.
  EXPECT_EQ(messages_.batchAsked, std::vector<std::size_t>{3});
  // By name, as the system's dictionary orders them; Wine's CompareStringEx does as Windows
  // does: "zh-CN" by pinyin (guān liú zhāng) ...
  EXPECT_EQ(seen.byName, (std::vector<std::string>{"关羽", "刘备", "张飞"}));
  // ... and "zh-TW" by stroke count (張 11, 劉 15, 關 19), not by code point (劉 U+5289 first).
  const ScopedLanguage traditional(Language::Traditional);
  window_->LanguageChanged();
  // The order expected below depends on the sort the flow left behind as well as on these two
  // clicks.
  table.ClickHeading(CharacterTable::kNameColumn);
  table.ClickHeading(CharacterTable::kNameColumn);
  EXPECT_EQ(table.Column(CharacterTable::kNameColumn),
            (std::vector<std::string>{"張飛", "劉備", "關羽"}));
  EXPECT_EQ(Utf8(WindowText(window_->tableWindow().hwnd())), "人物總表");
}

}  // namespace
}  // namespace san8::test
