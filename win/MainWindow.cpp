/*
 * Puts up the program's main window from the tables in MainFormLayout, turns its messages into
 * calls on an EditorState, and serves that state in return as the panel, list, status line and
 * dialogs it works through. Commands from menu and controls meet in Run, and edits of the panel
 * end in PanelEdited; both run inside Guarded, which turns an exception into an error message.
 * Menu ids are handed out in layout order, and relabelling counts them again in the same way.
 * Place needs the fonts and controls made before it, and runs again when the DPI or the language
 * changes.
 */
#include "MainWindow.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <functional>

#include "AboutBox.h"
#include "CharacterFileAccess.h"
#include "CharacterText.h"
#include "CodeTables.h"
#include "Dpi.h"
#include "DropFilter.h"
#include "ErrorText.h"
#include "FileError.h"
#include "FlatButton.h"
#include "FontChoice.h"
#include "FontMaker.h"
#include "FullWidthDigits.h"
#include "Language.h"
#include "LanguageSetting.h"
#include "MainFormLayout.h"
#include "MessageDisplay.h"
#include "OpenTexts.h"
#include "ProgramTitle.h"
#include "Texts.h"
#include "UnsavedText.h"
#include "WideText.h"
#include "XpmPicture.h"

namespace {
#include "open.xpm"
#include "save.xpm"
}  // namespace

namespace san8::win {

namespace {

using form::Command;
using form::ControlKind;
using form::MainFormLayout;

// Controls count up from 1000 and menu items from 100. OnCommand tells the two apart by the
// sender's handle, not by the number.
constexpr int kFirstControlId = 1000;
constexpr int kFirstMenuId = 100;
// Setting a timer again under the same id restarts it, so a second refusal gives the balloon its
// full time once more.
constexpr UINT_PTR kBalloonTimer = 1;
// How long the balloon that tells why a character was refused stays.
constexpr UINT kBalloonMilliseconds = 6000;
// Not WS_CLIPCHILDREN: the group boxes leave their inside for the window to paint.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// WS_EX_ACCEPTFILES is what brings WM_DROPFILES. Centre and ApplyDpi work out the frame from these
// same two style values, so a change here carries over to the window's size.
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;

// 32768 characters hold the longest path Windows handles, so the buffer need not grow. When the
// call fails the length is 0 and the path is empty.
std::filesystem::path ProgramFile() {
  std::wstring exe(32768, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
  exe.resize(length);
  return exe;
}

// The title of the message boxes, made from the program's own path; the window's caption comes
// from MainFormLayout::Title instead.
std::string Title() { return ProgramTitle(ProgramFile()); }

// The tables come in through the two .xpm includes above. Another name gives nullptr, and Place
// then sets no picture on the button.
const char* const* PictureXpm(const std::string& name) {
  if (name == "open") return open_xpm;
  if (name == "save") return save_xpm;
  return nullptr;
}

// The first line of the text on the clipboard: what a paste puts into a one-line box.
std::wstring ClipboardLine(HWND box) {
  // Stays empty when the clipboard cannot be opened or holds no text. The data belongs to the
  // clipboard, so it is copied while locked and before the clipboard is closed.
  std::wstring text;
  if (::OpenClipboard(box)) {
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
      if (const auto* locked = static_cast<const wchar_t*>(::GlobalLock(data))) {
        text = locked;
        ::GlobalUnlock(data);
      }
    }
    ::CloseClipboard();
  }
  // "Ab\r\nCd" gives "Ab". Without a line break find_first_of returns npos, and substr keeps the
  // whole text.
  return text.substr(0, text.find_first_of(L"\r\n"));
}

// A full-width digit or sign as its ASCII form, other characters as they are.
std::wstring WithAsciiDigits(std::wstring text) {
  // One unit is replaced by one unit, so the length stays the same; FoldAbilityBox needs that to
  // put the cursor back.
  for (wchar_t& unit : text) unit = static_cast<wchar_t>(FullWidthDigits::ToAscii(unit));
  return text;
}

// Where the file-open dialog starts the first time: drive C, where the game is installed.
std::wstring DialogStartFolder() {
  // An empty result makes ChooseFile pass no folder at all, which leaves the choice to the dialog.
  const std::filesystem::path drive = GameDriveFolder();
  return drive.empty() ? std::wstring() : drive.wstring();
}

}  // namespace

// Has to run before a MainWindow is made: the constructor creates the window and its FlatButton
// children by class name.
void MainWindow::Register(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  // ICC_BAR_CLASSES brings the status bar and the tool tips that BuildControls makes.
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES;
  ::InitCommonControlsEx(&controls);
  FlatButton::Register(instance);
  AboutBox::Register(instance);
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  type.lpfnWndProc = Proc;
  type.hInstance = instance;
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // A brush of the system's, which is not ours to delete. It also paints the strip that stands for
  // the tool bar.
  type.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  type.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
  // LoadIconW gives only the standard size, so the caption's icon is loaded separately in the
  // system's small size.
  type.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON),
                                                 ::GetSystemMetrics(SM_CYSMICON), 0));
  type.lpszClassName = kClassName;
  ::RegisterClassExW(&type);
}

// The steps depend on each other: the fonts need dpi_, Place needs the fonts and the controls, and
// Centre needs the menu that takes its share of the frame. EditorState gets this window twice, for
// both of its roles, and so comes after the controls it will work on.
MainWindow::MainWindow(HINSTANCE instance, MessageDisplay& display,
                       std::optional<std::vector<std::filesystem::path>> tableFolders)
    : instance_(instance), display_(display), tableFolders_(std::move(tableFolders)) {
  // A first limit for each of the three name boxes; BuildControls replaces it with the one the
  // layout gives for the box.
  for (int i = 0; i < 3; ++i) nameLimits_.push_back(EditLimit::NameBox(record::kMaxNameBytes));
  // Made without a size and not yet visible: Centre sizes it once the DPI is known, and Show
  // brings it up. The last argument carries `this` to WM_NCCREATE in Proc.
  window_ = ::CreateWindowExW(kExStyle, kClassName, Wide(MainFormLayout::Title()).c_str(), kStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
  dpi_ = Dpi::ForWindow(window_);
  DropFilter::AllowFromExplorer(window_);
  BuildMenu();
  MakeFonts();
  BuildControls();
  SetTabOrder();
  Place();
  Centre();
  about_ = std::make_unique<AboutBox>(instance, window_);
  state_ = std::make_unique<EditorState>(*this, *this);
  // An empty list of folders still counts as given and is passed on; only when there is no list at
  // all does the default call run.
  if (tableFolders_) {
    OpenCodeTables(*tableFolders_);
  } else {
    OpenCodeTables();
  }
}

MainWindow::~MainWindow() {
  // The About box was made with this window as its owner, so it goes while the window still
  // exists.
  about_.reset();
  // Already null when WM_DESTROY has run. Otherwise the pointer in the window is cleared first, so
  // that the messages of its destruction go to DefWindowProcW and not into an object being taken
  // apart.
  if (window_ != nullptr) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
  // Fonts and pictures go last, when no control is left that could draw with them.
  for (auto& [role, font] : fonts_) ::DeleteObject(font);
  for (HICON picture : pictures_) ::DestroyIcon(picture);
}

// Making the window -----------------------------------------------------------------------------

void MainWindow::BuildMenu() {
  // Once SetMenu has attached it, the menu belongs to the window and is destroyed with it, popups
  // included, so the destructor leaves it alone.
  menu_ = ::CreateMenu();
  std::map<std::string, HMENU> menus;
  int next = kFirstMenuId;
  for (const form::MenuEntry& item : MainFormLayout::Menu()) {
    const std::wstring caption = Wide(item.caption);
    using Kind = form::MenuEntry::Kind;
    switch (item.kind) {
      case Kind::Menu: {
        HMENU popup = ::CreatePopupMenu();
        // Items find their popup under this name, so a Menu entry must stand before the entries
        // inside it; otherwise menus[item.menu] would give them a null menu.
        menus[item.objectName] = popup;
        ::AppendMenuW(menu_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                      caption.c_str());
        break;
      }
      case Kind::Item:
      case Kind::BarItem: {
        // Popups and separators use up no number: for Menu, Item, Separator, Item the two items
        // get 100 and 101. ShowTexts repeats this count and must skip the same kinds.
        const int id = next++;
        // The entry's address is kept, so the layout's list must stay in place as long as
        // menuItems_ points into it. ShowTexts puts in the current addresses after a change of
        // language.
        menuItems_[id] = &item;
        HMENU into = item.kind == Kind::BarItem ? menu_ : menus[item.menu];
        ::AppendMenuW(into, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED),
                      static_cast<UINT_PTR>(id), caption.c_str());
        break;
      }
      case Kind::Separator:
        ::AppendMenuW(menus[item.menu], MF_SEPARATOR, 0, nullptr);
        break;
    }
  }
  ::SetMenu(window_, menu_);
}

// Goes through the layout once. For each entry the first switch picks the window class and the
// styles, and the second files the handle under its index, where the panel's methods find it. The
// windows are made with no size and no font; Place gives them both.
void MainWindow::BuildControls() {
  int id = kFirstControlId;
  for (const form::ControlEntry& described : MainFormLayout::Controls()) {
    const std::wstring caption = Wide(described.caption);
    const wchar_t* type = nullptr;
    // A group box and the controls in it are siblings that overlap; WS_CLIPSIBLINGS keeps one from
    // painting over another.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (described.kind) {
      case ControlKind::Label:
      case ControlKind::CreditLabel:
        type = WC_STATICW;
        // SS_NOPREFIX shows an & in the text as it is, instead of underlining the letter after it.
        style |= SS_LEFT | SS_NOPREFIX;
        break;
      case ControlKind::NameEdit:
      case ControlKind::AbilityEdit:
        type = WC_EDITW;
        // Without ES_AUTOHSCROLL a box takes no more than fits its width, and the limits set below
        // would not be what counts.
        style |= ES_AUTOHSCROLL;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
      case ControlKind::GroupBox:
        type = WC_BUTTONW;
        style |= BS_GROUPBOX;
        break;
      // Skips id++ as well, so a tool bar uses up no id and has no entry in controls_; Control()
      // gives nullptr for it.
      case ControlKind::ToolBar:
        // The tool bar is the strip its buttons stand on; the window's face is its face.
        continue;
      case ControlKind::StatusBar:
        type = STATUSCLASSNAMEW;
        // Left to itself a status bar docks to the bottom edge and picks its own height. These
        // styles leave both to Place.
        style |= CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
        break;
      case ControlKind::PictureButton:
      case ControlKind::TextButton:
      case ControlKind::SkillButton:
        type = FlatButton::kClassName;
        break;
      case ControlKind::FillButton:
        type = WC_BUTTONW;
        style |= BS_PUSHBUTTON;
        break;
      case ControlKind::TacticList:
        type = WC_COMBOBOXW;
        // A drop-down list has no field to type in, so its value is one of the items or nothing.
        style |= CBS_DROPDOWNLIST | WS_VSCROLL;
        break;
      case ControlKind::StringGrid:
        type = WC_LISTBOXW;
        // LBS_NOTIFY sends the LBN_SELCHANGE that OnCommand waits for. LBS_NOINTEGRALHEIGHT keeps
        // the height Place gives, instead of cutting it to whole rows.
        style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER;
        break;
    }
    // For a child window the menu argument carries the id, which comes back in the low word of
    // WM_COMMAND.
    HWND control =
        ::CreateWindowExW(exStyle, type, caption.c_str(), style, 0, 0, 0, 0, window_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    if (!described.enabled) ::EnableWindow(control, FALSE);
    controls_.push_back({&described, control, id++});
    switch (described.kind) {
      case ControlKind::NameEdit:
        // The layout's index is the place in the array: 0 surname, 1 given name, 2 courtesy name,
        // as SetPanelNames fills them. It is used unchecked, so the layout must keep to that
        // range.
        names_[static_cast<std::size_t>(described.index)] = control;
        nameLimits_[static_cast<std::size_t>(described.index)] =
            EditLimit::NameBox(static_cast<std::size_t>(described.maxBytes));
        ::SetWindowSubclass(control, NameBoxProc, 1, reinterpret_cast<DWORD_PTR>(this));
        break;
      case ControlKind::AbilityEdit:
        // The limit binds typing and EM_REPLACESEL, but not SetWindowTextW, through which ShowText
        // and the fill button write.
        abilities_[static_cast<std::size_t>(described.index)] = control;
        ::SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(described.maxCharacters), 0);
        ::SetWindowSubclass(control, AbilityBoxProc, 1, reinterpret_cast<DWORD_PTR>(this));
        break;
      case ControlKind::SkillButton:
        skills_[static_cast<std::size_t>(described.index)] = control;
        break;
      case ControlKind::TacticList:
        // The items go in unsorted, so a level and its index in the list are the same number;
        // ShowText, CollectValues and FillTactics rely on that. The list starts with nothing
        // chosen.
        tactics_[static_cast<std::size_t>(described.index)] = control;
        for (const std::string& item : described.items) {
          ::SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        }
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        ::SetWindowSubclass(control, TacticListProc, 1, reinterpret_cast<DWORD_PTR>(this));
        break;
      case ControlKind::StringGrid:
        // One empty row stands for an empty list, here as in SetListRows, so there is a row 0 to
        // select.
        grid_ = control;
        ::SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
        ::SendMessageW(control, LB_SETCURSEL, 0, 0);
        break;
      case ControlKind::StatusBar: {
        status_ = control;
        // One part, the whole width.
        int parts[] = {-1};
        ::SendMessageW(control, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(parts));
        break;
      }
      default:
        break;
    }
  }

  // The status line's tool tip, and the balloon that tells why a name box refused a character.
  statusTip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, window_,
                                 nullptr, instance_, nullptr);
  TOOLINFOW tip{};
  tip.cbSize = sizeof(tip);
  // TTF_IDISHWND makes uId a window's handle, and TTF_SUBCLASS lets the tool tip watch that
  // window's mouse messages itself; otherwise they would have to be relayed to it.
  tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tip.hwnd = window_;
  tip.uId = reinterpret_cast<UINT_PTR>(status_);
  // The tool is there from the start, with no text, so SetStatusToolTip only has to change it.
  tip.lpszText = const_cast<wchar_t*>(L"");
  ::SendMessageW(statusTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
  ::SendMessageW(statusTip_, TTM_ACTIVATE, FALSE, 0);

  balloon_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON, 0, 0, 0, 0,
                               window_, nullptr, instance_, nullptr);
  TOOLINFOW balloon{};
  balloon.cbSize = sizeof(balloon);
  // A tracking tool tip shows and hides only on TTM_TRACKACTIVATE, and TTF_ABSOLUTE puts it
  // exactly at the point given, not beside it.
  balloon.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  balloon.hwnd = window_;
  // A plain number, as TTF_IDISHWND is not set. ShowBalloon and HideBalloon reach this tool only
  // by giving the same window and the same 1.
  balloon.uId = 1;
  balloon.lpszText = const_cast<wchar_t*>(L"");
  ::SendMessageW(balloon_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&balloon));
}

void MainWindow::SetTabOrder() {
  // Tab walks the controls in the order of the windows; only these stop it.
  HWND previous = HWND_TOP;
  // Each control is put right behind the one before it. For A, B, C: A goes to the top, B behind
  // A, C behind B.
  for (const std::string& name : MainFormLayout::TabOrder()) {
    HWND control = Control(name);
    // A name without a window is passed over; `previous` stays, so the chain goes on from the last
    // control found.
    if (control == nullptr) continue;
    ::SetWindowLongPtrW(control, GWL_STYLE, ::GetWindowLongPtrW(control, GWL_STYLE) | WS_TABSTOP);
    ::SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control;
  }
  // The group boxes' frames stand behind the controls inside them.
  for (const Made& made : controls_) {
    if (made.described->kind == ControlKind::GroupBox) {
      ::SetWindowPos(made.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

// MakeFonts makes three roles; any other gives nullptr, which WM_SETFONT takes as the system font.
HFONT MainWindow::Font(form::FontRole role) const {
  const auto found = fonts_.find(role);
  return found == fonts_.end() ? nullptr : found->second;
}

// The old fonts are deleted while the controls still hold their handles, so a call of Place must
// follow at once, as it does in the constructor's sequence, ApplyDpi and ShowTexts.
void MainWindow::MakeFonts() {
  for (auto& [role, font] : fonts_) ::DeleteObject(font);
  fonts_.clear();
  for (form::FontRole role :
       {form::FontRole::Song12, form::FontRole::WindowFont, form::FontRole::StatusBar}) {
    const form::FontChoice described = form::FontChoice::Of(role);
    // A role without a family takes the font Windows itself uses for status bars, in the size for
    // this DPI.
    if (described.family.empty()) {
      const LOGFONTW system = Dpi::NonClientMetrics(dpi_).lfStatusFont;
      fonts_[role] = ::CreateFontIndirectW(&system);
    } else {
      fonts_[role] = FontMaker::Make(described, dpi_, described.pixels);
    }
  }
}

// Can be run again at any DPI and in either language: positions and fonts are simply set anew,
// while pictures and tool tips of the last run are removed before new ones are made.
void MainWindow::Place() {
  const auto scale = [this](int value) { return Dpi::Scale(value, dpi_); };
  for (HICON picture : pictures_) ::DestroyIcon(picture);
  pictures_.clear();
  // Pictures grow by whole factors only. 144 DPI gives 168 / 96 = 1, 168 DPI gives 192 / 96 = 2,
  // and 288 DPI gives 312 / 96 = 3. The max keeps the factor from falling to 0 below 72 DPI.
  const int pictureScale = std::max(1, static_cast<int>((dpi_ + 24) / 96));
  for (const Made& made : controls_) {
    const form::ControlEntry& described = *made.described;
    const form::Rect at = MainFormLayout::InClientArea(described.objectName);
    int height = scale(at.height);
    if (described.kind == ControlKind::TacticList) {
      // The closed list is the given height; the opened one shows every item.
      const int item = scale(described.itemHeight);
      ::SendMessageW(made.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(1, height - 6));
      ::SendMessageW(made.hwnd, CB_SETITEMHEIGHT, 0, item);
      // A combo box's window height includes its opened list. With a scaled height of 20 and five
      // items of 16 it becomes 20 + 80 + 2 = 102.
      height += item * static_cast<int>(described.items.size()) + 2;
    }
    ::SetWindowPos(made.hwnd, nullptr, scale(at.x), scale(at.y), scale(at.width), height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // No underlined font is made, so a control described with one gets the plain Song12.
    HFONT font = Font(described.font == form::FontRole::Song12Underlined ? form::FontRole::Song12
                                                                         : described.font);
    ::SendMessageW(made.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // Comes after WM_SETFONT, at which a list box takes its row height from the font.
    if (described.kind == ControlKind::StringGrid) {
      ::SendMessageW(made.hwnd, LB_SETITEMHEIGHT, 0, scale(described.itemHeight));
    }
    if (described.kind == ControlKind::PictureButton) {
      if (const char* const* xpm = PictureXpm(described.picture)) {
        HICON picture = XpmIcon(xpm, pictureScale, false);
        HICON disabled = XpmIcon(xpm, pictureScale, true);
        // pictures_ owns both icons; they live until the next Place or the destructor, so the
        // button must have been given new ones by then.
        pictures_.push_back(picture);
        pictures_.push_back(disabled);
        ::SendMessageW(made.hwnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(picture));
        ::SendMessageW(made.hwnd, FlatButton::kSetDisabledImage, 0,
                       reinterpret_cast<LPARAM>(disabled));
      }
    }
    // On a later run the control already has a tool, perhaps with the text of the other language.
    // It is deleted by window and handle before it is added again; the first time there is nothing
    // to delete.
    if (!described.toolTip.empty() && statusTip_ != nullptr) {
      TOOLINFOW tip{};
      tip.cbSize = sizeof(tip);
      tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tip.hwnd = window_;
      tip.uId = reinterpret_cast<UINT_PTR>(made.hwnd);
      // The tool tip keeps a copy, so this text needs to live only until it has been added.
      const std::wstring text = Wide(described.toolTip);
      tip.lpszText = const_cast<wchar_t*>(text.c_str());
      ::SendMessageW(statusTip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
      ::SendMessageW(statusTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
    }
  }
  ::SendMessageW(balloon_, WM_SETFONT, reinterpret_cast<WPARAM>(Font(form::FontRole::Song12)),
                 FALSE);
  ::SendMessageW(balloon_, TTM_SETMAXTIPWIDTH, 0, scale(300));
}

void MainWindow::Centre() {
  // Starts from the client area the layout needs and lets the frame be added around it. That
  // calculation counts a menu bar of a single row, which is why the client area is measured again
  // further down.
  RECT frame{0, 0, Dpi::Scale(MainFormLayout::kClientWidth, dpi_),
             Dpi::Scale(MainFormLayout::kClientHeight, dpi_)};
  Dpi::AdjustWindowRect(frame, kStyle, true, kExStyle, dpi_);
  const int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  // The window as a whole, title bar and borders included, in the middle of the work area.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The work area leaves out the taskbar, and it need not start at 0: on a second monitor from
  // 1920 to 3840, a window 800 wide goes to 1920 + (1920 - 800) / 2 = 2480.
  const RECT& area = monitor.rcWork;
  ::SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps makes the client area smaller: give it back.
  RECT client;
  ::GetClientRect(window_, &client);
  // client.bottom is the height, since a client rectangle starts at 0. With 600 wanted and 580
  // there, the window grows by 20 at the bottom, and its corner stays where it is.
  const int missing = Dpi::Scale(MainFormLayout::kClientHeight, dpi_) - client.bottom;
  if (missing > 0) {
    height += missing;
    ::SetWindowPos(window_, nullptr, 0, 0, width, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void MainWindow::ApplyDpi(UINT dpi, const RECT* suggested) {
  // Comes first: MakeFonts and Place below both read dpi_.
  dpi_ = dpi;
  MakeFonts();
  Place();
  // Only the corner of the suggested rectangle is used. The size is worked out from the layout
  // again, so moving back and forth between monitors adds up no rounding. Without a rectangle the
  // window keeps its size.
  if (suggested != nullptr) {
    RECT frame{0, 0, Dpi::Scale(MainFormLayout::kClientWidth, dpi_),
               Dpi::Scale(MainFormLayout::kClientHeight, dpi_)};
    Dpi::AdjustWindowRect(frame, kStyle, true, kExStyle, dpi_);
    ::SetWindowPos(window_, nullptr, suggested->left, suggested->top, frame.right - frame.left,
                   frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::BringForward() {
  // SetForegroundWindow alone would leave a minimised window minimised.
  if (::IsIconic(window_)) ::ShowWindow(window_, SW_RESTORE);
  ::SetForegroundWindow(window_);
}

void MainWindow::Show(int how) {
  ::ShowWindow(window_, how);
  ::UpdateWindow(window_);
  if (shownOnce_) return;
  // Set before the notice goes up, so a Show that arrives while it is open does not put up a
  // second one.
  shownOnce_ = true;
  // After the window is on the screen, so the player sees what the notice is about.
  const std::string notice = MissingTablesNotice(MissingCodeTables());
  if (!notice.empty()) display_.ShowNotice(window_, Title(), notice);
}

// Looking up controls -------------------------------------------------------------------------

HWND MainWindow::Control(std::string_view objectName) const {
  for (const Made& made : controls_) {
    if (made.described->objectName == objectName) return made.hwnd;
  }
  return nullptr;
}

// 0 says there is no such item; real ids start at 100.
UINT MainWindow::MenuCommand(std::string_view objectName) const {
  for (const auto& [id, item] : menuItems_) {
    if (item->objectName == objectName) return static_cast<UINT>(id);
  }
  return 0;
}

// Where several controls carry the same command the first in layout order is the answer, so this
// suits commands with a single button.
HWND MainWindow::ControlFor(Command command) const {
  for (const Made& made : controls_) {
    if (made.described->command == command) return made.hwnd;
  }
  return nullptr;
}

// GetWindowTextW writes a closing null, so the buffer is one longer than the text: "75" needs
// three units and is then cut back to two.
std::wstring MainWindow::TextOf(HWND control) const {
  const int length = ::GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Messages -------------------------------------------------------------------------------------

LRESULT CALLBACK MainWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The pointer given to CreateWindowExW arrives here. window_ is set now because further messages
  // are handled before CreateWindowExW returns.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<MainWindow*>(create->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, and others after the
  // destructor has cleared the pointer; both go to the default handling.
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == kBalloonTimer) HideBalloon();
      return 0;
    // The balloon stands at a point on the screen and would stay behind when the window moves.
    case WM_MOVE:
      HideBalloon();
      break;
    case WM_DPICHANGED:
      // The high word is the new DPI, and lParam points at the rectangle Windows suggests for the
      // window there.
      ApplyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      // Ends here whatever the answer: the default handling would destroy the window without
      // asking.
      if (MayClose()) ::DestroyWindow(window_);
      return 0;
    case WM_QUERYENDSESSION:
      // A critical shutdown goes on whatever the answer: there is no time to ask.
      if ((static_cast<DWORD>(lParam) & ENDSESSION_CRITICAL) != 0) return TRUE;
      // Logging off ends the program as closing the window does, so it asks as that does,
      // from the front, where the player sees the question.
      if (state_->Changed()) BringForward();
      // FALSE asks Windows to hold the end of the session; the reason it can show was given in
      // SetChangedMark.
      return MayClose() ? TRUE : FALSE;
    case WM_DESTROY:
      // Keeps the destructor from destroying the window a second time, and makes HideBalloon do
      // nothing when a name box loses the focus on the way down.
      window_ = nullptr;
      if (quitOnDestroy_) ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::OnCommand(int id, int code, HWND from) {
  if (from == nullptr) {
    // A menu item.
    const auto item = menuItems_.find(id);
    // A menu item has no index; Run turns -1 down for ToggleSkill, the one command that needs an
    // index.
    if (item != menuItems_.end()) Run(item->second->command, -1);
    return;
  }
  if (from == grid_) {
    if (code == LBN_SELCHANGE) Guarded([this] { state_->StringGridClick(); });
    return;
  }
  for (const Made& made : controls_) {
    if (made.id != id) continue;
    // A code means something only together with the kind of control: 1 is CBN_SELCHANGE from a
    // combo box, but LBN_SELCHANGE from a list box.
    const ControlKind kind = made.described->kind;
    // Before the report below, so that the editor reads the box with its digits already folded.
    if (code == EN_CHANGE && kind == ControlKind::AbilityEdit) FoldAbilityBox(from);
    if (code == BN_CLICKED) {
      Run(made.described->command, made.described->index);
    } else if ((code == EN_CHANGE &&
                (kind == ControlKind::NameEdit || kind == ControlKind::AbilityEdit)) ||
               (code == CBN_SELCHANGE && kind == ControlKind::TacticList)) {
      // Every edit of the panel is reported; the editor tells the program's own filling apart.
      Guarded([this] { state_->PanelEdited(); });
    }
    return;
  }
}

bool MainWindow::MayClose() {
  // A save that fails on the way out shows its error, and the window stays.
  bool mayClose = false;
  Guarded([this, &mayClose] { mayClose = state_->MayClose(); });
  return mayClose;
}

// Menu items and buttons come together here, so a command does the same from either. `index`
// counts only for ToggleSkill.
void MainWindow::Run(Command command, int index) {
  Guarded([this, command, index] {
    switch (command) {
      case Command::Open:
        state_->Load_ButtonClick();
        break;
      case Command::Save:
        state_->Save_ButtonClick();
        break;
      case Command::Previous:
        state_->Button_PrivClick();
        break;
      case Command::Next:
        state_->Button_NextClick();
        break;
      case Command::Restore:
        state_->RestoreClick();
        break;
      // Posted, so this command returns first; the window then closes through WM_CLOSE, with the
      // same question as from the title bar.
      case Command::Exit:
        ::PostMessageW(window_, WM_CLOSE, 0, 0);
        break;
      case Command::SwitchLanguage:
        SwitchLanguage();
        break;
      case Command::About:
        about_->Show();
        break;
      // The check state held by the button is the panel's record of the skill: it is read, turned
      // over here, and read again by CollectValues.
      case Command::ToggleSkill: {
        if (index < 0 || index >= static_cast<int>(skills_.size())) break;
        HWND button = skills_[static_cast<std::size_t>(index)];
        const bool chosen = ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
        ::SendMessageW(button, BM_SETCHECK, chosen ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
      }
      case Command::FillSkills:
        for (HWND button : skills_) ::SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
        break;
      case Command::FillTactics:
        for (HWND list : tactics_) {
          ::SendMessageW(list, CB_SETCURSEL, record::kTacticLevelMax, 0);
        }
        break;
      case Command::FillAbilities:
        // 99, not 100.
        for (HWND box : abilities_) ::SetWindowTextW(box, L"99");
        break;
      default:
        return;
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so without this the filled tactics would go unreported.
    // The ability boxes also report themselves, through EN_CHANGE.
    if (command == Command::ToggleSkill || command == Command::FillSkills ||
        command == Command::FillTactics || command == Command::FillAbilities) {
      state_->PanelEdited();
    }
  });
}

// Runs the action before it returns, so the lambdas may hold locals by reference. It does not say
// whether the action failed; a caller who must know sets a variable, as MayClose does.
void MainWindow::Guarded(const std::function<void()>& action) {
  // Errors stop here, at the edge of our code: they must not unwind through Windows' own.
  try {
    action();
  } catch (const std::exception& error) {
    Report(error.what());
  } catch (...) {
    Report(UnknownErrorText());
  }
}

void MainWindow::Report(const std::string& message) {
  display_.ShowError(window_, Title(), ErrorDisplayText(message));
}

void MainWindow::OnDropFiles(HDROP drop) {
  // One file is opened as a choice in the dialog; several, or none, are not taken.
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::wstring file;
  if (count == 1) {
    // The length leaves out the closing null, so the buffer gets one unit more, which is cut off
    // again after the copy.
    const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
    file.resize(length + 1);
    ::DragQueryFileW(drop, 0, file.data(), length + 1);
    file.resize(length);
  }
  ::DragFinish(drop);
  // The path is a copy, so the drop could be released before the opening starts. An empty path
  // means that not exactly one file was dropped.
  if (!file.empty()) OpenFile(std::filesystem::path(file));
}

void MainWindow::OpenFile(const std::filesystem::path& path) {
  Guarded([this, &path] { state_->OpenFile(path); });
}

void MainWindow::SwitchLanguage() {
  // Must come before LanguageChanged, which fetches the texts anew in whatever language is
  // current.
  SetCurrentLanguage(CurrentLanguage() == Language::Traditional ? Language::Simplified
                                                                : Language::Traditional);
  LanguageChanged();
  // The next start speaks it too; a setting that cannot be written only leaves that undone.
  RememberLanguage(CurrentLanguage());
}

// The editor comes last, so it writes its own texts into controls that already have the items and
// fonts of the new language.
void MainWindow::LanguageChanged() {
  ShowTexts();
  about_->ShowTexts();
  Guarded([this] { state_->LanguageChanged(); });
}

void MainWindow::ShowTexts() {
  // SetChangedMark does nothing about the reason when its flag is already right, and the old
  // language would stay. Clearing the flag and removing the reason here makes it create a new one;
  // with nothing unsaved only the title changes.
  const bool changed = blockingShutdown_;
  // The title and the reason Windows shows for holding up a shutdown, in the new language.
  blockingShutdown_ = false;
  if (changed) ::ShutdownBlockReasonDestroy(window_);
  SetChangedMark(changed);
  for (Made& made : controls_) {
    const form::ControlEntry* now = MainFormLayout::Find(made.described->objectName);
    if (now == nullptr) continue;
    // Place, at the end, reads font, tool tip and item height through this pointer, so it must be
    // replaced first. A control whose name is not found keeps its old entry.
    made.described = now;
    // Emptying the list also drops its selection, so the index is read before and set after; -1
    // for nothing chosen comes through unchanged.
    if (now->kind == ControlKind::TacticList) {
      // The level chosen stays chosen; setting the items tells the window of no change.
      const LRESULT chosen = ::SendMessageW(made.hwnd, CB_GETCURSEL, 0, 0);
      ::SendMessageW(made.hwnd, CB_RESETCONTENT, 0, 0);
      for (const std::string& item : now->items) {
        ::SendMessageW(made.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
      }
      ::SendMessageW(made.hwnd, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    } else if (!now->caption.empty()) {
      // Only a control with a caption: an edit box's text is the player's.
      ::SetWindowTextW(made.hwnd, Wide(now->caption).c_str());
    }
  }
  // The menu keeps its items and their states; only their texts change.
  int next = kFirstMenuId;
  // A popup has no id and is reached by its position on the bar, so what stands on the bar is
  // counted: Menu, BarItem, Menu have positions 0, 1 and 2.
  UINT onBar = 0;
  for (const form::MenuEntry& item : MainFormLayout::Menu()) {
    using Kind = form::MenuEntry::Kind;
    if (item.kind == Kind::Separator) continue;
    std::wstring caption = Wide(item.caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = caption.data();
    if (item.kind == Kind::Menu) {
      ::SetMenuItemInfoW(menu_, onBar++, TRUE, &info);
      continue;
    }
    // The same count as in BuildMenu. The list must have its items in the same order in both
    // languages, or a text would land on another item's id.
    const int id = next++;
    menuItems_[id] = &item;
    ::SetMenuItemInfoW(menu_, static_cast<UINT>(id), FALSE, &info);
    if (item.kind == Kind::BarItem) ++onBar;
  }
  ::DrawMenuBar(window_);
  // The fonts of the language, and with them the tool tips of the layout.
  MakeFonts();
  Place();
  ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The name boxes, the tactic lists ------------------------------------------------------------

LRESULT CALLBACK MainWindow::NameBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<MainWindow*>(data);
  // A box that is not found gives the position past the last one, which TypeIntoNameBox turns
  // down.
  const auto index = static_cast<std::size_t>(
      std::find(self->names_.begin(), self->names_.end(), box) - self->names_.begin());
  switch (message) {
    case WM_CHAR: {
      const auto unit = static_cast<wchar_t>(wParam);
      // Keys that edit (Backspace, the clipboard's Ctrl keys) are the box's own.
      if (unit < 0x20 || unit == 0x7F) break;
      // A character beyond U+FFFF comes as two messages: U+20000 as D840, then DC00. The first
      // half waits, so the limit judges the whole character.
      if (IS_HIGH_SURROGATE(unit)) {
        self->pendingHighSurrogate_ = unit;
        return 0;
      }
      std::wstring incoming;
      // A high half followed by anything but a low half is dropped: after D840 and then A, only
      // the A goes in.
      if (IS_LOW_SURROGATE(unit) && self->pendingHighSurrogate_ != 0) {
        incoming += self->pendingHighSurrogate_;
      }
      self->pendingHighSurrogate_ = 0;
      incoming += unit;
      // The box itself never sees the key; what the limit lets through is put in from there. A
      // paste takes the same way.
      self->TypeIntoNameBox(box, index, incoming);
      return 0;
    }
    case WM_PASTE:
      self->TypeIntoNameBox(box, index, ClipboardLine(box));
      return 0;
    // The balloon points at the box the player is leaving.
    case WM_KILLFOCUS:
      self->HideBalloon();
      break;
    default:
      break;
  }
  return ::DefSubclassProc(box, message, wParam, lParam);
}

// Asks the box's limit how much of `incoming` fits between the text before and after the
// selection, and puts that part in over the selection. False means the box was left as it was.
bool MainWindow::TypeIntoNameBox(HWND box, std::size_t index, const std::wstring& incoming) {
  if (index >= nameLimits_.size() || incoming.empty()) return false;
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = TextOf(box);
  // Keeps start <= end <= length: substr throws when its start lies past the end, and this runs
  // inside a window procedure, outside Guarded.
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
  // The selected text is left out, as it is about to be replaced. With "bc" selected in "abcd",
  // the limit gets "a", the new text and "d".
  const EditLimit::Insert insert =
      nameLimits_[index].Take(Utf8(text.substr(0, start)), Utf8(incoming), Utf8(text.substr(end)));
  // A refusal brings its own text for the balloon; a text that was only shortened gets a beep.
  // Both sizes compared are UTF-8 bytes.
  if (insert.refusal) {
    ShowBalloon(box, *insert.refusal);
  } else if (insert.kept.size() < Utf8(incoming).size()) {
    ::MessageBeep(MB_OK);
  }
  // Nothing came in: a refused key over a selection must not cost the player the selection.
  if (insert.kept.empty()) return false;
  ::SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(insert.kept).c_str()));
  // EM_REPLACESEL has already sent EN_CHANGE by now, so the edit has been reported through
  // OnCommand.
  return true;
}

// Text and position are set before the balloon is switched on, so it appears in its place at once.
// The point is in screen coordinates: a box from x 100 to 200 with its bottom at 340 gives 150,
// 340.
void MainWindow::ShowBalloon(HWND box, const std::string& text) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window_;
  tool.uId = 1;
  const std::wstring wide = Wide(text);
  tool.lpszText = const_cast<wchar_t*>(wide.c_str());
  ::SendMessageW(balloon_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // Below the box, pointing at it, and gone by itself: nothing waits for a click.
  RECT rect;
  ::GetWindowRect(box, &rect);
  ::SendMessageW(balloon_, TTM_TRACKPOSITION, 0,
                 MAKELPARAM((rect.left + rect.right) / 2, rect.bottom));
  ::SendMessageW(balloon_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  ::SetTimer(window_, kBalloonTimer, kBalloonMilliseconds, nullptr);
}

// The timer would go on firing until it is killed, so it ends here too, whichever way the balloon
// is hidden.
void MainWindow::HideBalloon() {
  // A move can come before BuildControls has made the balloon, and a box can lose the focus after
  // WM_DESTROY; then there is nothing to hide.
  if (balloon_ == nullptr || window_ == nullptr) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window_;
  tool.uId = 1;
  ::SendMessageW(balloon_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  ::KillTimer(window_, kBalloonTimer);
}

// Folds the digits before the box takes them; FoldAbilityBox does the same afterwards for text
// that came in another way.
LRESULT CALLBACK MainWindow::AbilityBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
      // An input method in full-width mode types ９ for 9: the box takes the 9, within its
      // limit of characters.
      wParam = static_cast<WPARAM>(FullWidthDigits::ToAscii(static_cast<char32_t>(wParam)));
      break;
    case WM_PASTE:
      // EM_REPLACESEL keeps to the box's limit, as the box's own paste does.
      ::SendMessageW(box, EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(WithAsciiDigits(ClipboardLine(box)).c_str()));
      return 0;
    default:
      break;
  }
  return ::DefSubclassProc(box, message, wParam, lParam);
}

void MainWindow::FoldAbilityBox(HWND box) {
  // An input method may put its result into the box itself, past the messages above.
  const std::wstring text = TextOf(box);
  const std::wstring folded = WithAsciiDigits(text);
  // Also ends the round started below: SetWindowTextW sends EN_CHANGE, OnCommand calls this again,
  // and the folded text no longer differs.
  if (folded == text) return;
  // Read before the text is set, because SetWindowTextW moves the cursor to the start.
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  ::SetWindowTextW(box, folded.c_str());
  // One character for one: the cursor stays where it was.
  ::SendMessageW(box, EM_SETSEL, start, end);
}

LRESULT CALLBACK MainWindow::TacticListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR) {
  // The wheel edits a list only when the player has put the focus in it; a wheel turned while
  // the mouse merely passes over must not change a tactic.
  if (message == WM_MOUSEWHEEL && ::GetFocus() != list &&
      !::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0)) {
    // Swallowed here. A list that is dropped down still gets the wheel, focus or not, and scrolls.
    return 0;
  }
  return ::DefSubclassProc(list, message, wParam, lParam);
}

// The panel ------------------------------------------------------------------------------------

void MainWindow::ShowValues(const CharacterValues& values) {
  // Filling the boxes sends EN_CHANGE, so PanelEdited is called in the middle of this, while
  // shownValues_ is still that of the character before.
  ShowText(CharacterText::Of(values));
  // What the names were shown from: a name left alone is saved as it was read.
  shownValues_ = values;
}

void MainWindow::ClearPanel() {
  ShowText(CharacterText::Blank());
  // Otherwise CollectValues would hand the last character's names to ToValues along with a blank
  // panel.
  shownValues_.reset();
}

void MainWindow::ShowText(const CharacterText& text) {
  for (std::size_t i = 0; i < abilities_.size(); ++i) {
    ::SetWindowTextW(abilities_[i], Wide(text.abilities[i]).c_str());
  }
  for (std::size_t i = 0; i < names_.size(); ++i) {
    ::SetWindowTextW(names_[i], Wide(text.names[i]).c_str());
  }
  // The number is an index into the list; -1 leaves nothing chosen.
  for (std::size_t k = 0; k < tactics_.size(); ++k) {
    ::SendMessageW(tactics_[k], CB_SETCURSEL, static_cast<WPARAM>(text.tactics[k]), 0);
  }
  for (std::size_t k = 0; k < skills_.size(); ++k) {
    ::SendMessageW(skills_[k], BM_SETCHECK, text.skills[k] ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

// The way back from ShowText, with the same indexes. ToValues also gets the values last shown,
// against which it can tell which names were left alone.
CharacterValues MainWindow::CollectValues() {
  CharacterText text;
  for (std::size_t i = 0; i < abilities_.size(); ++i)
    text.abilities[i] = Utf8(TextOf(abilities_[i]));
  for (std::size_t k = 0; k < tactics_.size(); ++k) {
    // With nothing chosen this is CB_ERR, -1, and goes on to ToValues as it is.
    text.tactics[k] = static_cast<int>(::SendMessageW(tactics_[k], CB_GETCURSEL, 0, 0));
  }
  for (std::size_t k = 0; k < skills_.size(); ++k) {
    text.skills[k] = ::SendMessageW(skills_[k], BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  for (std::size_t i = 0; i < names_.size(); ++i) text.names[i] = Utf8(TextOf(names_[i]));
  return text.ToValues(shownValues_);
}

// The names as they stand in the boxes now, edits included, not those in shownValues_.
std::array<std::string, 3> MainWindow::PanelNames() {
  std::array<std::string, 3> names;
  for (std::size_t i = 0; i < names_.size(); ++i) names[i] = Utf8(TextOf(names_[i]));
  return names;
}

void MainWindow::SetPanelNames(const std::array<std::string, 3>& names,
                               const std::array<std::string, 3>& big5) {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    ::SetWindowTextW(names_[i], Wide(names[i]).c_str());
  }
  // The names kept for saving must change together with the boxes, or they would belong to another
  // text. After ClearPanel there are no values to hold them, so an empty set is made first.
  if (!shownValues_) shownValues_ = CharacterValues{};
  shownValues_->surname = big5[0];
  shownValues_->given_name = big5[1];
  shownValues_->courtesy_name = big5[2];
}

// Like the questions that follow, this adds the owner window and the title, and hands the answer
// back unchanged.
UnsavedAnswer MainWindow::AskUnsaved(const std::string& characterName) {
  return display_.AskUnsaved(window_, Title(), characterName);
}

// The font is only lent: MakeFonts deletes it at the next change of DPI or language.
std::optional<std::size_t> MainWindow::ChooseBackup(const std::vector<BackupEntry>& entries) {
  return display_.ChooseBackup(window_, Font(form::FontRole::Song12), dpi_, entries);
}

bool MainWindow::ConfirmRestore(const BackupEntry& entry) {
  return display_.ConfirmRestore(window_, Title(), entry);
}

void MainWindow::ShowOpenProblem(const OpenProblem& problem) {
  ShowNotice(OpenTexts::Message(problem));
}

bool MainWindow::OfferRestore(const OpenProblem& problem, std::size_t copies) {
  return display_.OfferRestore(window_, Title(), problem, copies);
}

void MainWindow::ShowNotice(const std::string& text) {
  display_.ShowNotice(window_, Title(), text);
}

ReadOnlyAnswer MainWindow::AskReadOnly(const std::filesystem::path& file) {
  return display_.AskReadOnly(window_, Title(), file);
}

CopyAnswer MainWindow::AskNewerRealFile(const std::filesystem::path& real,
                                        const std::filesystem::path& copy) {
  return display_.AskNewerRealFile(window_, Title(), real, copy);
}

void MainWindow::SetChangedMark(bool changed) {
  // Built afresh from the layout's title on each call, so repeated calls add no second star.
  const std::string title = MainFormLayout::Title();
  ::SetWindowTextW(window_, Wide(changed ? "*" + title : title).c_str());
  // While there is something to lose, Windows' screen of programs that hold up a shutdown
  // says what.
  if (changed == blockingShutdown_) return;
  // Follows what Windows has been told, so that a reason is created once and destroyed once.
  blockingShutdown_ = changed;
  if (changed) {
    ::ShutdownBlockReasonCreate(window_, Wide(Tr(TextId::UnsavedShutdownReason)).c_str());
  } else {
    ::ShutdownBlockReasonDestroy(window_);
  }
}

// The list, the status line and the enabled states -------------------------------------------

void MainWindow::SetStatusText(const std::string& text) {
  ::SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

void MainWindow::SetStatusToolTip(const std::string& text) {
  TOOLINFOW tip{};
  tip.cbSize = sizeof(tip);
  tip.hwnd = window_;
  tip.uFlags = TTF_IDISHWND;
  // The window and the status bar's handle name the tool that BuildControls added; both must match
  // for the text to reach it.
  tip.uId = reinterpret_cast<UINT_PTR>(status_);
  const std::wstring wide = Wide(text);
  tip.lpszText = const_cast<wchar_t*>(wide.c_str());
  ::SendMessageW(statusTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tip));
  ::SendMessageW(statusTip_, TTM_ACTIVATE, !text.empty(), 0);
}

// Drawing is off while the rows are exchanged, and the list is then painted once, so a long refill
// does not flicker.
void MainWindow::SetListRows(const std::vector<std::string>& rows) {
  ::SendMessageW(grid_, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(grid_, LB_RESETCONTENT, 0, 0);
  for (const std::string& row : rows) {
    ::SendMessageW(grid_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(row).c_str()));
  }
  // The empty row again, so the selection of row 0 below has something to select.
  if (rows.empty()) ::SendMessageW(grid_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
  // Setting the selection tells nobody: the open flow's refilling is no choice of a row.
  ::SendMessageW(grid_, LB_SETCURSEL, 0, 0);
  ::SendMessageW(grid_, LB_SETTOPINDEX, 0, 0);
  ::SendMessageW(grid_, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(grid_, nullptr, TRUE);
}

void MainWindow::SetListRow(int row, const std::string& text) {
  const int count = static_cast<int>(::SendMessageW(grid_, LB_GETCOUNT, 0, 0));
  // The count includes the empty row that stands for an empty list, so row 0 passes here even
  // then.
  if (row < 0 || row >= count) return;
  // Deleting the selected row drops the selection, and the list may scroll, so both are read
  // beforehand.
  const LRESULT selected = ::SendMessageW(grid_, LB_GETCURSEL, 0, 0);
  const LRESULT top = ::SendMessageW(grid_, LB_GETTOPINDEX, 0, 0);
  // A list box has no way to change an item's text: the row is made again in its place, and the
  // selection, which tells nobody when set so, put back.
  ::SendMessageW(grid_, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(grid_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  ::SendMessageW(grid_, LB_INSERTSTRING, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(Wide(text).c_str()));
  ::SendMessageW(grid_, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  ::SendMessageW(grid_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  ::SendMessageW(grid_, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(grid_, nullptr, TRUE);
}

void MainWindow::SelectListRow(int row) {
  // Scrolls the row into view; the flow shows the row's character itself.
  ::SendMessageW(grid_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

// -1 when nothing is selected. In a list without characters the answer is 0, for its empty row.
int MainWindow::SelectedListRow() const {
  return static_cast<int>(::SendMessageW(grid_, LB_GETCURSEL, 0, 0));
}

// The enum is written with its namespace because in this class plain Control is the lookup by
// name.
void MainWindow::SetEnabled(san8::Control control, bool enabled) {
  if (control == san8::Control::MenuSave || control == san8::Control::MenuRestore) {
    const Command command = control == san8::Control::MenuSave ? Command::Save : Command::Restore;
    // Goes through the whole map, since more than one item may carry the command. The Save button
    // is not touched: it has a value of its own.
    for (const auto& [id, item] : menuItems_) {
      if (item->command == command) {
        ::EnableMenuItem(menu_, static_cast<UINT>(id),
                         MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
      }
    }
    ::DrawMenuBar(window_);
    return;
  }
  HWND target = nullptr;
  switch (control) {
    case san8::Control::Next:
      target = ControlFor(Command::Next);
      break;
    case san8::Control::Priv:
      target = ControlFor(Command::Previous);
      break;
    case san8::Control::Save:
      target = ControlFor(Command::Save);
      break;
    case san8::Control::FullZf:
      target = ControlFor(Command::FillTactics);
      break;
    case san8::Control::FullJn:
      target = ControlFor(Command::FillSkills);
      break;
    case san8::Control::FullNl:
      target = ControlFor(Command::FillAbilities);
      break;
    case san8::Control::List:
      target = grid_;
      break;
    case san8::Control::MenuSave:
    case san8::Control::MenuRestore:
      break;
  }
  // Null when the layout has no control for the command; there is then nothing to enable.
  if (target != nullptr) ::EnableWindow(target, enabled);
}

// The file-open dialog ------------------------------------------------------------------------

std::optional<std::filesystem::path> MainWindow::ChooseFile() {
  // "description (pattern)\0pattern\0" for each file type, then a second \0.
  std::wstring filters;
  for (const form::FileFilter& filter : MainFormLayout::FileFilters()) {
    filters += Wide(filter.Text());
    filters += L'\0';
    filters += Wide(filter.pattern);
    filters += L'\0';
  }
  filters += L'\0';
  // The layout's file name is offered until a file has been chosen. Cancelling leaves dialogFile_
  // as it was.
  if (dialogFile_.empty()) dialogFile_ = Wide(MainFormLayout::kOfferedFile);
  std::wstring file = dialogFile_;
  // The dialog reads the offered name from this buffer and writes its answer over it. The nulls
  // that fill it up also end the name.
  file.resize(32768, L'\0');
  const std::wstring folder = DialogStartFolder();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = window_;
  // The structure holds bare pointers, so filters, file and folder must live until the dialog has
  // closed.
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  // A typed name that does not exist is handed on, and simply fails to open.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  // False for a cancelled dialog as for a failed one; either way there is no file.
  if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
  // Cuts the buffer at the first null; otherwise the path would drag thousands of nulls behind it.
  file.resize(std::wcslen(file.c_str()));
  // Offered again next time.
  dialogFile_ = file;
  return std::filesystem::path(file);
}

}  // namespace san8::win
