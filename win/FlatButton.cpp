/*
 * Implements a button as a window class of its own: Register ties Proc to the class name, and Proc
 * keeps one State per window in GWLP_USERDATA from WM_NCCREATE to WM_NCDESTROY. Mouse, keyboard
 * and button messages change that State and invalidate the window; Paint later draws from it and
 * from the window's text, enabled state and focus. Clicks by mouse, Space and BM_CLICK all end in
 * Click, which tells the parent. Fonts, icons and neighbours are borrowed handles that this code
 * does not destroy.
 */
#include "FlatButton.h"

#include <windowsx.h>

#include <string>

namespace san8::win {

namespace {

struct State {
  bool checked = false;
  // Set while Space is held down; a change of focus clears it too.
  bool spaceDown = false;
  // Where the arrow keys lead: 0 left, 1 right, 2 up, 3 down; null where there is no neighbour.
  HWND beside[4] = {};
  bool hot = false;
  // Stays true while the mouse is dragged off the button with its key down; `hot` tells whether it
  // is over the button.
  bool pressed = false;
  HICON picture = nullptr;
  HICON disabledPicture = nullptr;
  HFONT font = nullptr;
};

// Null before WM_NCCREATE has stored a State and after WM_NCDESTROY has cleared it.
State* StateOf(HWND window) {
  return reinterpret_cast<State*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The parent handles the command before this returns and may even destroy the button, so callers
// do not touch State afterwards.
void Click(HWND window) {
  ::SendMessageW(::GetParent(window), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(window), BN_CLICKED),
                 reinterpret_cast<LPARAM>(window));
}

void Paint(HWND window, const State& state) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window, &paint);
  RECT rect;
  ::GetClientRect(window, &rect);
  ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
  const bool enabled = ::IsWindowEnabled(window);
  // A mouse press dragged off the button lifts it again, as `hot` goes false; a press by Space has
  // no such condition.
  const bool sunken = (state.pressed && state.hot) || state.spaceDown;
  if (sunken) {
    ::DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
  } else if (state.checked) {
    // Filled as well as raised: a bevel alone does not show in every colour scheme.
    RECT inside = rect;
    ::InflateRect(&inside, -1, -1);
    ::FillRect(dc, &inside, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    ::DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
  } else if (state.hot && enabled) {
    ::DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
  }
  RECT content = rect;
  // One pixel down and right makes the content move with the pressed face.
  if (sunken) ::OffsetRect(&content, 1, 1);
  if (state.picture != nullptr) {
    ICONINFO info{};
    BITMAP bitmap{};
    if (::GetIconInfo(state.picture, &info)) {
      ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap),
                   &bitmap);
      // GetIconInfo makes new bitmaps that the caller must delete, or each repaint would leak
      // them.
      if (info.hbmColor) ::DeleteObject(info.hbmColor);
      if (info.hbmMask) ::DeleteObject(info.hbmMask);
    }
    // Centres the picture: 16 pixels in a width of 24 start at 4.
    const int x = content.left + (content.right - content.left - bitmap.bmWidth) / 2;
    const int y = content.top + (content.bottom - content.top - bitmap.bmHeight) / 2;
    HICON shown =
        enabled || state.disabledPicture == nullptr ? state.picture : state.disabledPicture;
    ::DrawIconEx(dc, x, y, shown, bitmap.bmWidth, bitmap.bmHeight, 0, nullptr, DI_NORMAL);
  } else {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    HGDIOBJ old = ::SelectObject(dc, state.font ? state.font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (!enabled) {
      // Etched, as Windows shows a disabled button's text.
      RECT shadow = content;
      ::OffsetRect(&shadow, 1, 1);
      ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
      ::DrawTextW(dc, text.c_str(), length, &shadow, format);
      ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    } else {
      ::SetTextColor(dc,
                     ::GetSysColor(state.checked && !sunken ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    }
    ::DrawTextW(dc, text.c_str(), length, &content, format);
    ::SelectObject(dc, old);
  }
  if (::GetFocus() == window) {
    RECT focus = rect;
    ::InflateRect(&focus, -3, -3);
    // The focus rectangle inverts what is under it: it shows on the fill and on the face.
    ::DrawFocusRect(dc, &focus);
  }
  ::EndPaint(window, &paint);
}

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  State* state = StateOf(window);
  switch (message) {
    case WM_NCCREATE:
      ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new State));
      break;
    case WM_NCDESTROY:
      delete state;
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    case WM_PAINT:
      if (state != nullptr) {
        Paint(window, *state);
        return 0;
      }
      break;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) ::InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT: {
      // The default handling stores the text first, so the repaint reads the new one.
      const LRESULT result = ::DefWindowProcW(window, message, wParam, lParam);
      ::InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      // A disabled window gets no mouse messages that would clear these, so they would still show
      // once it is enabled again.
      if (!wParam) state->hot = state->pressed = false;
      ::InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_MOUSEACTIVATE:
      // Clicking it leaves the focus where it was.
      return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
      // While the mouse is captured, moves outside arrive as well and may be negative;
      // GET_X_LPARAM keeps the sign, which LOWORD would lose.
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT rect;
      ::GetClientRect(window, &rect);
      const bool inside = ::PtInRect(&rect, point);
      if (inside != state->hot) {
        state->hot = inside;
        ::InvalidateRect(window, nullptr, TRUE);
      }
      if (inside) {
        // One WM_MOUSELEAVE uses up the request, so it is made anew on each move inside.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        ::TrackMouseEvent(&track);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      // During a press the captured moves decide `hot`, so leaving is ignored.
      if (!state->pressed) {
        state->hot = false;
        ::InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      state->pressed = true;
      state->hot = true;
      ::SetCapture(window);
      ::InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_LBUTTONUP: {
      if (!state->pressed) return 0;
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: that case then finds
      // no press to undo.
      state->pressed = false;
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT rect;
      ::GetClientRect(window, &rect);
      const bool inside = ::PtInRect(&rect, point);
      if (::GetCapture() == window) ::ReleaseCapture();
      state->hot = inside;
      ::InvalidateRect(window, nullptr, TRUE);
      if (inside && ::IsWindowEnabled(window)) Click(window);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // The capture was taken away in the middle of a press: the press ends without a click.
      if (state->pressed) {
        state->pressed = false;
        ::InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case BM_CLICK:
      if (::IsWindowEnabled(window)) Click(window);
      return 0;
    case BM_GETCHECK:
      return state->checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      if (state->checked != (wParam == BST_CHECKED)) {
        state->checked = wParam == BST_CHECKED;
        ::InvalidateRect(window, nullptr, TRUE);
        // A screen reader says the new state (AccessibleName answers it).
        ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
      }
      return 0;
    case BM_SETIMAGE: {
      // The old picture goes back to the sender, who can then destroy it.
      const HICON old = state->picture;
      state->picture = reinterpret_cast<HICON>(lParam);
      ::InvalidateRect(window, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case FlatButton::kSetDisabledImage:
      state->disabledPicture = reinterpret_cast<HICON>(lParam);
      ::InvalidateRect(window, nullptr, TRUE);
      return 0;
    case BM_GETIMAGE:
      return reinterpret_cast<LRESULT>(state->picture);
    case WM_GETDLGCODE:
      // Asks the dialog manager to leave the arrow keys to WM_KEYDOWN below instead of moving the
      // focus itself.
      return DLGC_BUTTON | DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // When the focus leaves with Space still down, its release goes to another window, so the
      // press is dropped without a click.
      state->spaceDown = false;
      ::InvalidateRect(window, nullptr, TRUE);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        state->spaceDown = true;
        ::InvalidateRect(window, nullptr, TRUE);
        return 0;
      }
      if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN) {
        // The numbers must match the wParam sent with kSetBeside, which fills the same array.
        const int arrow = wParam == VK_LEFT ? 0 : wParam == VK_RIGHT ? 1 : wParam == VK_UP ? 2 : 3;
        HWND target = state->beside[arrow];
        if (target != nullptr && target != window) {
          // The Tab stop goes along, so Tab comes back to the button last on.
          ::SetWindowLongPtrW(target, GWL_STYLE,
                              ::GetWindowLongPtrW(target, GWL_STYLE) | WS_TABSTOP);
          ::SetWindowLongPtrW(window, GWL_STYLE,
                              ::GetWindowLongPtrW(window, GWL_STYLE) & ~WS_TABSTOP);
          ::SetFocus(target);
        }
        return 0;
      }
      break;
    case WM_KEYUP:
      // Only a Space that also went down here clicks; one pressed in another window and released
      // here does not.
      if (wParam == VK_SPACE && state->spaceDown) {
        state->spaceDown = false;
        ::InvalidateRect(window, nullptr, TRUE);
        if (::IsWindowEnabled(window)) Click(window);
        return 0;
      }
      break;
    case FlatButton::kSetBeside:
      // An index past the four directions is ignored rather than written beyond the array.
      if (wParam < 4) state->beside[wParam] = reinterpret_cast<HWND>(lParam);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void FlatButton::Register(HINSTANCE instance) {
  // No background brush is set: Paint fills the whole face itself.
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  type.lpfnWndProc = Proc;
  type.hInstance = instance;
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = kClassName;
  ::RegisterClassExW(&type);
}

}  // namespace san8::win
