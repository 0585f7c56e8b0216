// The editor's Windows window, made for real under Wine with a display and worked through its
// controls' messages as a player works it.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AboutBox.h"
#include "AboutFormLayout.h"
#include "BinaryFile.h"
#include "CodeTables.h"
#include "Damage.h"
#include "DropFilter.h"
#include "FileError.h"
#include "FileFaults.h"
#include "FontMaker.h"
#include "LanguageSetting.h"
#include "MainFormLayout.h"
#include "MainWindow.h"
#include "MessageDisplay.h"
#include "OpenTexts.h"
#include "OtherFormLeft.h"
#include "PlayerFlows.h"
#include "ProgramArguments.h"
#include "ProgramTitle.h"
#include "RestoreDialog.h"
#include "RestoreTexts.h"
#include "ScopedLanguage.h"
#include "SessionBackups.h"
#include "SystemReason.h"
#include "TempFolder.h"
#include "UnsavedText.h"
#include "WideText.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;
using form::MainFormLayout;
using win::MainWindow;
using win::Utf8;
using win::Wide;

// What the window would have shown in message boxes.
class RecordingMessages : public win::MessageDisplay {
 public:
  void ShowError(HWND, const std::string& title, const std::string& text) override {
    errors.push_back(title + ": " + text);
  }
  void ShowNotice(HWND, const std::string& title, const std::string& text) override {
    notices.push_back(title + ": " + text);
  }
  UnsavedAnswer AskUnsaved(HWND, const std::string&, const std::string& name) override {
    asked.push_back(name);
    // The question as the box would put it now.
    questions.push_back(UnsavedQuestionText(name));
    return answer;
  }
  std::optional<std::size_t> ChooseBackup(HWND, HFONT, UINT,
                                          const std::vector<BackupEntry>& entries) override {
    offered = entries;
    return choose ? choose(entries) : std::nullopt;
  }
  bool ConfirmRestore(HWND, const std::string&, const BackupEntry& entry) override {
    confirmed.push_back(entry.path);
    return confirm;
  }
  CopyAnswer AskNewerRealFile(HWND, const std::string&, const fs::path& real,
                              const fs::path& copy) override {
    newerAsked.push_back({real, copy});
    return copyAnswer;
  }
  ReadOnlyAnswer AskReadOnly(HWND, const std::string& title, const fs::path& file) override {
    readOnlyAsked.push_back(title + ": " + PathText(file));
    return readOnlyAnswer;
  }
  bool OfferRestore(HWND, const std::string& title, const OpenProblem& problem,
                    std::size_t copies) override {
    restoreOffers.push_back(title + ": " + OpenTexts::RestoreOffer(problem, copies));
    return takeRestoreOffer;
  }
  std::vector<std::string> restoreOffers;
  bool takeRestoreOffer = false;
  UnsavedAnswer answer = UnsavedAnswer::Cancel;
  ReadOnlyAnswer readOnlyAnswer = ReadOnlyAnswer::Cancel;
  CopyAnswer copyAnswer = CopyAnswer::Cancel;
  std::vector<std::pair<fs::path, fs::path>> newerAsked;
  std::vector<std::string> readOnlyAsked;
  std::vector<std::string> asked;
  std::vector<std::string> questions;
  // Picks the backup to go back to; none when empty.
  std::function<std::optional<std::size_t>(const std::vector<BackupEntry>&)> choose;
  bool confirm = false;
  std::vector<BackupEntry> offered;
  std::vector<fs::path> confirmed;
  std::vector<std::string> errors;
  std::vector<std::string> notices;
};

fs::path ProgramFolder() {
  wchar_t name[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, name, MAX_PATH);
  return fs::path(name).parent_path();
}

// Lets the window paint and take what was posted to it.
void Pump() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

RECT InParent(HWND control) {
  RECT rect;
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::wstring WindowText(HWND window) {
  wchar_t text[512] = {};
  ::GetWindowTextW(window, text, 512);
  return text;
}

class WinWindowTest : public ::testing::Test {
 protected:
  WinWindowTest() {
    static const bool registered = [] {
      MainWindow::Register(::GetModuleHandleW(nullptr));
      return true;
    }();
    (void)registered;
    window_ = std::make_unique<MainWindow>(::GetModuleHandleW(nullptr), messages_,
                                           std::vector<fs::path>{ProgramFolder()});
    window_->Show(SW_SHOWNOACTIVATE);
    Pump();
  }
  ~WinWindowTest() override {
    window_.reset();
    Pump();
  }

  HWND Control(const std::string& name) const {
    HWND control = window_->Control(name);
    if (control == nullptr) ADD_FAILURE() << "no control named " << name;
    return control;
  }

  RecordingMessages messages_;
  std::unique_ptr<MainWindow> window_;
};

// Works the window by its controls' messages, as the mouse and the keyboard do.
class WinDriver : public WindowDriver {
 public:
  explicit WinDriver(MainWindow& window) : window_(window) {}

  void OpenByButton(const fs::path& file) override {
    window_.state().SetCandidatePaths({file});
    Click("Load_Button");
  }

  void DropFile(const fs::path& file) override {
    // What Explorer hands the window: a DROPFILES block with the wide names after it.
    const std::wstring name = file.wstring();
    const SIZE_T size = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
    name.copy(names, name.size());
    ::GlobalUnlock(memory);
    ::SendMessageW(window_.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    Pump();
  }

  void Click(const std::string& name) override {
    HWND control = window_.Control(name);
    ASSERT_NE(control, nullptr) << name;
    RECT rect;
    ::GetClientRect(control, &rect);
    const LPARAM middle = MAKELPARAM(rect.right / 2, rect.bottom / 2);
    ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ::SendMessageW(control, WM_LBUTTONUP, 0, middle);
    Pump();
  }

  void ClickRow(int row) override {
    HWND list = window_.Control("StringGrid");
    RECT item;
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    Pump();
  }

  void Type(const std::string& name, const std::string& utf8) override {
    HWND box = window_.Control(name);
    ASSERT_NE(box, nullptr) << name;
    ::SetFocus(box);
    ::SendMessageW(box, EM_SETSEL, 0, -1);
    ::SendMessageW(box, WM_CHAR, VK_BACK, 0);
    for (wchar_t unit : Wide(utf8)) ::SendMessageW(box, WM_CHAR, unit, 0);
    Pump();
  }

  void Choose(const std::string& name, int item) override {
    HWND list = window_.Control(name);
    ASSERT_NE(list, nullptr) << name;
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(list), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    Pump();
  }

  void WheelOver(const std::string& name, int notches) override {
    HWND list = window_.Control(name);
    ASSERT_NE(list, nullptr) << name;
    // The focus is elsewhere: on the character list.
    ::SetFocus(window_.Control("StringGrid"));
    RECT rect;
    ::GetWindowRect(list, &rect);
    ::SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA),
                   MAKELPARAM(rect.left + 5, rect.top + 5));
    Pump();
  }

  std::string Text(const std::string& name) override {
    return Utf8(WindowText(window_.Control(name)));
  }

  std::vector<std::string> Rows() override {
    HWND list = window_.Control("StringGrid");
    std::vector<std::string> rows;
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT r = 0; r < count; ++r) {
      wchar_t row[256] = {};
      ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(row));
      rows.push_back(Utf8(row));
    }
    return rows;
  }

  std::string Title() override { return Utf8(WindowText(window_.hwnd())); }

 private:
  MainWindow& window_;
};

TEST_F(WinWindowTest, EveryPlayerFlowSavesTheBytesTheEditorsRulesGive) {
  for (const Language language : kFlowLanguages) {
    const ScopedLanguage inLanguage(language);
    for (const PlayerFlow& flow : PlayerFlows()) {
      SCOPED_TRACE(FlowName(flow, language));
      TempFolder scratch;
      const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
      window_ = std::make_unique<MainWindow>(::GetModuleHandleW(nullptr), messages_,
                                             std::vector<fs::path>{ProgramFolder()});
      window_->Show(SW_SHOWNOACTIVATE);
      WinDriver driver(*window_);

      RunFlow(driver, flow, file);

      EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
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
    SetCurrentLanguage(Language::Traditional);
    window_->LanguageChanged();
    Pump();
  });

  EXPECT_EQ(seen, SeenAfterTheSwitch());
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  EXPECT_EQ(BinaryFile::Read(file), BytesAfterTheSwitch());
  EXPECT_EQ(Utf8(WindowText(window_->hwnd())), MainFormLayout::Title());
  EXPECT_EQ(::SendMessageW(Control("StringGrid"), LB_GETCURSEL, 0, 0), 1);
}

// Every text the window `top` and its controls show: captions, list items, the status line.
std::vector<std::string> ShownTexts(HWND top) {
  std::vector<std::string> texts = {Utf8(WindowText(top))};
  std::vector<HWND> controls;
  ::EnumChildWindows(
      top,
      [](HWND control, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(control);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  for (HWND control : controls) {
    texts.push_back(Utf8(WindowText(control)));
    wchar_t item[512] = {};
    wchar_t type[64] = {};
    ::GetClassNameW(control, type, 64);
    if (std::wstring(type) == WC_COMBOBOXW) {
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
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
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
    std::error_code ec;
    if (before_) {
      setting.Write(*before_);
    } else {
      fs::remove(setting.file(), ec);
    }
  }

 private:
  std::optional<Language> before_ = RememberedLanguage();
};

TEST_F(WinWindowTest, TheLanguageItemSwitchesEveryTextOfBothWindowsBothWays) {
  const ScopedLanguage simplified(Language::Simplified);
  const KeptLanguageSetting kept;
  TempFolder scratch;
  WinDriver driver(*window_);
  driver.OpenByButton(scratch.Write("svd_sys.sav", FlowFileBytes()));
  driver.ClickRow(1);
  for (const Language language : {Language::Traditional, Language::Simplified}) {
    ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("language1"), 0);
    Pump();
    ASSERT_EQ(CurrentLanguage(), language);
    std::vector<std::string> texts = ShownTexts(window_->hwnd());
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

  messages_.answer = UnsavedAnswer::Cancel;
  driver.Click("Button_Next");
  EXPECT_EQ(messages_.questions, std::vector<std::string>{"「關羽」的修改尚未儲存，要儲存嗎？"});
  EXPECT_EQ(driver.Text("Edit_wuli"), "77");
  EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
}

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

TEST_F(WinWindowTest, TabWalksTheControlsInTheDescriptionsOrder) {
  std::vector<std::string> walked;
  HWND first = Control(MainFormLayout::TabOrder().front());
  HWND at = first;
  do {
    for (const form::ControlEntry& described : MainFormLayout::Controls()) {
      if (window_->Control(described.objectName) == at) walked.push_back(described.objectName);
    }
    at = ::GetNextDlgTabItem(window_->hwnd(), at, FALSE);
  } while (at != nullptr && at != first && walked.size() < 100);
  // Disabled controls are passed over, as Tab passes them.
  std::vector<std::string> expected;
  for (const std::string& name : MainFormLayout::TabOrder()) {
    if (::IsWindowEnabled(Control(name))) expected.push_back(name);
  }
  EXPECT_EQ(walked, expected);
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

TEST_F(WinWindowTest, OnAScreenAtOneHundredAndFiftyPercentEverythingScales) {
  RECT suggested;
  ::GetWindowRect(window_->hwnd(), &suggested);
  ::SendMessageW(window_->hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
  RECT client;
  ::GetClientRect(window_->hwnd(), &client);
  EXPECT_EQ(client.right, MainFormLayout::kClientWidth * 3 / 2);
  for (const char* name : {"first_name", "GroupBox1", "jn_7", "Edit_meili", "StringGrid"}) {
    SCOPED_TRACE(name);
    const form::Rect want = MainFormLayout::InClientArea(name);
    const RECT at = InParent(Control(name));
    EXPECT_EQ(at.left, ::MulDiv(want.x, 3, 2));
    EXPECT_EQ(at.top, ::MulDiv(want.y, 3, 2));
    EXPECT_EQ(at.right - at.left, ::MulDiv(want.width, 3, 2));
  }
  auto font = reinterpret_cast<HFONT>(::SendMessageW(Control("Label5"), WM_GETFONT, 0, 0));
  LOGFONTW logical{};
  ::GetObjectW(font, sizeof(logical), &logical);
  EXPECT_EQ(logical.lfHeight, -18);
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
}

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
    window_ = std::make_unique<MainWindow>(::GetModuleHandleW(nullptr), messages_,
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

std::string StatusOf(HWND bar) {
  wchar_t status[256] = {};
  ::SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
  return Utf8(status);
}

TEST_F(WinWindowTest, AReadOnlyFileNamedIsAskedAboutAndTheAnswerIsDone) {
  for (const ReadOnlyAnswer answer :
       {ReadOnlyAnswer::MakeWritable, ReadOnlyAnswer::ReadOnly, ReadOnlyAnswer::Cancel}) {
    SCOPED_TRACE(static_cast<int>(answer));
    TempFolder scratch;
    const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    window_ = std::make_unique<MainWindow>(::GetModuleHandleW(nullptr), messages_,
                                           std::vector<fs::path>{ProgramFolder()});
    messages_.readOnlyAsked.clear();
    messages_.readOnlyAnswer = answer;

    window_->OpenFile(file);

    EXPECT_EQ(messages_.readOnlyAsked,
              std::vector<std::string>{"win_window_tests: " + PathText(file)});
    EXPECT_TRUE(messages_.notices.empty());
    const bool readOnly = (::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY) != 0;
    const std::string status = StatusOf(Control("StatusBar"));
    switch (answer) {
      case ReadOnlyAnswer::MakeWritable:
        EXPECT_FALSE(readOnly);
        EXPECT_EQ(status, "当前打开文件：svd_sys.sav  (1/3)");
        EXPECT_TRUE(::IsWindowEnabled(Control("Save_Button")));
        break;
      case ReadOnlyAnswer::ReadOnly: {
        EXPECT_TRUE(readOnly);
        EXPECT_EQ(status, "当前打开文件：svd_sys.sav  (1/3)" + OpenTexts::ReadOnlyStatus(false));
        EXPECT_FALSE(::IsWindowEnabled(Control("Save_Button")));
        EXPECT_NE(::GetMenuState(::GetMenu(window_->hwnd()), window_->MenuCommand("menu_save"),
                                 MF_BYCOMMAND) &
                      MF_GRAYED,
                  0u);
        WinDriver driver(*window_);
        EXPECT_EQ(driver.Text("first_name"), "刘");
        driver.Type("Edit_wuli", "100");
        EXPECT_EQ(Utf8(WindowText(window_->hwnd())), MainFormLayout::Title());
        driver.Click("Button_Next");
        EXPECT_EQ(driver.Text("first_name"), "关");
        EXPECT_TRUE(messages_.asked.empty());
        break;
      }
      case ReadOnlyAnswer::Cancel:
        // The player changed his mind: nothing opens and nothing is said.
        EXPECT_TRUE(readOnly);
        EXPECT_EQ(status, "");
        break;
    }
    EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
    window_.reset();
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(WinWindowTest, AFileNamedThatDoesNotOpenIsToldWithTheProgramsTitle) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  // A file open before: nothing of it stays usable after the failed open.
  WinDriver driver(*window_);
  driver.OpenByButton(scratch.Write("before.sav", FlowFileBytes()));
  ASSERT_EQ(driver.Text("first_name"), "刘");
  // The game holding its file without sharing it.
  const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  window_->OpenFile(file);
  ::CloseHandle(held);
  ASSERT_EQ(messages_.notices.size(), 1u);
  EXPECT_EQ(messages_.notices[0].rfind("win_window_tests: ", 0), 0u) << messages_.notices[0];
  EXPECT_NE(messages_.notices[0].find("可能是游戏正在运行，请先退出游戏"), std::string::npos)
      << messages_.notices[0];
  EXPECT_TRUE(messages_.errors.empty());
  EXPECT_EQ(StatusOf(Control("StatusBar")), "错误：无法打开文件 svd_sys.sav");
  EXPECT_EQ(::SendMessageW(Control("StringGrid"), LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(driver.Text("first_name"), "");
  EXPECT_EQ(driver.Text("Edit_wuli"), "");
  EXPECT_FALSE(::IsWindowEnabled(Control("Save_Button")));
  EXPECT_FALSE(::IsWindowEnabled(Control("StringGrid")));
}

TEST_F(WinWindowTest, AFailedSaveIsShownWithTheProgramsTitle) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  WinDriver driver(*window_);
  driver.OpenByButton(file);
  driver.Type("Edit_wuli", "x");
  driver.Click("Save_Button");
  ASSERT_EQ(messages_.errors.size(), 1u);
  EXPECT_EQ(messages_.errors[0].rfind("win_window_tests: ", 0), 0u) << messages_.errors[0];
  EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
}

// The game opens its file as it likes while the window has it open and idle (for reading
// sharing only reading, or for itself alone, or puts a new file in its place): the window holds
// no handle between its actions, so each succeeds. The next save writes, or, while the game
// still holds the file for itself or after it was replaced, says the true reason.
TEST_F(WinWindowTest, WhileTheWindowIsIdleTheGameMayOpenHoldAndReplaceItsFile) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  WinDriver driver(*window_);
  driver.OpenByButton(file);
  ASSERT_TRUE(messages_.errors.empty()) << messages_.errors.front();

  struct Opening {
    const char* how;
    DWORD access;
    DWORD share;
  };
  for (const Opening& o : {Opening{"reading, sharing only reading", GENERIC_READ, FILE_SHARE_READ},
                           Opening{"alone", GENERIC_READ | GENERIC_WRITE, 0}}) {
    const HANDLE game = ::CreateFileW(file.c_str(), o.access, o.share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(game, INVALID_HANDLE_VALUE) << o.how << ": error " << ::GetLastError();
    ::CloseHandle(game);
  }
  driver.Type("Edit_wuli", "77");
  driver.Click("Save_Button");
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  const std::vector<std::uint8_t> saved = BinaryFile::Read(file);
  EXPECT_NE(saved, FlowFileBytes());

  // Held by the game for itself all through the save: waited for, then refused with the
  // system's reason, and nothing written.
  {
    test::FileFaults shortWait;
    const HANDLE game = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE) << ::GetLastError();
    driver.Type("Edit_wuli", "78");
    driver.Click("Save_Button");
    ::CloseHandle(game);
    ASSERT_EQ(messages_.errors.size(), 1u);
    EXPECT_NE(messages_.errors[0].find(WindowsReason(ERROR_SHARING_VIOLATION)), std::string::npos)
        << messages_.errors[0];
    EXPECT_EQ(BinaryFile::Read(file), saved);
  }

  // Replaced the way careful programs save, moved over it while the window is idle.
  const fs::path fresh = scratch.Write("svd_sys.new", FlowFileBytes());
  ASSERT_TRUE(::MoveFileExW(fresh.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING))
      << ::GetLastError();
  driver.Type("Edit_wuli", "79");
  driver.Click("Save_Button");
  ASSERT_EQ(messages_.errors.size(), 2u);
  EXPECT_NE(messages_.errors[1].find("在打开之后已被删除、移走或替换"), std::string::npos)
      << messages_.errors[1];
  EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
}

// The index of the .bak among the backups offered, the oldest state.
std::optional<std::size_t> TheBak(const std::vector<BackupEntry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].oldest) return i;
  }
  ADD_FAILURE() << "no .bak offered";
  return std::nullopt;
}

std::size_t FilesIn(const fs::path& folder) {
  std::size_t count = 0;
  if (fs::is_directory(folder)) {
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  }
  return count;
}

// Makes `window` anew over `file`, opens it by the button and saves 武力 100 once, so the file
// has its backups; gives what 武力 showed before.
std::string OpenAndSaveOnce(std::unique_ptr<MainWindow>& window, RecordingMessages& messages,
                            const fs::path& file) {
  window = std::make_unique<MainWindow>(::GetModuleHandleW(nullptr), messages,
                                        std::vector<fs::path>{ProgramFolder()});
  WinDriver driver(*window);
  driver.OpenByButton(file);
  const std::string before = driver.Text("Edit_wuli");
  driver.Type("Edit_wuli", "100");
  driver.Click("Save_Button");
  messages.offered.clear();
  messages.confirmed.clear();
  return before;
}

TEST_F(WinWindowTest, TheRestoreCommandPutsTheChosenBackupBackOnlyWhenConfirmed) {
  struct Case {
    const char* name;
    bool choose;
    bool confirm;
    bool restored;
  };
  for (const Case c : {Case{"chosen and confirmed", true, true, true},
                       Case{"chosen, then 取消", true, false, false},
                       Case{"the dialog cancelled", false, true, false}}) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
    const std::string before = OpenAndSaveOnce(window_, messages_, file);
    WinDriver driver(*window_);
    ASSERT_NE(before, "100");
    const std::vector<std::uint8_t> saved = BinaryFile::Read(file);
    ASSERT_NE(saved, FlowFileBytes());
    const std::size_t copies = FilesIn(SessionBackups::Folder(file));
    messages_.choose = c.choose ? TheBak : nullptr;
    messages_.confirm = c.confirm;

    ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("restore1"), 0);
    Pump();

    EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
    messages_.errors.clear();
    EXPECT_FALSE(messages_.offered.empty());
    EXPECT_EQ(messages_.confirmed.size(), c.choose ? 1u : 0u);
    EXPECT_EQ(BinaryFile::Read(file), c.restored ? FlowFileBytes() : saved);
    // A restore first keeps the file as it was, so it can be undone; otherwise nothing is
    // written.
    EXPECT_EQ(FilesIn(SessionBackups::Folder(file)), copies + (c.restored ? 1 : 0));
    // The file is shown again as it is now.
    EXPECT_EQ(driver.Text("Edit_wuli"), c.restored ? before : "100");
  }
}

// The file cut short or grown while it is open (a crash, a full disk): its backups are offered
// all the same, and the chosen one brings it back, length and all.
TEST_F(WinWindowTest, TheRestoreCommandBringsBackADamagedFile) {
  for (const std::size_t length : {std::size_t{5000}, FlowFileBytes().size() + 100}) {
    SCOPED_TRACE(length);
    TempFolder scratch;
    const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
    OpenAndSaveOnce(window_, messages_, file);
    const std::vector<std::uint8_t> damaged = Damage{"", length}.On(file, BinaryFile::Read(file));
    messages_.choose = TheBak;
    messages_.confirm = true;

    ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("restore1"), 0);
    Pump();

    EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
    messages_.errors.clear();
    ASSERT_EQ(messages_.offered.size(), 2u);
    for (const BackupEntry& entry : messages_.offered) EXPECT_EQ(entry.refusal, "");
    EXPECT_EQ(BackupCatalog::FileDamaged(messages_.offered[0]), length < FlowFileBytes().size());
    EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
    // The damaged state was kept first.
    EXPECT_EQ(BinaryFile::Read(SessionBackups::Copies(file).back()), damaged);
  }
}

// Named by the player (a drop, the command line), a damaged file offers its backups at once;
// taken, it is brought back and opened.
TEST_F(WinWindowTest, ADamagedFileNamedByThePlayerOffersItsBackups) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  const std::string before = OpenAndSaveOnce(window_, messages_, file);
  const std::vector<std::uint8_t> damaged = Damage{"", 5000}.On(file, BinaryFile::Read(file));
  messages_.offered.clear();
  messages_.choose = TheBak;
  messages_.confirm = true;
  messages_.takeRestoreOffer = true;

  window_->OpenFile(file);
  Pump();

  ASSERT_EQ(messages_.restoreOffers.size(), 1u);
  EXPECT_NE(messages_.restoreOffers[0].find("5000"), std::string::npos)
      << messages_.restoreOffers[0];
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  EXPECT_TRUE(messages_.notices.empty()) << messages_.notices.front();
  EXPECT_EQ(messages_.offered.size(), 2u);
  EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
  EXPECT_EQ(BinaryFile::Read(SessionBackups::Copies(file).back()), damaged);
  // Opened: the first character as the .bak has it.
  EXPECT_EQ(WinDriver(*window_).Text("Edit_wuli"), before);
}

TEST_F(WinWindowTest, TheRestoreMenuItemWaitsForAnOpenFile) {
  HMENU menu = ::GetMenu(window_->hwnd());
  const UINT restore = window_->MenuCommand("restore1");
  ASSERT_NE(restore, 0u);
  EXPECT_EQ(::GetMenuState(menu, restore, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  TempFolder scratch;
  WinDriver driver(*window_);
  driver.OpenByButton(scratch.Write("svd_sys.sav", FlowFileBytes()));
  EXPECT_EQ(::GetMenuState(menu, restore, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// The message box that process `id` shows, once it shows.
HWND MessageBoxOf(DWORD id) {
  struct Search {
    DWORD id;
    HWND found;
  } search{id, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        wchar_t type[16] = {};
        ::GetClassNameW(window, type, 16);
        if (owner != search.id || std::wstring(type) != L"#32770" || !::IsWindowVisible(window)) {
          return TRUE;
        }
        search.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST(WinProgramArguments, TellTheLanguageOfTheRunOrRefuseIt) {
  using Action = win::ProgramArguments::Action;
  const struct {
    std::vector<std::wstring> arguments;
    Action action;
    std::optional<Language> language;
    std::optional<fs::path> file;
    const char* error;
  } cases[] = {
      {{}, Action::kOpenWindow, std::nullopt, std::nullopt, ""},
      {{L"--language", L"zh_TW", L"a.sav"},
       Action::kOpenWindow,
       Language::Traditional,
       "a.sav",
       ""},
      {{L"a.sav", L"--language=zh-cn"}, Action::kOpenWindow, Language::Simplified, "a.sav", ""},
      {{L"--language", L"en"}, Action::kRefuse, std::nullopt, std::nullopt, "不认识的语言“en”"},
      {{L"--language"}, Action::kRefuse, std::nullopt, std::nullopt, "--language 后面缺少语言"},
      {{L"--", L"--language"}, Action::kOpenWindow, std::nullopt, "--language", ""},
  };
  for (const auto& c : cases) {
    const win::ProgramArguments parsed(c.arguments);
    EXPECT_EQ(parsed.action(), c.action);
    EXPECT_EQ(parsed.language(), c.language);
    EXPECT_EQ(parsed.file(), c.file);
    EXPECT_NE(parsed.ErrorText().find(c.error), std::string::npos) << parsed.ErrorText();
  }
}

TEST(WinProgramWithoutConsole, ItsAnswersShowInAMessageBox) {
  // Started as Explorer, a shortcut or a file association starts it: no console to attach to,
  // no output sent anywhere.
  EXPECT_EQ(win::PlaceOfAnswer(true, true), win::AnswerPlace::kRedirected);
  EXPECT_EQ(win::PlaceOfAnswer(false, true), win::AnswerPlace::kConsole);
  EXPECT_EQ(win::PlaceOfAnswer(false, false), win::AnswerPlace::kMessageBox);

  struct Case {
    const wchar_t* arguments;
    const char* words;
    DWORD status;
  };
  for (const Case c : {Case{L"--help", "显示这段说明后退出", 0}, Case{L"--version", "码表", 0},
                       Case{L"--frobnicate a.sav", "未知的选项：--frobnicate", 1}}) {
    SCOPED_TRACE(Utf8(c.arguments));
    std::wstring line =
        L"\"" + (ProgramFolder() / L"san8editor.exe").wstring() + L"\" " + c.arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                                 nullptr, nullptr, &startup, &process));
    ::WaitForInputIdle(process.hProcess, 30'000);
    HWND box = nullptr;
    // Until the box shows, or the program ends without one.
    while ((box = MessageBoxOf(process.dwProcessId)) == nullptr &&
           ::WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
    }
    if (box != nullptr) {
      wchar_t text[4096] = {};
      ::GetDlgItemTextW(box, 0xFFFF, text, 4096);
      EXPECT_NE(Utf8(text).find(c.words), std::string::npos) << Utf8(text);
      EXPECT_EQ(Utf8(WindowText(box)), ProgramTitle("san8editor.exe"));
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    } else {
      ADD_FAILURE() << "no message box";
    }
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 30'000), WAIT_OBJECT_0);
    DWORD status = 255;
    ::GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, c.status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
}

// Works the real dialog from a timer that fires inside its own loop.
class DialogSteps {
 public:
  explicit DialogSteps(std::function<void(HWND)> step) : step_(std::move(step)) {
    current_ = this;
    timer_ = ::SetTimer(nullptr, 0, 10, &DialogSteps::Tick);
  }
  ~DialogSteps() {
    ::KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  bool ran() const { return ran_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current_ == nullptr || current_->ran_) return;
    HWND dialog = ::FindWindowW(win::RestoreDialog::kClassName, nullptr);
    if (dialog == nullptr || !::IsWindowVisible(dialog)) return;
    current_->ran_ = true;
    current_->step_(dialog);
  }
  static inline DialogSteps* current_ = nullptr;
  std::function<void(HWND)> step_;
  UINT_PTR timer_ = 0;
  bool ran_ = false;
};

int SelectedRow(HWND list) {
  return static_cast<int>(
      ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void SelectRow(HWND list, int row) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
}

std::string CellText(HWND list, int row, int column) {
  wchar_t text[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return Utf8(text);
}

TEST_F(WinWindowTest, TheRestoreDialogOffersOnlyWhatCanBeRestored) {
  BackupEntry refused;
  refused.path = "refused.bak";
  refused.refusal = "只有 10 字节，不是完整的存档";
  // Of a whole file, with its characters.
  BackupEntry newer;
  newer.path = "newer.bak";
  newer.fileSize = newer.size = 18968;
  newer.characters = 3;
  newer.differing = {"刘备"};
  BackupEntry oldest;
  oldest.path = "svd_sys.sav.bak";
  oldest.oldest = true;
  const std::vector<BackupEntry> entries{refused, newer, oldest};
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(Control("Label5"), WM_GETFONT, 0, 0));

  {
    DialogSteps steps([&](HWND dialog) {
      EXPECT_EQ(Utf8(WindowText(dialog)), "恢复备份");
      HWND list = ::GetDlgItem(dialog, win::RestoreDialog::kListId);
      ASSERT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
      EXPECT_EQ(CellText(list, 0, 1), BackupCatalog::DifferenceText(refused));
      EXPECT_EQ(CellText(list, 1, 1), "1 人不同：刘备");
      EXPECT_EQ(CellText(list, 2, 0), RestoreTexts::When(oldest));
      EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)), font);
      // The newest that can be restored comes selected; the refused one cannot be.
      EXPECT_EQ(SelectedRow(list), 1);
      SelectRow(list, 0);
      EXPECT_EQ(SelectedRow(list), 1);
      SelectRow(list, 2);
      EXPECT_EQ(SelectedRow(list), 2);
      ::SendMessageW(::GetDlgItem(dialog, win::RestoreDialog::kRestoreId), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(win::RestoreDialog::Choose(window_->hwnd(), font, 96, entries),
              std::optional<std::size_t>(2));
    EXPECT_TRUE(steps.ran());
  }
  {
    // Esc chooses none.
    DialogSteps steps([](HWND dialog) {
      HWND list = ::GetDlgItem(dialog, win::RestoreDialog::kListId);
      ::PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(win::RestoreDialog::Choose(window_->hwnd(), font, 96, entries), std::nullopt);
    EXPECT_TRUE(steps.ran());
  }
  {
    // Only a refused one: nothing to choose, 恢复 greyed.
    DialogSteps steps([](HWND dialog) {
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, win::RestoreDialog::kRestoreId)));
      HWND list = ::GetDlgItem(dialog, win::RestoreDialog::kListId);
      EXPECT_EQ(SelectedRow(list), -1);
      ::SendMessageW(dialog, WM_COMMAND, win::RestoreDialog::kRestoreId, 0);
      ::SendMessageW(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(win::RestoreDialog::Choose(window_->hwnd(), font, 96, {refused}), std::nullopt);
    EXPECT_TRUE(steps.ran());
  }
  {
    DialogSteps steps([](HWND dialog) {
      EXPECT_EQ(Utf8(WindowText(::GetDlgItem(dialog, win::RestoreDialog::kNoneId))),
                "这个存档还没有备份。");
      ::SendMessageW(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(win::RestoreDialog::Choose(window_->hwnd(), font, 96, {}), std::nullopt);
    EXPECT_TRUE(steps.ran());
  }
  // The window is usable again.
  EXPECT_TRUE(::IsWindowEnabled(window_->hwnd()));
}

}  // namespace
}  // namespace san8::test
