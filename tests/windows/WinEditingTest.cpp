// Editing in the Windows window: enabling, the changed mark and its questions, full-width
// digits, shutdown, files dropped.
#include "WinWindowFixture.h"

namespace san8::test {
namespace {

TEST_F(WinWindowTest, OpeningEnablesTheControlsAndTheStatusLineSaysWhere) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  WinDriver driver(*window_);
  driver.OpenByButton(file);
  for (const char* name :
       {"Save_Button", "Button_Next", "full_jn", "full_zf", "full_nl", "StringGrid"}) {
    EXPECT_TRUE(::IsWindowEnabled(Control(name))) << name;
  }
  EXPECT_FALSE(::IsWindowEnabled(Control("Button_Priv")));
  EXPECT_EQ(
      ::GetMenuState(::GetMenu(window_->hwnd()), window_->MenuCommand("menu_save"), MF_BYCOMMAND) &
          MF_GRAYED,
      0u);
  EXPECT_EQ(::SendMessageW(Control("StringGrid"), LB_GETCOUNT, 0, 0), 3);
  wchar_t row[32] = {};
  ::SendMessageW(Control("StringGrid"), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  EXPECT_EQ(Utf8(row), "刘备");
  EXPECT_EQ(driver.Text("first_name"), "刘");
  wchar_t status[256] = {};
  ::SendMessageW(Control("StatusBar"), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
  EXPECT_NE(Utf8(status).find("svd_sys.sav"), std::string::npos) << Utf8(status);
  // A skill shown chosen stands raised.
  EXPECT_EQ(::SendMessageW(Control("jn_1"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessageW(Control("jn_2"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// Ctrl+S saves from a box of the window as the menu item does, and the menu shows the key;
// while the item is greyed the key does nothing either.
TEST_F(WinWindowTest, CtrlSSavesAsTheMenuItemDoes) {
  const auto caption = [this](const char* item) {
    wchar_t text[128] = {};
    ::GetMenuStringW(::GetMenu(window_->hwnd()), window_->MenuCommand(item), text, 128,
                     MF_BYCOMMAND);
    return Utf8(text);
  };
  EXPECT_NE(caption("o1").find("\tCtrl+O"), std::string::npos) << caption("o1");
  EXPECT_NE(caption("menu_save").find("\tCtrl+S"), std::string::npos) << caption("menu_save");

  // Ctrl held, then S typed in the ability box.
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  const BYTE before = keys[VK_CONTROL];
  keys[VK_CONTROL] = 0x80;
  ::SetKeyboardState(keys);
  const auto ctrlS = [this] {
    MSG message{Control("Edit_wuli"), WM_KEYDOWN, 'S', 0x001F0001, 0, {}};
    return window_->TranslateShortcut(message);
  };
  ctrlS();
  Pump();
  EXPECT_TRUE(messages_.errors.empty());

  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  WinDriver driver(*window_);
  driver.OpenByButton(file);
  driver.Type("Edit_wuli", "100");
  EXPECT_TRUE(ctrlS());
  Pump();
  keys[VK_CONTROL] = before;
  ::SetKeyboardState(keys);
  const PlayerFlow typed{"", {}, 0, [](CharacterValues& v) { v.abilities[0] = 100; }};
  EXPECT_EQ(BinaryFile::Read(file), ExpectedBytes(typed));
  EXPECT_EQ(Utf8(WindowText(window_->hwnd())), MainFormLayout::Title());
  EXPECT_TRUE(messages_.errors.empty());
}

TEST_F(WinWindowTest, AChangedCharacterIsMarkedAndAskedAboutBeforeItIsDropped) {
  struct Case {
    UnsavedAnswer answer;
    bool saved;
    bool moved;
  };
  for (const Case c :
       {Case{UnsavedAnswer::Save, true, true}, Case{UnsavedAnswer::DontSave, false, true},
        Case{UnsavedAnswer::Cancel, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    TempFolder scratch;
    const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
    window_ = std::make_unique<TMainForm>(::GetModuleHandleW(nullptr), messages_,
                                          std::vector<fs::path>{ProgramFolder()});
    messages_.asked.clear();
    messages_.answer = c.answer;
    WinDriver driver(*window_);
    driver.OpenByButton(file);
    EXPECT_EQ(Utf8(WindowText(window_->hwnd())), MainFormLayout::Title());
    driver.Type("Edit_wuli", "100");
    EXPECT_EQ(Utf8(WindowText(window_->hwnd())), "*" + MainFormLayout::Title());

    driver.Click("Button_Next");

    EXPECT_EQ(messages_.asked, std::vector<std::string>{"刘备"});
    const PlayerFlow typed{"", {}, 0, [](CharacterValues& v) { v.abilities[0] = 100; }};
    EXPECT_EQ(BinaryFile::Read(file), c.saved ? ExpectedBytes(typed) : FlowFileBytes());
    EXPECT_EQ(driver.Text("first_name"), c.moved ? "关" : "刘");
    EXPECT_EQ(::SendMessageW(Control("StringGrid"), LB_GETCURSEL, 0, 0), c.moved ? 1 : 0);
    EXPECT_EQ(driver.Text("Edit_wuli"), c.moved ? "97" : "100");
  }
  // Closing asks too; 取消 keeps the window.
  messages_.asked.clear();
  messages_.answer = UnsavedAnswer::Cancel;
  WinDriver driver(*window_);
  driver.Type("Edit_wuli", "1");
  ::SendMessageW(window_->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(messages_.asked.size(), 1u);
  EXPECT_TRUE(::IsWindow(window_->hwnd()));
}

TEST_F(WinWindowTest, FullWidthDigitsBecomeAsciiHoweverTheyArrive) {
  TempFolder scratch;
  WinDriver driver(*window_);
  driver.OpenByButton(scratch.Write("svd_sys.sav", FlowFileBytes()));
  HWND box = Control("Edit_wuli");
  const auto empty = [box] {
    ::SetWindowTextW(box, L"");
    ::SetFocus(box);
  };
  const auto clipboard = [box](const std::wstring& text) {
    ASSERT_TRUE(::OpenClipboard(box));
    ::EmptyClipboard();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* units = static_cast<wchar_t*>(::GlobalLock(memory));
    text.copy(units, text.size());
    units[text.size()] = L'\0';
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
  };

  // Typed: the keyboard's characters, and an input method's that come as WM_IME_CHAR.
  empty();
  for (wchar_t unit : std::wstring(L"１２３４")) ::SendMessageW(box, WM_CHAR, unit, 0);
  EXPECT_EQ(driver.Text("Edit_wuli"), "123");
  empty();
  for (wchar_t unit : std::wstring(L"－５")) ::SendMessageW(box, WM_IME_CHAR, unit, 0);
  // The system hands them on as WM_CHAR, posted.
  Pump();
  EXPECT_EQ(driver.Text("Edit_wuli"), "-5");

  // Pasted: folded, then cut to the box's three characters, first line only.
  empty();
  clipboard(L"＋９９９\r\n１");
  ::SendMessageW(box, WM_PASTE, 0, 0);
  EXPECT_EQ(driver.Text("Edit_wuli"), "+99");
  empty();
  ::SendMessageW(box, WM_CHAR, L'＄', 0);
  clipboard(L"６４");
  ::SendMessageW(box, WM_PASTE, 0, 0);
  EXPECT_EQ(driver.Text("Edit_wuli"), "$64");

  // Put in by an input method past those messages, as an edit box takes a composition's
  // result itself: folded all the same, the cursor where it was.
  ::SetWindowTextW(box, L"7");
  ::SendMessageW(box, EM_SETSEL, 0, 0);
  ::SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"８"));
  EXPECT_EQ(driver.Text("Edit_wuli"), "87");
  DWORD start = 0;
  ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  EXPECT_EQ(start, 1u);

  // Other full-width characters stay as typed, for the save to refuse.
  empty();
  ::SendMessageW(box, WM_CHAR, L'ｘ', 0);
  EXPECT_EQ(driver.Text("Edit_wuli"), "ｘ");
  // And a name box keeps its full-width digits: they are characters of a name.
  driver.Type("first_name", "１");
  EXPECT_EQ(driver.Text("first_name"), "１");
}

// The reason the window gave Windows for holding up a shutdown, or nothing.
std::optional<std::wstring> ShutdownReason(HWND window) {
  using Query = BOOL(WINAPI*)(HWND, LPWSTR, DWORD*);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "ShutdownBlockReasonQuery")));
  if (query == nullptr) return std::nullopt;
  wchar_t reason[256] = {};
  DWORD size = 256;
  if (!query(window, reason, &size)) return std::nullopt;
  return std::wstring(reason);
}

TEST_F(WinWindowTest, AShutdownWithAChangedCharacterIsHeldUpAndAskedAboutExceptWhenCritical) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  WinDriver driver(*window_);
  driver.OpenByButton(file);
  HWND window = window_->hwnd();
  EXPECT_EQ(ShutdownReason(window), std::nullopt);
  driver.Type("Edit_wuli", "100");
  // Windows' own screen of programs that hold up a shutdown names the reason (where Wine
  // keeps it).
  const std::optional<std::wstring> reason = ShutdownReason(window);
  if (reason) {
    EXPECT_EQ(Utf8(*reason), "有未保存的人物修改");
  }

  // A critical shutdown: nothing is asked, nothing saved, the session may end.
  messages_.asked.clear();
  EXPECT_EQ(::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_CRITICAL), TRUE);
  EXPECT_TRUE(messages_.asked.empty());
  EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());

  // Logging off: the window comes to the front and asks; 取消 holds the session up.
  ::ShowWindow(window, SW_MINIMIZE);
  messages_.answer = UnsavedAnswer::Cancel;
  EXPECT_EQ(::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
  EXPECT_EQ(messages_.asked, std::vector<std::string>{"刘备"});
  EXPECT_FALSE(::IsIconic(window));
  EXPECT_EQ(::GetForegroundWindow(), window);

  // 保存: saved, and nothing holds the shutdown up any more.
  messages_.answer = UnsavedAnswer::Save;
  EXPECT_EQ(::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  const PlayerFlow typed{"", {}, 0, [](CharacterValues& v) { v.abilities[0] = 100; }};
  EXPECT_EQ(BinaryFile::Read(file), ExpectedBytes(typed));
  EXPECT_EQ(ShutdownReason(window), std::nullopt);
}

TEST_F(WinWindowTest, RunAsAdministratorItStillTakesFilesDroppedFromExplorer) {
  if (::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "ChangeWindowMessageFilterEx") ==
      nullptr) {
    GTEST_SKIP() << "this system has no ChangeWindowMessageFilterEx (older than Windows 7)";
  }
  // The drop itself, the names' memory and the copy Explorer may send.
  EXPECT_EQ(win::DropFilter::AllowFromExplorer(window_->hwnd()), 3);
}

}  // namespace
}  // namespace san8::test
