#include "TMainForm.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "AbilityBox.h"
#include "Balloon.h"
#include "CharacterFileAccess.h"
#include "Clipboard.h"
#include "Dpi.h"
#include "DropFilter.h"
#include "EditText.h"
#include "FlatButton.h"
#include "FormBuilder.h"
#include "MainFormLayout.h"
#include "MessageDisplay.h"
#include "NameBox.h"
#include "OpenFileDialog.h"
#include "OpenTexts.h"
#include "ProgramTitle.h"
#include "TAbout_Form.h"
#include "TacticList.h"
#include "Texts.h"
#include "WideText.h"
#include "WindowQuestions.h"

namespace san8::win {

namespace {

using form::Command;
using form::ControlKind;
using form::MainFormLayout;

// Not WS_CLIPCHILDREN: the group boxes leave their inside for the window to paint.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;

}  // namespace

void TMainForm::Register(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES;
  ::InitCommonControlsEx(&controls);
  FlatButton::Register(instance);
  TAbout_Form::Register(instance);
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  type.lpfnWndProc = Proc;
  type.hInstance = instance;
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  type.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
  type.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON),
                                                 ::GetSystemMetrics(SM_CYSMICON), 0));
  type.lpszClassName = kClassName;
  ::RegisterClassExW(&type);
}

TMainForm::TMainForm(HINSTANCE instance, MessageDisplay& display,
                     std::optional<std::vector<std::filesystem::path>> tableFolders)
    : instance_(instance),
      questions_(std::make_unique<WindowQuestions>(display)),
      tableFolders_(std::move(tableFolders)) {
  window_ = ::CreateWindowExW(kExStyle, kClassName, Wide(MainFormLayout::Title()).c_str(), kStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
  dpi_ = Dpi::ForWindow(window_);
  DropFilter::AllowFromExplorer(window_);
  questions_->SetOwner(window_);
  openDialog_.SetOwner(window_);
  state_ = std::make_unique<EditorState>(*this, *questions_, openDialog_);
  runner_ = std::make_unique<CommandRunner>(*state_, *this, *questions_);
  BuildControls();
  Place();
  Centre();
  about_ = std::make_unique<TAbout_Form>(instance, window_);
  about_->SetCommands([this](Command command, int index) { runner_->Run(command, index); });
  tableWindow_ = std::make_unique<CharacterTableWindow>(
      window_, [this](Command command, int index) { runner_->Run(command, index); });
  tableWindow_->SetDpi(dpi_);
  table_ = std::make_unique<CharacterTableState>(*state_, *tableWindow_, *this, *questions_);
  tableWindow_->SetState(table_.get());
  runner_->SetTable(table_.get());
  runner_->Start(tableFolders_);
}

TMainForm::~TMainForm() {
  about_.reset();
  table_.reset();
  tableWindow_.reset();
  if (window_ != nullptr) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
}

// Making the window -----------------------------------------------------------------------------

void TMainForm::BuildControls() {
  builder_ = std::make_unique<FormBuilder>(instance_, window_);
  builder_->BuildMenu(MainFormLayout::Menu());
  builder_->BuildControls(MainFormLayout::Controls());
  // Tab walks the controls in the order of the windows; only these stop it.
  builder_->SetTabOrder(MainFormLayout::TabOrder());
  balloon_ = std::make_unique<Balloon>(instance_, window_);
  for (const FormBuilder::Made& made : builder_->made()) {
    const auto index = static_cast<std::size_t>(made.described->index);
    switch (made.described->kind) {
      case ControlKind::NameEdit:
        names_.at(index) = made.hwnd;
        nameBoxes_.push_back(std::make_unique<NameBox>(
            made.hwnd, static_cast<std::size_t>(made.described->maxBytes), *balloon_));
        break;
      case ControlKind::AbilityEdit:
        abilities_.at(index) = made.hwnd;
        AbilityBox::Subclass(made.hwnd);
        break;
      case ControlKind::SkillButton:
        skills_.at(index) = made.hwnd;
        break;
      case ControlKind::TacticList:
        tactics_.at(index) = made.hwnd;
        TacticList::Subclass(made.hwnd);
        break;
      case ControlKind::StringGrid:
        grid_ = made.hwnd;
        break;
      case ControlKind::StatusBar:
        status_ = made.hwnd;
        break;
      default:
        break;
    }
  }
  // The status line's tool tip, given by the editor.
  TOOLINFOW tip{};
  tip.cbSize = sizeof(tip);
  tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tip.hwnd = window_;
  tip.uId = reinterpret_cast<UINT_PTR>(status_);
  tip.lpszText = const_cast<wchar_t*>(L"");
  ::SendMessageW(builder_->toolTips(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
  ::SendMessageW(builder_->toolTips(), TTM_ACTIVATE, FALSE, 0);
}

HWND TMainForm::balloon() const { return balloon_->hwnd(); }

bool TMainForm::TranslateShortcut(MSG& message) const {
  // Keys typed in this window only: not in the About box, which has keys of its own.
  if (window_ == nullptr || (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) {
    return false;
  }
  return builder_->TranslateShortcut(message);
}

bool TMainForm::TakeKeys(MSG& message) {
  if (TranslateShortcut(message) || tableWindow_->TranslateKey(message)) return true;
  return (window_ != nullptr && ::IsDialogMessageW(window_, &message)) ||
         ::IsDialogMessageW(about_->hwnd(), &message);
}

void TMainForm::Place() {
  // On a screen too small for the window at the monitor's scale (200 % on 1366 × 768), the
  // client area is laid out at the largest scale that fits, frame and all.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  layout_ = Dpi::Fitting(dpi_, MainFormLayout::kClientWidth, MainFormLayout::kClientHeight,
                         monitor.rcWork, kStyle, kExStyle);
  builder_->Place(layout_, &MainFormLayout::InClientArea);
  balloon_->SetFont(builder_->Font(form::FontRole::Song12), layout_);
  questions_->SetDpi(dpi_);
}

void TMainForm::Centre() {
  RECT frame{0, 0, Dpi::Scale(MainFormLayout::kClientWidth, layout_),
             Dpi::Scale(MainFormLayout::kClientHeight, layout_)};
  Dpi::AdjustWindowRect(frame, kStyle, true, kExStyle, dpi_);
  const int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  // The window as a whole, title bar and borders included, in the middle of the work area.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  ::SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps makes the client area smaller: give it back.
  RECT client;
  ::GetClientRect(window_, &client);
  const int missing = Dpi::Scale(MainFormLayout::kClientHeight, layout_) - client.bottom;
  if (missing > 0) {
    height += missing;
    ::SetWindowPos(window_, nullptr, 0, 0, width, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TMainForm::ApplyDpi(UINT dpi, const RECT* suggested) {
  dpi_ = dpi;
  Place();
  if (suggested != nullptr) {
    RECT frame{0, 0, Dpi::Scale(MainFormLayout::kClientWidth, layout_),
               Dpi::Scale(MainFormLayout::kClientHeight, layout_)};
    Dpi::AdjustWindowRect(frame, kStyle, true, kExStyle, dpi_);
    ::SetWindowPos(window_, nullptr, suggested->left, suggested->top, frame.right - frame.left,
                   frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::InvalidateRect(window_, nullptr, TRUE);
}

void TMainForm::BringForward() {
  if (::IsIconic(window_)) ::ShowWindow(window_, SW_RESTORE);
  ::SetForegroundWindow(window_);
}

void TMainForm::Show(int how) {
  ::ShowWindow(window_, how);
  ::UpdateWindow(window_);
  // After the window is on the screen, so the player sees what the notice is about.
  runner_->WindowShown();
}

// Looking up controls -------------------------------------------------------------------------

HWND TMainForm::Control(std::string_view objectName) const { return builder_->Control(objectName); }

UINT TMainForm::MenuCommand(std::string_view objectName) const {
  return builder_->MenuCommand(objectName);
}

// Messages -------------------------------------------------------------------------------------

LRESULT CALLBACK TMainForm::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<TMainForm*>(create->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TMainForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT TMainForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == Balloon::kTimer) balloon_->Hide();
      return 0;
    case WM_MOVE:
      balloon_->Hide();
      break;
    case WM_MEASUREITEM:
      if (builder_->MeasureMenuEntry(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_DRAWITEM:
      if (builder_->DrawMenuEntry(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_ACTIVATE:
      // The keyboard comes back where it was after a question, a dialog or another program.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(window_, focus)) keyboard_ = focus;
      } else if (!HIWORD(wParam)) {
        GiveBackKeyboard();
      }
      return 0;
    case WM_SETFOCUS:
      GiveBackKeyboard();
      return 0;
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      if (runner_->MayClose()) ::DestroyWindow(window_);
      return 0;
    case WM_QUERYENDSESSION:
      // A critical shutdown goes on whatever the answer: there is no time to ask.
      if ((static_cast<DWORD>(lParam) & ENDSESSION_CRITICAL) != 0) return TRUE;
      // Logging off ends the program as closing the window does, so it asks as that does,
      // from the front, where the player sees the question.
      if (state_->Changed()) BringForward();
      return runner_->MayClose() ? TRUE : FALSE;
    case WM_DESTROY:
      window_ = nullptr;
      if (quitOnDestroy_) ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

void TMainForm::OnCommand(int id, int code, HWND from) {
  if (from == nullptr) {
    // A menu item.
    if (const form::MenuEntry* item = builder_->MenuItemById(id)) runner_->Run(item->command);
    return;
  }
  const FormBuilder::Made* made = builder_->ControlById(id);
  if (made == nullptr) return;
  const ControlKind kind = made->described->kind;
  if (kind == ControlKind::StringGrid) {
    if (code == LBN_SELCHANGE) runner_->Run(made->described->command);
    // A double-click on a character opens the table of all of them.
    if (code == LBN_DBLCLK) runner_->Run(Command::ShowTable);
    return;
  }
  if (code == EN_CHANGE && kind == ControlKind::AbilityEdit) AbilityBox::Fold(from);
  if (code == BN_CLICKED) {
    runner_->Run(made->described->command, made->described->index);
  } else if ((code == EN_CHANGE &&
              (kind == ControlKind::NameEdit || kind == ControlKind::AbilityEdit)) ||
             (code == CBN_SELCHANGE && kind == ControlKind::TacticList)) {
    // Every edit of the panel is reported; the editor tells the program's own filling apart.
    runner_->PanelEdited();
  }
}

void TMainForm::OnDropFiles(HDROP drop) {
  // One file is opened as a choice in the dialog; several, or none, are not taken.
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::wstring file;
  if (count == 1) {
    const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
    file.resize(length + 1);
    ::DragQueryFileW(drop, 0, file.data(), length + 1);
    file.resize(length);
  }
  ::DragFinish(drop);
  if (!file.empty()) OpenFile(std::filesystem::path(file));
}

void TMainForm::OpenFile(const std::filesystem::path& path) { runner_->OpenFile(path); }

void TMainForm::LanguageChanged() { runner_->LanguageChanged(); }

void TMainForm::ShowWindowTexts() {
  const bool changed = blockingShutdown_;
  // The title and the reason Windows shows for holding up a shutdown, in the new language.
  blockingShutdown_ = false;
  if (changed) ::ShutdownBlockReasonDestroy(window_);
  SetChangedMark(changed);
  builder_->ShowTexts(MainFormLayout::Controls(), MainFormLayout::Menu());
  // The fonts of the language, and with them the tool tips of the layout.
  Place();
  ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  about_->ShowTexts();
}

void TMainForm::ShowAbout() { about_->Show(); }

void TMainForm::HideAbout() { about_->Hide(); }

void TMainForm::CloseWindow() { ::PostMessageW(window_, WM_CLOSE, 0, 0); }

void TMainForm::SetClipboardText(const std::string& text) { Clipboard::SetText(window_, text); }

std::string TMainForm::ClipboardText() { return Clipboard::Text(window_); }

void TMainForm::SetMenuCaption(Command command, const std::string& caption) {
  builder_->SetMenuCaption(command, caption);
}

void TMainForm::PutKeyboardOn(std::string_view objectName) {
  HWND control = Control(objectName);
  if (control == nullptr) return;
  keyboard_ = control;
  if (::GetActiveWindow() == window_) ::SetFocus(control);
}

void TMainForm::GiveBackKeyboard() {
  // Never the window itself, where no key does anything: the control last on, else the first
  // that Tab stops at.
  HWND to = keyboard_;
  if (to == nullptr || !::IsWindow(to) || !::IsWindowEnabled(to) || !::IsWindowVisible(to)) {
    to = ::GetNextDlgTabItem(window_, nullptr, FALSE);
  }
  if (to != nullptr) ::SetFocus(to);
}

bool TMainForm::SkillChosen(int skill) {
  return ::SendMessageW(skills_.at(static_cast<std::size_t>(skill)), BM_GETCHECK, 0, 0) ==
         BST_CHECKED;
}

void TMainForm::SetSkillChosen(int skill, bool chosen) {
  ::SendMessageW(skills_.at(static_cast<std::size_t>(skill)), BM_SETCHECK,
                 chosen ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::string TMainForm::NameText(int name) {
  return Utf8(TextOf(names_.at(static_cast<std::size_t>(name))));
}

void TMainForm::SetNameText(int name, const std::string& text) {
  ::SetWindowTextW(names_.at(static_cast<std::size_t>(name)), Wide(text).c_str());
}

std::string TMainForm::AbilityText(int ability) {
  return Utf8(TextOf(abilities_.at(static_cast<std::size_t>(ability))));
}

int TMainForm::TacticLevel(int tactic) {
  return static_cast<int>(
      ::SendMessageW(tactics_.at(static_cast<std::size_t>(tactic)), CB_GETCURSEL, 0, 0));
}

void TMainForm::SetTacticLevel(int tactic, int level) {
  ::SendMessageW(tactics_.at(static_cast<std::size_t>(tactic)), CB_SETCURSEL,
                 static_cast<WPARAM>(level), 0);
}

void TMainForm::SetAbilityText(int ability, const std::string& text) {
  ::SetWindowTextW(abilities_.at(static_cast<std::size_t>(ability)), Wide(text).c_str());
}

// The panel ------------------------------------------------------------------------------------

void TMainForm::ShowValues(const CharacterValues& values) { panel_.Show(values); }
void TMainForm::ClearPanel() { panel_.Clear(); }
CharacterValues TMainForm::CollectValues() { return panel_.Collect(); }
std::array<std::string, 3> TMainForm::PanelNames() { return panel_.Names(); }
void TMainForm::SetPanelNames(const std::array<std::string, 3>& names,
                              const std::array<std::string, 3>& big5) {
  panel_.SetNames(names, big5);
}

void TMainForm::SetChangedMark(bool changed) {
  const std::string title = MainFormLayout::Title();
  ::SetWindowTextW(window_, Wide(changed ? "*" + title : title).c_str());
  // While there is something to lose, Windows' screen of programs that hold up a shutdown
  // says what.
  if (changed == blockingShutdown_) return;
  blockingShutdown_ = changed;
  if (changed) {
    ::ShutdownBlockReasonCreate(window_, Wide(Tr(TextId::UnsavedShutdownReason)).c_str());
  } else {
    ::ShutdownBlockReasonDestroy(window_);
  }
}

// The list, the status line and the enabled states -------------------------------------------

void TMainForm::SetStatusText(const std::string& text) {
  ::SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

void TMainForm::SetStatusToolTip(const std::string& text) {
  TOOLINFOW tip{};
  tip.cbSize = sizeof(tip);
  tip.hwnd = window_;
  tip.uFlags = TTF_IDISHWND;
  tip.uId = reinterpret_cast<UINT_PTR>(status_);
  const std::wstring wide = Wide(text);
  tip.lpszText = const_cast<wchar_t*>(wide.c_str());
  ::SendMessageW(builder_->toolTips(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tip));
  ::SendMessageW(builder_->toolTips(), TTM_ACTIVATE, !text.empty(), 0);
}

void TMainForm::SetListRows(const std::vector<std::string>& rows) {
  ::SendMessageW(grid_, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(grid_, LB_RESETCONTENT, 0, 0);
  for (const std::string& row : rows) {
    ::SendMessageW(grid_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(row).c_str()));
  }
  if (rows.empty()) ::SendMessageW(grid_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
  // Setting the selection tells nobody: the open flow's refilling is no choice of a row.
  ::SendMessageW(grid_, LB_SETCURSEL, 0, 0);
  ::SendMessageW(grid_, LB_SETTOPINDEX, 0, 0);
  ::SendMessageW(grid_, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(grid_, nullptr, TRUE);
}

void TMainForm::SetListRow(int row, const std::string& text) {
  const int count = static_cast<int>(::SendMessageW(grid_, LB_GETCOUNT, 0, 0));
  if (row < 0 || row >= count) return;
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

void TMainForm::SelectListRow(int row) {
  // Scrolls the row into view; the flow shows the row's character itself.
  ::SendMessageW(grid_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

int TMainForm::SelectedListRow() const {
  return static_cast<int>(::SendMessageW(grid_, LB_GETCURSEL, 0, 0));
}

void TMainForm::SetEnabled(Command command, bool enabled) {
  builder_->SetEnabled(command, enabled);
}

}  // namespace san8::win
