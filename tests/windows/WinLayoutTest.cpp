// The Windows window as described: places, fonts, Tab's order, the refusal balloon, the
// scale, the About box.
#include <oleacc.h>

#include "HighContrast.h"
#include "KeyboardStops.h"
#include "WinWindowFixture.h"

namespace san8::test {
namespace {

TEST_F(WinWindowTest, ControlsStandWhereTheDescriptionPutsThem) {
  RECT client;
  ::GetClientRect(window_->hwnd(), &client);
  EXPECT_EQ(client.right, MainFormLayout::kClientWidth);
  EXPECT_EQ(client.bottom, MainFormLayout::kClientHeight);
  int checked = 0;
  for (const form::ControlEntry& described : MainFormLayout::Controls()) {
    if (described.kind == form::ControlKind::ToolBar) continue;
    SCOPED_TRACE(described.objectName);
    HWND control = Control(described.objectName);
    const form::Rect want = MainFormLayout::InClientArea(described.objectName);
    const RECT at = InParent(control);
    EXPECT_EQ(at.left, want.x);
    EXPECT_EQ(at.top, want.y);
    EXPECT_EQ(at.right - at.left, want.width);
    // A drop-down list's window holds its opened list too.
    if (described.kind != form::ControlKind::TacticList) {
      EXPECT_EQ(at.bottom - at.top, want.height);
    }
    if (!described.caption.empty() && described.kind != form::ControlKind::TacticList) {
      EXPECT_EQ(Utf8(WindowText(control)), described.caption);
    }
    EXPECT_EQ(::IsWindowEnabled(control) != FALSE, described.enabled);
    ++checked;
  }
  EXPECT_GT(checked, 60);
  // The caption, and the menus with their keys.
  EXPECT_EQ(Utf8(WindowText(window_->hwnd())), MainFormLayout::Title());
  HMENU menu = ::GetMenu(window_->hwnd());
  wchar_t text[128] = {};
  ::GetMenuStringW(menu, 0, text, 128, MF_BYPOSITION);
  EXPECT_EQ(Utf8(text), "文件(&F)");
  ::GetMenuStringW(menu, window_->MenuCommand("x1"), text, 128, MF_BYCOMMAND);
  EXPECT_EQ(Utf8(text), "退出(&X)");
  EXPECT_EQ(::GetMenuState(menu, window_->MenuCommand("menu_save"), MF_BYCOMMAND) & MF_GRAYED,
            static_cast<UINT>(MF_GRAYED));
}

// Whether the font Windows chose for `font` draws every character of `text` itself.
bool DrawsAll(HFONT font, const std::wstring& text) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  std::vector<WORD> glyphs(text.size());
  const DWORD got = ::GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return got == text.size() &&
         std::none_of(glyphs.begin(), glyphs.end(), [](WORD glyph) { return glyph == 0xFFFF; });
}

TEST_F(WinWindowTest, SongTwelvePixelTextInTheControls) {
  for (const char* name : {"Label5", "first_name", "jn_1", "zf_1", "StringGrid", "full_jn"}) {
    SCOPED_TRACE(name);
    auto font = reinterpret_cast<HFONT>(::SendMessageW(Control(name), WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    ASSERT_NE(::GetObjectW(font, sizeof(logical), &logical), 0);
    EXPECT_EQ(logical.lfHeight, -12);
    // By the name every Windows knows, whatever its language, with the character set that
    // makes it pick a Chinese font.
    EXPECT_EQ(Utf8(logical.lfFaceName), "SimSun");
    EXPECT_EQ(logical.lfCharSet, GB2312_CHARSET);
    EXPECT_EQ(Utf8(win::FontMaker::ChosenFace(font)), "SimSun");
    EXPECT_TRUE(DrawsAll(font, L"刘备关羽张飞武力智力"));
  }
}

TEST_F(WinWindowTest, AChineseFontThatIsNotInstalledGivesWayToOneThatIs) {
  const std::vector<std::wstring> installed = win::FontMaker::FacesOf(GB2312_CHARSET);
  ASSERT_FALSE(installed.empty()) << "no font with GB2312 in this Wine prefix";
  struct Case {
    const wchar_t* asked;
    const wchar_t* localName;
  };
  for (const Case c : {Case{L"FangZhengNoSuchSong", L"方正不存在宋"},
                       Case{L"STXingkai", L"华文行楷"}, Case{L"SimSun", L"宋体"}}) {
    SCOPED_TRACE(Utf8(c.asked));
    LOGFONTW wanted{};
    wanted.lfHeight = -12;
    wanted.lfCharSet = GB2312_CHARSET;
    std::wstring(c.asked).copy(wanted.lfFaceName, LF_FACESIZE - 1);
    HFONT font = win::FontMaker::Make(wanted, c.localName, form::CharacterSet::ChineseSimplified);
    ASSERT_NE(font, nullptr);
    LOGFONTW made{};
    ::GetObjectW(font, sizeof(made), &made);
    const std::wstring face = made.lfFaceName;
    // A font that is there is taken as asked; one that is not, by another that is.
    const bool there = std::find(installed.begin(), installed.end(), c.asked) != installed.end();
    if (there) {
      EXPECT_EQ(face, c.asked);
    } else {
      EXPECT_NE(std::find(installed.begin(), installed.end(), face), installed.end()) << Utf8(face);
    }
    EXPECT_EQ(win::FontMaker::ChosenFace(font), face);
    EXPECT_TRUE(DrawsAll(font, L"刘备关羽张飞"));
    ::DeleteObject(font);
  }
}

// The same table the Qt window walks: Tab and Shift+Tab, the skills one stop that the arrow
// keys move along.
TEST_F(WinWindowTest, TabWalksTheKeyboardOrderAndTheSkillsAreOneStop) {
  TempFolder scratch;
  WinDriver(*window_).OpenByButton(scratch.Write("svd_sys.sav", FlowFileBytes()));
  Activate();
  const std::vector<std::string> expected = MainWindowTabStops();
  const auto walk = [this](UINT held) {
    std::vector<std::string> walked = {KeyboardOn()};
    for (std::size_t i = 1; i < MainWindowTabStops().size(); ++i) {
      PressKey(*window_, VK_TAB, held);
      walked.push_back(KeyboardOn());
    }
    return walked;
  };
  ::SetFocus(Control("first_name"));
  EXPECT_EQ(walk(0), expected);
  EXPECT_EQ(walk(VK_SHIFT), std::vector<std::string>(expected.rbegin(), expected.rend()));

  ::SetFocus(Control("nick_name"));
  PressKey(*window_, VK_TAB);
  PressKey(*window_, VK_DOWN);
  PressKey(*window_, VK_RIGHT);
  EXPECT_EQ(KeyboardOn(), "jn_7");
  PressKey(*window_, VK_TAB);
  EXPECT_EQ(KeyboardOn(), "zf_1");
  PressKey(*window_, VK_TAB, VK_SHIFT);
  EXPECT_EQ(KeyboardOn(), "jn_7");
}

TEST_F(WinWindowTest, ARefusedCharacterIsToldInABalloonAtTheBoxAndNothingModal) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  WinDriver driver(*window_);
  driver.OpenByButton(file);
  driver.Type("first_name", "😀");

  EXPECT_EQ(driver.Text("first_name"), "");
  EXPECT_TRUE(::IsWindowVisible(window_->balloon()));
  wchar_t text[256] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window_->hwnd();
  tool.uId = 1;
  tool.lpszText = text;
  ::SendMessageW(window_->balloon(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  EXPECT_NE(Utf8(text).find("😀"), std::string::npos) << Utf8(text);
  EXPECT_TRUE(messages_.errors.empty());
  // Below the box.
  RECT box;
  RECT balloon;
  ::GetWindowRect(Control("first_name"), &box);
  ::GetWindowRect(window_->balloon(), &balloon);
  EXPECT_GE(balloon.bottom, box.bottom);

  // Four bytes fit, the fifth does not come in.
  driver.Type("last_name", "诸葛亮");
  EXPECT_EQ(driver.Text("last_name"), "诸葛");

  // In traditional mode the same box takes the game's own characters and says in traditional
  // Chinese why it leaves out a simplified one.
  const ScopedLanguage traditional(Language::Traditional);
  driver.Type("nick_name", "这諸葛亮");
  EXPECT_EQ(driver.Text("nick_name"), "諸葛");
  ::SendMessageW(window_->balloon(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(Utf8(text), "「这」不是繁體中文（Big5）裡的字，遊戲裡無法顯示");
}

// At a larger scale everything scales alike, as far as the screen's work area takes the
// window: the test's screen is too small for 150 %, as 1366 × 768 is for 200 %, and the window
// is laid out at the largest scale that fits, frame and all.
TEST_F(WinWindowTest, OnAScreenAtOneHundredAndFiftyPercentEverythingScales) {
  RECT suggested;
  ::GetWindowRect(window_->hwnd(), &suggested);
  ::SendMessageW(window_->hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ::GetMonitorInfoW(::MonitorFromWindow(window_->hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  const UINT layout = window_->layoutDpi();
  EXPECT_LE(layout, 144u);
  EXPECT_GE(layout, 96u);
  RECT frame;
  ::GetWindowRect(window_->hwnd(), &frame);
  EXPECT_LE(frame.right - frame.left, monitor.rcWork.right - monitor.rcWork.left);
  EXPECT_LE(frame.bottom - frame.top, monitor.rcWork.bottom - monitor.rcWork.top);
  const auto scale = [layout](int value) { return ::MulDiv(value, static_cast<int>(layout), 96); };
  RECT client;
  ::GetClientRect(window_->hwnd(), &client);
  EXPECT_EQ(client.right, scale(MainFormLayout::kClientWidth));
  for (const char* name : {"first_name", "GroupBox1", "jn_7", "Edit_meili", "StringGrid"}) {
    SCOPED_TRACE(name);
    const form::Rect want = MainFormLayout::InClientArea(name);
    const RECT at = InParent(Control(name));
    EXPECT_EQ(at.left, scale(want.x));
    EXPECT_EQ(at.top, scale(want.y));
    EXPECT_EQ(at.right - at.left, scale(want.width));
  }
  auto font = reinterpret_cast<HFONT>(::SendMessageW(Control("Label5"), WM_GETFONT, 0, 0));
  LOGFONTW logical{};
  ::GetObjectW(font, sizeof(logical), &logical);
  EXPECT_EQ(logical.lfHeight, -scale(12));
}

// The largest scale that fits: all of it on a large screen, less on a small one, never more
// than asked and never below 100 %.
TEST_F(WinWindowTest, TheLayoutScaleIsTheLargestThatFitsTheWorkArea) {
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const struct {
    UINT dpi;
    RECT area;
  } cases[] = {{192, {0, 0, 2732, 1496}},
               {192, {0, 0, 1366, 728}},
               {144, {0, 0, 1366, 728}},
               {120, {0, 0, 800, 560}},
               {96, {0, 0, 640, 400}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    const UINT layout = win::Dpi::Fitting(c.dpi, MainFormLayout::kClientWidth,
                                          MainFormLayout::kClientHeight, c.area, style, 0);
    EXPECT_LE(layout, c.dpi);
    EXPECT_GE(layout, 96u);
    const auto fits = [&](UINT dpi) {
      RECT frame{0, 0, ::MulDiv(MainFormLayout::kClientWidth, static_cast<int>(dpi), 96),
                 ::MulDiv(MainFormLayout::kClientHeight, static_cast<int>(dpi), 96)};
      win::Dpi::AdjustWindowRect(frame, style, true, 0, c.dpi);
      return frame.right - frame.left <= c.area.right && frame.bottom - frame.top <= c.area.bottom;
    };
    if (layout > 96) EXPECT_TRUE(fits(layout));
    if (layout < c.dpi) EXPECT_FALSE(fits(layout + 12));
  }
  EXPECT_EQ(win::Dpi::Fitting(192, MainFormLayout::kClientWidth, MainFormLayout::kClientHeight,
                              {0, 0, 2732, 1496}, style, 0),
            192u);
  EXPECT_LT(win::Dpi::Fitting(192, MainFormLayout::kClientWidth, MainFormLayout::kClientHeight,
                              {0, 0, 1366, 728}, style, 0),
            192u);
}

TEST_F(WinWindowTest, TheAboutBoxShowsAtItsPlaceAndHidesAgain) {
  ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("N81"), 0);
  Pump();
  HWND about = window_->about().hwnd();
  EXPECT_TRUE(::IsWindowVisible(about));
  RECT frame;
  ::GetWindowRect(about, &frame);
  EXPECT_EQ(frame.left, form::AboutFormLayout::kLeft);
  EXPECT_EQ(frame.top, form::AboutFormLayout::kTop);
  RECT client;
  ::GetClientRect(about, &client);
  EXPECT_EQ(client.right, form::AboutFormLayout::kWidth);
  EXPECT_EQ(client.bottom, form::AboutFormLayout::kHeight);
  EXPECT_EQ(Utf8(WindowText(about)), form::AboutFormLayout::Title());
  ::SendMessageW(about, WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindowVisible(about));

  // By keyboard: its button has the keyboard; Enter and Esc close it, as the program's message
  // loop hands them to the box; the keyboard goes back where it was in the main window.
  Activate();
  ::SetFocus(Control("Edit_zhili"));
  for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(key);
    ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("N81"), 0);
    Pump();
    ASSERT_TRUE(::IsWindowVisible(about));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(about, IDOK));
    for (const UINT type : {WM_KEYDOWN, WM_KEYUP}) {
      MSG message{::GetFocus(), type, key, 1, 0, {}};
      if (!::IsDialogMessageW(about, &message)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
      }
    }
    Pump();
    EXPECT_FALSE(::IsWindowVisible(about));
    Activate();
    EXPECT_EQ(KeyboardOn(), "Edit_zhili");
  }
}

// What a screen reader reads through MSAA, as far as Wine answers it: every control's name,
// a skill's role and its checked state before and after Space, a tactic's level as its value.
TEST_F(WinWindowTest, EveryControlIsNamedAndASkillSaysWhetherItIsChosen) {
  TempFolder scratch;
  WinDriver(*window_).OpenByButton(scratch.Write("svd_sys.sav", FlowFileBytes()));
  Activate();
  const auto read = [](HWND control) {
    IAccessible* object = nullptr;
    EXPECT_EQ(
        ::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                     __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
        S_OK);
    return object;
  };
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const auto name = [&](IAccessible* object) {
    BSTR text = nullptr;
    object->get_accName(self, &text);
    const std::string said = text != nullptr ? Utf8(text) : "";
    ::SysFreeString(text);
    return said;
  };
  const struct {
    const char* objectName;
    const char* name;
  } cases[] = {
      {"first_name", "姓"},
      {"last_name", "名"},
      {"nick_name", "字"},
      {"Edit_wuli", "武力"},
      {"Edit_meili", "魅力"},
      {"zf_1", "突击"},
      {"zf_15", "攻城"},
      {"full_jn", "全满：技能"},
      {"full_zf", "全满：战法"},
      {"full_nl", "全满：能力"},
      {"Load_Button", "打开文件"},
      {"Save_Button", "保存"},
      {"Button_Priv", "前一个人物"},
      {"Button_Next", "后一个人物"},
      {"StringGrid", "人物"},
      {"jn_1", "猛将"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objectName);
    IAccessible* object = read(Control(c.objectName));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(name(object), c.name);
    object->Release();
  }
  // The status line reads as it says.
  IAccessible* status = read(Control("StatusBar"));
  EXPECT_NE(name(status), "");
  EXPECT_EQ(name(status), Utf8(WindowText(Control("StatusBar"))));
  status->Release();
  // A tactic's value is the level chosen.
  IAccessible* tactic = read(Control("zf_1"));
  BSTR level = nullptr;
  EXPECT_EQ(tactic->get_accValue(self, &level), S_OK);
  EXPECT_EQ(level != nullptr ? Utf8(level) : "", Utf8(WindowText(Control("zf_1"))));
  ::SysFreeString(level);
  tactic->Release();

  ::SetFocus(Control("jn_1"));
  IAccessible* skill = read(Control("jn_1"));
  VARIANT role{};
  skill->get_accRole(self, &role);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_CHECKBUTTON);
  const auto state = [&] {
    VARIANT value{};
    skill->get_accState(self, &value);
    return value.lVal;
  };
  const bool before = (state() & STATE_SYSTEM_CHECKED) != 0;
  EXPECT_NE(state() & STATE_SYSTEM_FOCUSED, 0);
  PressKey(*window_, VK_SPACE);
  EXPECT_EQ((state() & STATE_SYSTEM_CHECKED) != 0, !before);
  PressKey(*window_, VK_SPACE);
  EXPECT_EQ((state() & STATE_SYSTEM_CHECKED) != 0, before);
  skill->Release();
}

}  // namespace
// A scheme of black faces and white text, as Windows' high-contrast black gives them: the
// pictures show in the text colour, the About box's blue lines too, the red heading stays, and
// a chosen skill is filled in the highlight colour.
TEST_F(WinWindowTest, ChoicesPicturesAndCreditsShowInABlackScheme) {
  const int roles[] = {COLOR_BTNFACE,   COLOR_BTNTEXT,       COLOR_WINDOW,  COLOR_WINDOWTEXT,
                       COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT};
  const COLORREF black[] = {RGB(0, 0, 0),         RGB(255, 255, 255),    RGB(0, 0, 0),
                            RGB(255, 255, 255),   RGB(0x1A, 0xEB, 0xFF), RGB(0, 0, 0),
                            RGB(0x3F, 0xF2, 0x3F)};
  COLORREF usual[std::size(roles)];
  for (std::size_t i = 0; i < std::size(roles); ++i) usual[i] = ::GetSysColor(roles[i]);
  ::SetSysColors(static_cast<int>(std::size(roles)), roles, black);
  window_ = std::make_unique<TMainForm>(::GetModuleHandleW(nullptr), messages_,
                                        std::vector<fs::path>{ProgramFolder()});
  window_->Show(SW_SHOWNOACTIVATE);
  Pump();

  HICON picture =
      reinterpret_cast<HICON>(::SendMessageW(Control("Load_Button"), BM_GETIMAGE, 0, 0));
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(picture, &info));
  BITMAP bitmap{};
  ::GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), bitmap.bmWidth, -bitmap.bmHeight, 1, 32, BI_RGB};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bitmap.bmWidth * bitmap.bmHeight));
  HDC screen = ::GetDC(nullptr);
  ::GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(), &format,
              DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  int shown = 0;
  for (const std::uint32_t pixel : pixels) {
    if ((pixel >> 24) == 0) continue;
    ++shown;
    EXPECT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu);
  }
  EXPECT_GT(shown, 30);

  EXPECT_EQ(win::HighContrast::TextOnFace({0, 0, 255}), RGB(255, 255, 255));
  EXPECT_EQ(win::HighContrast::TextOnFace({255, 0, 0}), RGB(255, 0, 0));

  window_->SetSkillChosen(0, true);
  HWND skill = Control("jn_1");
  ::RedrawWindow(skill, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC dc = ::GetDC(skill);
  const COLORREF fill = ::GetPixel(dc, 3, 10);
  ::ReleaseDC(skill, dc);
  EXPECT_EQ(fill, RGB(0x1A, 0xEB, 0xFF));

  ::SetSysColors(static_cast<int>(std::size(roles)), roles, usual);
}

// The plain "|" between the menus: a separator to the menu bar, which the arrow keys pass over,
// drawn by the window with its caption.
TEST_F(WinWindowTest, ThePlainEntryOnTheMenuBarIsPassedOverAndStillShown) {
  HMENU bar = ::GetMenu(window_->hwnd());
  MENUITEMINFOW item{};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_FTYPE | MIIM_DATA;
  ASSERT_TRUE(::GetMenuItemInfoW(bar, 2, TRUE, &item));
  EXPECT_NE(item.fType & MFT_SEPARATOR, 0u);
  EXPECT_NE(item.fType & MFT_OWNERDRAW, 0u);
  RECT shown{};
  ASSERT_TRUE(::GetMenuItemRect(window_->hwnd(), bar, 2, &shown));
  EXPECT_GT(shown.right - shown.left, 2);
  // Both menus stay where they were, on either side of it.
  EXPECT_EQ(::GetMenuItemCount(bar), 4);
  EXPECT_NE(::GetSubMenu(bar, 1), nullptr);
  EXPECT_NE(::GetSubMenu(bar, 3), nullptr);
}

}  // namespace san8::test
