/*
 * Turns described menu entries and controls into a menu, accelerators, child windows and tooltips
 * on one window, then keeps them in step with scale, texts and enabled state. BuildMenu and
 * BuildControls create them; SetTabOrder and Place need the controls made. Place gives sizes,
 * fonts and pictures and can run again for a new DPI. Pointers into the caller's lists are kept,
 * not copies, so those lists must stay in place while the builder uses them.
 */
#include "FormBuilder.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "AccessibleName.h"
#include "ArrowMove.h"
#include "Contrast.h"
#include "Dpi.h"
#include "FlatButton.h"
#include "FontChoice.h"
#include "FontMaker.h"
#include "HighContrast.h"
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
using form::MenuEntry;

// Items take ids from here in list order, while menus and separators take none. ShowTexts counts
// the same way again, so its list must have the same entries in the same order.
constexpr int kFirstMenuId = 100;

// "Ctrl+S" or "Ctrl+Shift+Z" as an accelerator for `id`; nothing for a key of another form.
std::optional<ACCEL> Shortcut(const std::string& keys, int id) {
  constexpr std::string_view kCtrl = "Ctrl+";
  constexpr std::string_view kCtrlShift = "Ctrl+Shift+";
  BYTE flags = FCONTROL | FVIRTKEY;
  std::string_view prefix = kCtrl;
  // "Ctrl+Shift+Z" begins with "Ctrl+" too, so the longer prefix is tried first.
  if (keys.compare(0, kCtrlShift.size(), kCtrlShift) == 0) {
    prefix = kCtrlShift;
    flags |= FSHIFT;
  }
  // Exactly one character may follow the prefix: "Ctrl+S" has 5 + 1 and passes, "Ctrl+F5" has 5 +
  // 2 and does not, nor does an empty string.
  if (keys.size() != prefix.size() + 1 || keys.compare(0, prefix.size(), prefix) != 0) {
    return std::nullopt;
  }
  const char key = keys.back();
  // The virtual key code of a letter is its capital's character code, so only A to Z can be passed
  // on as they are.
  if (key < 'A' || key > 'Z') return std::nullopt;
  return ACCEL{flags, static_cast<WORD>(key), static_cast<WORD>(id)};
}

// A menu item's caption, with its shortcut beside it.
std::wstring MenuCaption(const MenuEntry& item) {
  std::wstring caption = Wide(item.caption);
  // Windows sets what follows the tab in a column of its own.
  if (!item.shortcut.empty()) caption += L"\t" + Wide(item.shortcut);
  return caption;
}

// Null for an unknown name: Place then sets no picture and the button shows its caption.
const char* const* PictureXpm(const std::string& name) {
  if (name == "open") return open_xpm;
  if (name == "save") return save_xpm;
  return nullptr;
}

}  // namespace

FormBuilder::FormBuilder(HINSTANCE instance, HWND window) : instance_(instance), window_(window) {}

FormBuilder::~FormBuilder() {
  // The menu and the child windows are not freed here, as Windows destroys them together with the
  // window they belong to.
  if (shortcuts_ != nullptr) ::DestroyAcceleratorTable(shortcuts_);
  for (auto& [role, font] : fonts_) ::DeleteObject(font);
  for (HICON picture : pictures_) ::DestroyIcon(picture);
}

void FormBuilder::BuildMenu(const std::vector<MenuEntry>& menu) {
  menu_ = ::CreateMenu();
  std::map<std::string, HMENU> menus;
  std::vector<ACCEL> shortcuts;
  int next = kFirstMenuId;
  for (const MenuEntry& item : menu) {
    const std::wstring caption = MenuCaption(item);
    using Kind = MenuEntry::Kind;
    switch (item.kind) {
      case Kind::Menu: {
        HMENU popup = ::CreatePopupMenu();
        // Items find their popup by this name when they are added, so a menu must come before its
        // items in the list.
        menus[item.objectName] = popup;
        ::AppendMenuW(menu_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                      caption.c_str());
        break;
      }
      case Kind::Item:
      case Kind::BarItem: {
        const int id = next++;
        menuItems_[id] = &item;
        // Both keys lead to the same id; an empty one or one of another form makes no accelerator.
        for (const std::string& keys : {item.shortcut, item.otherShortcut}) {
          if (const auto shortcut = Shortcut(keys, id)) shortcuts.push_back(*shortcut);
        }
        HMENU into = item.kind == Kind::BarItem ? menu_ : menus[item.menu];
        if (item.kind == Kind::BarItem && !item.enabled) {
          // A greyed entry on the bar is a separator the window draws (DrawMenuEntry): the
          // arrow keys pass over separators only.
          ::AppendMenuW(into, MF_SEPARATOR | MF_OWNERDRAW, static_cast<UINT_PTR>(id),
                        reinterpret_cast<LPCWSTR>(&item));
          break;
        }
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
  // An accelerator table needs at least one entry; without any, TranslateShortcut finds no table
  // and translates nothing.
  if (!shortcuts.empty()) {
    shortcuts_ = ::CreateAcceleratorTableW(shortcuts.data(), static_cast<int>(shortcuts.size()));
  }
}

// Tells a drawn menu entry from other owner-drawn things: a credit label's WM_DRAWITEM comes with
// ODT_STATIC and gets null. Only for an id given out by BuildMenu is `data` read as the MenuEntry
// pointer stored with it.
const MenuEntry* FormBuilder::DrawnEntry(UINT type, UINT id, ULONG_PTR data) const {
  if (type != ODT_MENU || MenuItemById(static_cast<int>(id)) == nullptr) return nullptr;
  return reinterpret_cast<const MenuEntry*>(data);
}

// Made anew at the DPI last given to Place; the caller must delete it.
HFONT FormBuilder::MenuFont() const {
  const NONCLIENTMETRICSW metrics = Dpi::NonClientMetrics(dpi_);
  return ::CreateFontIndirectW(&metrics.lfMenuFont);
}

// False means the message is not about a drawn menu entry and is left to the caller. The caption
// is measured in the font DrawMenuEntry uses, so the space fits the text.
bool FormBuilder::MeasureMenuEntry(MEASUREITEMSTRUCT& item) const {
  const MenuEntry* entry = DrawnEntry(item.CtlType, item.itemID, item.itemData);
  if (entry == nullptr) return false;
  HFONT font = MenuFont();
  HDC dc = ::GetDC(window_);
  HGDIOBJ old = ::SelectObject(dc, font);
  const std::wstring caption = Wide(entry->caption);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(window_, dc);
  ::DeleteObject(font);
  item.itemWidth = static_cast<UINT>(size.cx);
  item.itemHeight = static_cast<UINT>(size.cy);
  return true;
}

bool FormBuilder::DrawMenuEntry(const DRAWITEMSTRUCT& item) const {
  const MenuEntry* entry = DrawnEntry(item.CtlType, item.itemID, item.itemData);
  if (entry == nullptr) return false;
  HFONT font = MenuFont();
  // The DC is lent by Windows, so its old font goes back in before this one is deleted.
  HGDIOBJ old = ::SelectObject(item.hDC, font);
  ::SetBkMode(item.hDC, TRANSPARENT);
  ::SetTextColor(item.hDC, ::GetSysColor(COLOR_GRAYTEXT));
  const std::wstring caption = Wide(entry->caption);
  RECT rect = item.rcItem;
  ::DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(item.hDC, old);
  ::DeleteObject(font);
  return true;
}

// True means the message has been turned into a command and must not be dispatched as well.
bool FormBuilder::TranslateShortcut(MSG& message) const {
  // In an edit box Ctrl+Z, C, V, X, A and Y keep their meaning for the box's text; with Shift
  // they are the window's (复制人物, 粘贴人物, 重做).
  if (message.message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
      (::GetKeyState(VK_SHIFT) & 0x8000) == 0) {
    // Room enough for "Edit"; a longer class name is cut short and does not match.
    wchar_t type[16] = {};
    ::GetClassNameW(message.hwnd, type, 16);
    const WPARAM key = message.wParam;
    if (::lstrcmpiW(type, WC_EDITW) == 0 &&
        (key == 'Z' || key == 'C' || key == 'V' || key == 'X' || key == 'A' || key == 'Y')) {
      // Left to the normal dispatch, the key reaches the edit box itself.
      return false;
    }
  }
  // A shortcut of a greyed item sends nothing, as its menu item does.
  return shortcuts_ != nullptr && ::TranslateAcceleratorW(window_, shortcuts_, &message) != 0;
}

// Creates the windows in list order, then links the skills and makes the tooltip window. `firstId`
// must keep clear of IDOK and IDCANCEL, since ControlById gives the first control with an id.
void FormBuilder::BuildControls(const std::vector<form::ControlEntry>& controls, int firstId) {
  int id = firstId;
  for (const form::ControlEntry& described : controls) {
    const std::wstring caption = Wide(described.caption);
    const wchar_t* type = nullptr;
    // Apart from Table, no kind gets WS_TABSTOP here; SetTabOrder adds it.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (described.kind) {
      case ControlKind::Label:
        type = WC_STATICW;
        style |= SS_LEFT | SS_NOPREFIX;
        break;
      case ControlKind::CreditLabel:
        // It draws its own underline (its window's WM_DRAWITEM): GDI's would fall below a line
        // as high as its characters.
        type = WC_STATICW;
        style |= SS_OWNERDRAW;
        break;
      case ControlKind::NameEdit:
      case ControlKind::AbilityEdit:
        type = WC_EDITW;
        // Without this style typing would stop at the right edge of the box.
        style |= ES_AUTOHSCROLL;
        // A sunken edge is drawn in the 3D colours, which a high-contrast scheme may make the
        // face's own: there a line in the window frame's colour shows the box.
        if (HighContrast::On()) {
          style |= WS_BORDER;
        } else {
          exStyle |= WS_EX_CLIENTEDGE;
        }
        break;
      case ControlKind::GroupBox:
        type = WC_BUTTONW;
        style |= BS_GROUPBOX;
        break;
      case ControlKind::ToolBar:
        // The tool bar is the strip its buttons stand on; the window's face is its face.
        continue;
      case ControlKind::StatusBar:
        type = STATUSCLASSNAMEW;
        // A status bar otherwise moves itself along its parent's edge; these styles leave its
        // rectangle to Place.
        style |= CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
        break;
      case ControlKind::PictureButton:
      case ControlKind::TextButton:
      case ControlKind::SkillButton:
        // FlatButton::Register must have run before, or no window of this class can be made.
        type = FlatButton::kClassName;
        break;
      case ControlKind::FillButton:
        type = WC_BUTTONW;
        style |= BS_PUSHBUTTON;
        break;
      case ControlKind::TacticList:
      case ControlKind::ChoiceList:
        type = WC_COMBOBOXW;
        style |= CBS_DROPDOWNLIST | WS_VSCROLL;
        break;
      case ControlKind::StringGrid:
        type = WC_LISTBOXW;
        // LBS_NOINTEGRALHEIGHT keeps the exact height Place gives, where the list would else
        // shrink to whole rows.
        style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER;
        break;
      case ControlKind::ReportList:
        type = WC_LISTVIEWW;
        style |= LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
      case ControlKind::Table:
        type = WC_LISTVIEWW;
        style |= LVS_REPORT | LVS_SHOWSELALWAYS | WS_TABSTOP;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
      case ControlKind::CheckList:
        type = WC_LISTVIEWW;
        style |= LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
      case ControlKind::OkButton:
        type = WC_BUTTONW;
        style |= BS_DEFPUSHBUTTON;
        break;
      case ControlKind::CancelButton:
        type = WC_BUTTONW;
        style |= BS_PUSHBUTTON;
        break;
    }
    // OK and Cancel take the ids that the dialog manager sends for Enter and Esc, and use up no
    // number: with `firstId` 200 and OK second of three, the others get 200 and 201.
    const int controlId = described.kind == ControlKind::OkButton       ? IDOK
                          : described.kind == ControlKind::CancelButton ? IDCANCEL
                                                                        : id++;
    // Made without a size; Place gives each control its rectangle and font.
    HWND control = ::CreateWindowExW(exStyle, type, caption.c_str(), style, 0, 0, 0, 0, window_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                                     instance_, nullptr);
    if (!described.enabled) ::EnableWindow(control, FALSE);
    made_.push_back({&described, control, controlId});
    const bool toggle = described.kind == ControlKind::SkillButton;
    // The status line is read by its text, which Wine's reader does not take by itself.
    if (toggle || !described.accessibleName.empty() || described.kind == ControlKind::StatusBar) {
      // Give gets the address of this string and ShowTexts later writes the new name into the same
      // one, so the entry must stay where it is.
      std::wstring& spoken = spoken_[described.objectName];
      spoken = Wide(described.accessibleName);
      AccessibleName::Give(control, &spoken, toggle);
    }
    switch (described.kind) {
      // The limit holds for what is typed or pasted, not for text the program sets.
      case ControlKind::AbilityEdit:
        ::SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(described.maxCharacters), 0);
        break;
      // A choice list starts on its first item, a tactic list with nothing chosen (-1).
      case ControlKind::TacticList:
      case ControlKind::ChoiceList:
        for (const std::string& item : described.items) {
          ::SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        }
        ::SendMessageW(control, CB_SETCURSEL,
                       described.kind == ControlKind::ChoiceList ? 0 : static_cast<WPARAM>(-1), 0);
        break;
      case ControlKind::StringGrid:
        ::SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
        ::SendMessageW(control, LB_SETCURSEL, 0, 0);
        break;
      case ControlKind::StatusBar: {
        // One part, the whole width.
        int parts[] = {-1};
        ::SendMessageW(control, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(parts));
        break;
      }
      case ControlKind::CheckList: {
        ::SendMessageW(control, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                       LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        // A report view shows rows only once it has a column; the width comes in Place.
        LVCOLUMNW column{};
        ::SendMessageW(control, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        for (std::size_t row = 0; row < described.items.size(); ++row) {
          const std::wstring text = Wide(described.items[row]);
          LVITEMW item{};
          item.mask = LVIF_TEXT;
          item.iItem = static_cast<int>(row);
          // The field is not const, but inserting only reads the text, and the list keeps its own
          // copy.
          item.pszText = const_cast<wchar_t*>(text.c_str());
          ::SendMessageW(control, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        break;
      }
      // The mask in wParam limits the change to these two styles; the check list passes 0, which
      // sets all of them as given.
      case ControlKind::ReportList:
      case ControlKind::Table:
        ::SendMessageW(control, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP,
                       LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
        // For these kinds `items` holds the column headings, not rows.
        for (std::size_t c = 0; c < described.items.size(); ++c) {
          const std::wstring heading = Wide(described.items[c]);
          LVCOLUMNW column{};
          column.mask = LVCF_TEXT;
          column.pszText = const_cast<wchar_t*>(heading.c_str());
          ::SendMessageW(control, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
        }
        break;
      default:
        break;
    }
  }
  // An arrow key on a skill goes to the skill beside it that way.
  for (const Made& made : made_) {
    if (made.described->kind != ControlKind::SkillButton) continue;
    for (const form::Arrow arrow :
         {form::Arrow::Left, form::Arrow::Right, form::Arrow::Up, form::Arrow::Down}) {
      // Asked only now that all controls exist, as the neighbour may stand later in the list.
      const form::ControlEntry* to =
          form::ArrowMove::Target(controls, made.described->objectName, arrow);
      if (to == nullptr) continue;
      ::SendMessageW(made.hwnd, FlatButton::kSetBeside, static_cast<WPARAM>(arrow),
                     reinterpret_cast<LPARAM>(Control(to->objectName)));
    }
  }
  // One tooltip window serves all controls; Place adds their texts.
  toolTips_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, window_,
                                nullptr, instance_, nullptr);
}

void FormBuilder::SetTabOrder(const std::vector<std::string>& order) {
  // Tab follows the z-order, so each control goes straight behind the one named before it: of A, B
  // and C, A goes to the top, B behind A and C behind B.
  HWND previous = HWND_TOP;
  for (const std::string& name : order) {
    HWND control = Control(name);
    // An unknown name is passed over and the chain goes on from the last control found.
    if (control == nullptr) continue;
    ::SetWindowLongPtrW(control, GWL_STYLE, ::GetWindowLongPtrW(control, GWL_STYLE) | WS_TABSTOP);
    ::SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control;
  }
  bool firstSkill = true;
  for (const Made& made : made_) {
    // A group box overlaps the controls inside it, so it goes behind them.
    if (made.described->kind == ControlKind::GroupBox) {
      ::SetWindowPos(made.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The skills stop Tab once: only the first until an arrow key moves the stop along.
    if (made.described->kind == ControlKind::SkillButton) {
      // The first in the order of making. The loop above may have given several skills the stop,
      // so it is taken from the others here.
      if (!firstSkill) {
        ::SetWindowLongPtrW(made.hwnd, GWL_STYLE,
                            ::GetWindowLongPtrW(made.hwnd, GWL_STYLE) & ~WS_TABSTOP);
      }
      firstSkill = false;
    }
  }
}

// The builder keeps the font, and the handle is good only until the next MakeFonts.
HFONT FormBuilder::Font(form::FontRole role) const {
  const auto found = fonts_.find(role);
  return found == fonts_.end() ? nullptr : found->second;
}

void FormBuilder::MakeFonts(UINT dpi) {
  // Handles given out by Font are dead from here on, so Place sends WM_SETFONT to each control
  // after this.
  for (auto& [role, font] : fonts_) ::DeleteObject(font);
  fonts_.clear();
  // The fonts the controls take, and Song12 for the window's own boxes.
  std::set<form::FontRole> roles = {form::FontRole::Song12};
  // A set, so a role that several controls share is made once.
  for (const Made& made : made_) roles.insert(made.described->font);
  for (form::FontRole role : roles) {
    const form::FontChoice described = form::FontChoice::Of(role);
    // A role without a family takes the system's status font, which is already sized for `dpi`.
    if (described.family.empty()) {
      const LOGFONTW system = Dpi::NonClientMetrics(dpi).lfStatusFont;
      fonts_[role] = ::CreateFontIndirectW(&system);
    } else {
      fonts_[role] = FontMaker::Make(described, dpi, described.pixels);
    }
  }
}

// Both `inClientArea`, when given, and the described rectangles are in pixels at 96 DPI and are
// scaled here.
void FormBuilder::Place(UINT dpi, form::Rect (*inClientArea)(std::string_view objectName)) {
  dpi_ = dpi;
  MakeFonts(dpi);
  const auto scale = [dpi](int value) { return Dpi::Scale(value, dpi); };
  for (HICON picture : pictures_) ::DestroyIcon(picture);
  pictures_.clear();
  // Whole steps only, going up at three quarters of the way: 144 DPI gives 168 / 96 = 1, 168 DPI
  // gives 192 / 96 = 2. Below 96 it stays at 1.
  const int pictureScale = std::max(1, static_cast<int>((dpi + 24) / 96));
  for (const Made& made : made_) {
    const form::ControlEntry& described = *made.described;
    const form::Rect at =
        inClientArea != nullptr ? inClientArea(described.objectName) : described.rect;
    int height = scale(at.height);
    if (described.kind == ControlKind::TacticList || described.kind == ControlKind::ChoiceList) {
      // The closed list is the given height; the opened one shows every item.
      const int item = scale(described.itemHeight);
      ::SendMessageW(made.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(1, height - 6));
      ::SendMessageW(made.hwnd, CB_SETITEMHEIGHT, 0, item);
      // The window height of a combo box counts its opened list: 24 with five items of 16 becomes
      // 24 + 80 + 2 = 106.
      height += item * static_cast<int>(described.items.size()) + 2;
    }
    ::SetWindowPos(made.hwnd, nullptr, scale(at.x), scale(at.y), scale(at.width), height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(made.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(described.font)), TRUE);
    if (described.kind == ControlKind::StringGrid) {
      ::SendMessageW(made.hwnd, LB_SETITEMHEIGHT, 0, scale(described.itemHeight));
    }
    if (described.kind == ControlKind::CheckList) {
      // One column, as wide as the list less a scroll bar.
      ::SendMessageW(made.hwnd, LVM_SETCOLUMNWIDTH, 0,
                     scale(at.width) - Dpi::SystemMetric(SM_CXVSCROLL, dpi) - scale(4));
      // The keyboard starts on the first item, so Space ticks it at once; set once the list
      // has its size, or Wine scrolls it past the first.
      LVITEMW first{};
      first.stateMask = first.state = LVIS_FOCUSED | LVIS_SELECTED;
      ::SendMessageW(made.hwnd, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
      ::SendMessageW(made.hwnd, LVM_ENSUREVISIBLE, 0, FALSE);
    }
    // Before scaling, a width of 400 with a first column of 100 leaves 276 for the last.
    if (described.kind == ControlKind::ReportList) {
      // The first column as described; the last as wide as the rest, less a scroll bar.
      ::SendMessageW(made.hwnd, LVM_SETCOLUMNWIDTH, 0, scale(described.columnWidth));
      ::SendMessageW(made.hwnd, LVM_SETCOLUMNWIDTH, described.items.size() - 1,
                     scale(at.width - described.columnWidth - 24));
    }
    if (described.kind == ControlKind::PictureButton) {
      if (const char* const* xpm = PictureXpm(described.picture)) {
        // In a high-contrast or dark scheme the pictures' own dark colours would vanish: they
        // are drawn in the system's text colours instead.
        const bool plain =
            HighContrast::On() || form::Contrast::Dark(HighContrast::System(COLOR_BTNFACE));
        HICON picture = plain ? XpmIcon(xpm, pictureScale, false, ::GetSysColor(COLOR_BTNTEXT))
                              : XpmIcon(xpm, pictureScale, false);
        HICON disabled = plain ? XpmIcon(xpm, pictureScale, false, ::GetSysColor(COLOR_GRAYTEXT))
                               : XpmIcon(xpm, pictureScale, true);
        // The buttons only borrow the icons; they live here until the next Place or the
        // destructor.
        pictures_.push_back(picture);
        pictures_.push_back(disabled);
        ::SendMessageW(made.hwnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(picture));
        ::SendMessageW(made.hwnd, FlatButton::kSetDisabledImage, 0,
                       reinterpret_cast<LPARAM>(disabled));
      }
    }
    if (!described.toolTip.empty() && toolTips_ != nullptr) {
      TOOLINFOW tip{};
      tip.cbSize = sizeof(tip);
      // uId is then the control's handle, and the tooltip watches that control's mouse messages by
      // itself.
      tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tip.hwnd = window_;
      tip.uId = reinterpret_cast<UINT_PTR>(made.hwnd);
      const std::wstring text = Wide(described.toolTip);
      // Deleting before adding keeps one tip per control when Place runs again and brings in a
      // text changed by ShowTexts; the first time there is nothing to delete.
      tip.lpszText = const_cast<wchar_t*>(text.c_str());
      ::SendMessageW(toolTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
      ::SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
    }
  }
}

// Moves the pointers in made_ and menuItems_ over to the new lists, which must then stay in place.
// Controls are matched by object name, menu entries by their order. Tooltips change only with the
// next Place.
void FormBuilder::ShowTexts(const std::vector<form::ControlEntry>& controls,
                            const std::vector<MenuEntry>& menu) {
  for (Made& made : made_) {
    // The old description is still read here, so the old list must live until this loop is done.
    const auto now = std::find_if(controls.begin(), controls.end(), [&](const auto& control) {
      return control.objectName == made.described->objectName;
    });
    if (now == controls.end()) continue;
    made.described = &*now;
    // Written into the very string that AccessibleName was given in BuildControls.
    if (const auto spoken = spoken_.find(now->objectName); spoken != spoken_.end()) {
      spoken->second = Wide(now->accessibleName);
    }
    if (now->kind == ControlKind::TacticList || now->kind == ControlKind::ChoiceList) {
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
  // Popups have no id and are reached by their position on the bar, which bar items take up as
  // well: a menu, a bar item and a menu stand at 0, 1 and 2.
  UINT onBar = 0;
  for (const MenuEntry& item : menu) {
    using Kind = MenuEntry::Kind;
    if (item.kind == Kind::Separator) continue;
    std::wstring caption = MenuCaption(item);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = caption.data();
    if (item.kind == Kind::Menu) {
      ::SetMenuItemInfoW(menu_, onBar++, TRUE, &info);
      continue;
    }
    const int id = next++;
    menuItems_[id] = &item;
    // A greyed entry on the bar was added as an owner-drawn separator and has no string to set.
    if (item.kind != Kind::BarItem || item.enabled) {
      ::SetMenuItemInfoW(menu_, static_cast<UINT>(id), FALSE, &info);
    }
    if (item.kind == Kind::BarItem) ++onBar;
  }
  ::DrawMenuBar(window_);
}

void FormBuilder::SetMenuCaption(Command command, const std::string& caption) {
  for (const auto& [id, item] : menuItems_) {
    if (item->command != command) continue;
    // A copy, so the shortcut is joined to the new caption while the described entry stays as it
    // was; a later ShowTexts brings the described caption back.
    MenuEntry shown = *item;
    shown.caption = caption;
    std::wstring text = MenuCaption(shown);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    ::SetMenuItemInfoW(menu_, static_cast<UINT>(id), FALSE, &info);
  }
}

// A command may stand on several controls and menu items; all of them change together.
void FormBuilder::SetEnabled(Command command, bool enabled) {
  for (const Made& made : made_) {
    if (made.described->command == command) ::EnableWindow(made.hwnd, enabled);
  }
  bool inMenu = false;
  for (const auto& [id, item] : menuItems_) {
    if (item->command != command) continue;
    inMenu = true;
    ::EnableMenuItem(menu_, static_cast<UINT>(id),
                     MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  }
  // Windows does not redraw the bar by itself when an item on it changes.
  if (inMenu) ::DrawMenuBar(window_);
}

// The pointer leads into made_ and is good only while no more controls are added.
const FormBuilder::Made* FormBuilder::ControlById(int id) const {
  for (const Made& made : made_) {
    if (made.id == id) return &made;
  }
  return nullptr;
}

const MenuEntry* FormBuilder::MenuItemById(int id) const {
  const auto found = menuItems_.find(id);
  return found == menuItems_.end() ? nullptr : found->second;
}

// Null for an unknown name, and for a tool bar, which gets no window in BuildControls.
HWND FormBuilder::Control(std::string_view objectName) const {
  for (const Made& made : made_) {
    if (made.described->objectName == objectName) return made.hwnd;
  }
  return nullptr;
}

UINT FormBuilder::MenuCommand(std::string_view objectName) const {
  for (const auto& [id, item] : menuItems_) {
    if (item->objectName == objectName) return static_cast<UINT>(id);
  }
  // Ids start at kFirstMenuId, so 0 cannot be an item's and stands for no such item.
  return 0;
}

}  // namespace san8::win
