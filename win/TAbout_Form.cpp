#include "TAbout_Form.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "AboutFormLayout.h"
#include "Dpi.h"
#include "FlatButton.h"
#include "FontChoice.h"
#include "FontMaker.h"
#include "WideText.h"

namespace san8::win {

namespace {

using form::AboutFormLayout;
using form::ControlKind;

constexpr DWORD kAboutStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr int kFirstId = 1;

int TextWidth(HWND control, HFONT font) {
  const int length = ::GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::GetWindowTextW(control, text.data(), length + 1);
  HDC dc = ::GetDC(control);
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
  type.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  type.lpszClassName = kClassName;
  ::RegisterClassExW(&type);
}

TAbout_Form::TAbout_Form(HINSTANCE instance, HWND owner) : instance_(instance) {
  window_ = ::CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClassName,
                              Wide(AboutFormLayout::Title()).c_str(), kAboutStyle, 0, 0, 0, 0,
                              owner, nullptr, instance, this);
  dpi_ = Dpi::ForWindow(window_);
  Build();
  Place();
}

TAbout_Form::~TAbout_Form() {
  if (window_ != nullptr) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
  for (HFONT font : fonts_) ::DeleteObject(font);
}

void TAbout_Form::Build() {
  int id = kFirstId;
  for (const form::ControlEntry& described : AboutFormLayout::Controls()) {
    const bool button =
        described.kind == ControlKind::TextButton || described.kind == ControlKind::PictureButton;
    // A credit line draws its own underline: GDI's would fall below a line as high as its
    // characters.
    const DWORD style = button                                       ? 0
                        : described.kind == ControlKind::CreditLabel ? SS_OWNERDRAW
                                                                     : SS_LEFT | SS_NOPREFIX;
    HWND control = ::CreateWindowExW(
        0, button ? FlatButton::kClassName : WC_STATICW, Wide(described.caption).c_str(),
        WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance_, nullptr);
    controls_.emplace_back(&described, control);
  }
}

void TAbout_Form::Place() {
  for (HFONT font : fonts_) ::DeleteObject(font);
  fonts_.clear();
  for (const auto& [described, control] : controls_) {
    const form::FontChoice font = form::FontChoice::Of(described->font);
    ::SetWindowPos(control, nullptr, Dpi::Scale(described->rect.x, dpi_),
                   Dpi::Scale(described->rect.y, dpi_), Dpi::Scale(described->rect.width, dpi_),
                   Dpi::Scale(described->rect.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    HFONT made = FontMaker::Make(font, dpi_, font.pixels);
    if (described->font == form::FontRole::AboutHeading) {
      // 21-pixel characters; a stand-in font with wider glyphs gets as small as it takes for
      // the whole heading to show.
      for (int pixels = font.pixels - 1;
           pixels >= 12 && TextWidth(control, made) > Dpi::Scale(described->rect.width, dpi_);
           --pixels) {
        ::DeleteObject(made);
        made = FontMaker::Make(font, dpi_, pixels);
      }
    }
    fonts_.push_back(made);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
  }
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
}

void TAbout_Form::Hide() { ::ShowWindow(window_, SW_HIDE); }

void TAbout_Form::ShowTexts() {
  ::SetWindowTextW(window_, Wide(AboutFormLayout::Title()).c_str());
  const std::vector<form::ControlEntry>& now = AboutFormLayout::Controls();
  for (std::size_t i = 0; i < controls_.size() && i < now.size(); ++i) {
    controls_[i].first = &now[i];
    ::SetWindowTextW(controls_[i].second, Wide(now[i].caption).c_str());
  }
  // The heading is fitted again in its new font.
  Place();
  ::InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK TAbout_Form::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<TAbout_Form*>(create->lpCreateParams);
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
      for (const auto& [described, control] : controls_) {
        if (control == reinterpret_cast<HWND>(lParam) && described->colour) {
          ::SetTextColor(
              dc, RGB(described->colour->red, described->colour->green, described->colour->blue));
        }
      }
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      for (const auto& [described, control] : controls_) {
        if (control != item->hwndItem) continue;
        HDC dc = item->hDC;
        RECT rect = item->rcItem;
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
        auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
        HGDIOBJ old = ::SelectObject(dc, font);
        const COLORREF colour =
            described->colour
                ? RGB(described->colour->red, described->colour->green, described->colour->blue)
                : ::GetSysColor(COLOR_WINDOWTEXT);
        ::SetTextColor(dc, colour);
        ::SetBkMode(dc, TRANSPARENT);
        const std::wstring text = Wide(described->caption);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                    DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        const int y = std::min<int>(rect.top + metrics.tmAscent + 1, rect.bottom - 1);
        RECT line{rect.left, y, std::min<LONG>(rect.left + size.cx, rect.right), y + 1};
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &line, brush);
        ::DeleteObject(brush);
        ::SelectObject(dc, old);
      }
      return TRUE;
    }
    case WM_COMMAND:
      for (const auto& [described, control] : controls_) {
        if (control == reinterpret_cast<HWND>(lParam) &&
            described->command == form::Command::CloseAbout) {
          Hide();
        }
      }
      return 0;
    case WM_CLOSE:
      // Closed, it is only hidden, to be shown again.
      Hide();
      return 0;
    case WM_DPICHANGED: {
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
