/*
 * Runs a small modeless window that is created once, then shown and hidden until its object is
 * destroyed. The constructor makes the window, has FormBuilder create the controls and calls
 * Place, which sizes everything for the current scale and shrinks the heading's font until it
 * fits. Place runs again when the language or the monitor's scale changes. Handle colours the
 * static texts, paints the owner-drawn controls as underlined text and turns clicks into commands.
 * Register must have run before the first object is made.
 */
#include "TAbout_Form.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "AboutFormLayout.h"
#include "Dpi.h"
#include "FlatButton.h"
#include "FontChoice.h"
#include "FontMaker.h"
#include "FormBuilder.h"
#include "HighContrast.h"
#include "WideText.h"

namespace san8::win {

namespace {

using form::AboutFormLayout;
using form::ControlKind;

// Used both to create the window and to work out its frame in Place; the two must agree or the
// client area gets the wrong size.
constexpr DWORD kAboutStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// Past IDOK and IDCANCEL, which Enter and Esc send.
constexpr int kFirstId = 100;

// Measures the control's text in a font the control need not have yet, so Place can try sizes
// without setting each one.
int TextWidth(HWND control, HFONT font) {
  const int length = ::GetWindowTextLengthW(control);
  // One character more than the text, for the terminating null that GetWindowTextW writes.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::GetWindowTextW(control, text.data(), length + 1);
  HDC dc = ::GetDC(control);
  // The old object goes back before the DC is released, since Place may delete `font` right after,
  // and a font must not be deleted while selected.
  HGDIOBJ old = ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), length, &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return size.cx;
}

}  // namespace

void TAbout_Form::Register(HINSTANCE instance) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  type.lpfnWndProc = Proc;
  type.hInstance = instance;
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // A system brush, which belongs to Windows and is not to be deleted.
  type.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  type.lpszClassName = kClassName;
  ::RegisterClassExW(&type);
}

TAbout_Form::TAbout_Form(HINSTANCE instance, HWND owner) : instance_(instance) {
  // Created with no size, because the scale is known only once the window exists; Place gives it
  // its size and position.
  window_ = ::CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClassName,
                              Wide(AboutFormLayout::Title()).c_str(), kAboutStyle, 0, 0, 0, 0,
                              owner, nullptr, instance, this);
  dpi_ = Dpi::ForWindow(window_);
  builder_ = std::make_unique<FormBuilder>(instance_, window_);
  builder_->BuildControls(AboutFormLayout::Controls(), kFirstId);
  Place();
}

// The stored pointer is cleared first, so messages sent during DestroyWindow get the default
// handling and do not reach an object being destroyed. The heading's font goes last, when no
// control uses it any more.
TAbout_Form::~TAbout_Form() {
  if (window_ != nullptr) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
  if (headingFont_ != nullptr) ::DeleteObject(headingFont_);
}

void TAbout_Form::SetCommands(std::function<void(form::Command, int)> commands) {
  commands_ = std::move(commands);
}

void TAbout_Form::Place() {
  builder_->Place(dpi_);
  for (const FormBuilder::Made& made : builder_->made()) {
    const form::ControlEntry& described = *made.described;
    if (described.font != form::FontRole::AboutHeading) continue;
    // 21-pixel characters; a stand-in font with wider glyphs gets as small as it takes for the
    // whole heading to show.
    const form::FontChoice font = form::FontChoice::Of(described.font);
    // Belongs to this method until it is stored in headingFont_; each size that is too wide is
    // deleted before the next is made.
    HFONT fitted = FontMaker::Make(font, dpi_, font.pixels);
    // Each round measures the font made before it: if 21 pixels are too wide, 20 is made, then
    // measured in turn. The last size made is 12, which is kept even if the heading is still too
    // wide.
    for (int pixels = font.pixels - 1;
         pixels >= 12 && TextWidth(made.hwnd, fitted) > Dpi::Scale(described.rect.width, dpi_);
         --pixels) {
      ::DeleteObject(fitted);
      fitted = FontMaker::Make(font, dpi_, pixels);
    }
    ::SendMessageW(made.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fitted), TRUE);
    // Deleted only after the control has been given the new font, so it never holds a deleted one.
    if (headingFont_ != nullptr) ::DeleteObject(headingFont_);
    headingFont_ = fitted;
  }
  // The described width and height are those of the client area; the frame is added to get the
  // window's size.
  RECT frame{0, 0, Dpi::Scale(AboutFormLayout::kWidth, dpi_),
             Dpi::Scale(AboutFormLayout::kHeight, dpi_)};
  Dpi::AdjustWindowRect(frame, kAboutStyle, false, WS_EX_DLGMODALFRAME, dpi_);
  ::SetWindowPos(window_, nullptr, Dpi::Scale(AboutFormLayout::kLeft, dpi_),
                 Dpi::Scale(AboutFormLayout::kTop, dpi_), frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TAbout_Form::Show() {
  ::ShowWindow(window_, SW_SHOW);
  ::SetForegroundWindow(window_);
  // Its one button has the keyboard: Enter presses it.
  if (HWND button = ::GetDlgItem(window_, IDOK)) ::SetFocus(button);
}

void TAbout_Form::Hide() { ::ShowWindow(window_, SW_HIDE); }

void TAbout_Form::ShowTexts() {
  ::SetWindowTextW(window_, Wide(AboutFormLayout::Title()).c_str());
  builder_->ShowTexts(AboutFormLayout::Controls(), {});
  // The heading is fitted again in its new font.
  Place();
  ::InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK TAbout_Form::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<TAbout_Form*>(create->lpCreateParams);
    // Set here and not only from CreateWindowExW's result, because Handle uses window_ for
    // messages that come before that call returns.
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TAbout_Form*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT TAbout_Form::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
      // The message names the control only by its handle, so its description is looked up among
      // the made controls. One without a colour keeps the DC's own text colour.
      for (const FormBuilder::Made& made : builder_->made()) {
        const form::ControlEntry* described = made.described;
        if (made.hwnd == reinterpret_cast<HWND>(lParam) && described->colour) {
          ::SetTextColor(dc, HighContrast::TextOnFace(*described->colour));
        }
      }
      // The control fills its background with this brush, which matches the colour set behind the
      // letters.
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      for (const FormBuilder::Made& made : builder_->made()) {
        const form::ControlEntry* described = made.described;
        HWND control = made.hwnd;
        if (control != item->hwndItem) continue;
        HDC dc = item->hDC;
        RECT rect = item->rcItem;
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
        // Owner-drawn controls get a DC without their font, so the control is asked for the one it
        // was given.
        auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
        HGDIOBJ old = ::SelectObject(dc, font);
        const COLORREF colour = described->colour ? HighContrast::TextOnFace(*described->colour)
                                                  : ::GetSysColor(COLOR_BTNTEXT);
        ::SetTextColor(dc, colour);
        ::SetBkMode(dc, TRANSPARENT);
        const std::wstring text = Wide(described->caption);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                    DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        // One pixel below the baseline, but within the rectangle: with the top at 0 and an ascent
        // of 12 the line is at 13, or at 12 if the bottom is 13.
        const int y = std::min<int>(rect.top + metrics.tmAscent + 1, rect.bottom - 1);
        // As long as the text, cut at the control's right edge: a text 80 pixels wide in a control
        // of 60 gets a line of 60.
        RECT line{rect.left, y, std::min<LONG>(rect.left + size.cx, rect.right), y + 1};
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &line, brush);
        ::DeleteObject(brush);
        ::SelectObject(dc, old);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        // Esc (IDCANCEL) closes the box as its one button (IDOK) does.
        const int id = LOWORD(wParam) == IDCANCEL ? IDOK : LOWORD(wParam);
        // Null for an id that belongs to no control, and the click is then ignored.
        if (const FormBuilder::Made* made = builder_->ControlById(id)) {
          if (commands_) {
            // With a receiver set, the box does not hide itself here; that is left to whoever gets
            // the command.
            commands_(made->described->command, made->described->index);
          } else if (made->described->command == form::Command::CloseAbout) {
            Hide();
          }
        }
      }
      return 0;
    case WM_CLOSE:
      // Closed, it is only hidden, to be shown again.
      Hide();
      return 0;
    case WM_ACTIVATE:
      // The high word is nonzero for a minimized window, which should not take the focus.
      // Returning 0 skips the default handling, which would move the focus from the button to the
      // window itself.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        if (HWND button = ::GetDlgItem(window_, IDOK)) ::SetFocus(button);
        return 0;
      }
      break;
    case WM_DPICHANGED: {
      // Must be set before Place, which scales the controls, the frame and the heading's font by
      // it.
      dpi_ = HIWORD(wParam);
      Place();
      return 0;
    }
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace san8::win
