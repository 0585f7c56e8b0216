/*
 * Filters what enters an edit control by subclassing it. Typed characters and pastes are caught
 * before the control acts on them and take one path, which asks the byte limit how much fits and
 * replaces the selection with that part. The control holds a raw pointer to the object until its
 * destructor runs, so the object must stay at its address.
 */
#include "NameBox.h"

#include <commctrl.h>

#include <algorithm>

#include "Balloon.h"
#include "EditText.h"
#include "WideText.h"

namespace san8::win {

NameBox::NameBox(HWND box, std::size_t maxBytes, Balloon& balloon)
    : box_(box), limit_(EditLimit::NameBox(maxBytes)), balloon_(balloon) {
  ::SetWindowSubclass(box_, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
}

NameBox::~NameBox() { ::RemoveWindowSubclass(box_, Proc, 1); }

LRESULT CALLBACK NameBox::Proc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
  auto* self = reinterpret_cast<NameBox*>(data);
  switch (message) {
    case WM_CHAR: {
      const auto unit = static_cast<wchar_t>(wParam);
      // Keys that edit (Backspace, the clipboard's Ctrl keys) are the box's own.
      if (unit < 0x20 || unit == 0x7F) break;
      // A character beyond U+FFFF arrives as two messages: U+20000 is 0xD840, held here, then
      // 0xDC00, which completes it.
      if (IS_HIGH_SURROGATE(unit)) {
        self->pendingHighSurrogate_ = unit;
        return 0;
      }
      std::wstring incoming;
      if (IS_LOW_SURROGATE(unit) && self->pendingHighSurrogate_ != 0) {
        incoming += self->pendingHighSurrogate_;
      }
      self->pendingHighSurrogate_ = 0;
      incoming += unit;
      self->Type(incoming);
      return 0;
    }
    case WM_PASTE:
      self->Type(ClipboardLine(box));
      return 0;
    case WM_KILLFOCUS:
      self->balloon_.Hide();
      break;
    default:
      break;
  }
  return ::DefSubclassProc(box, message, wParam, lParam);
}

bool NameBox::Type(const std::wstring& incoming) {
  if (incoming.empty()) return false;
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = TextOf(box_);
  // substr throws when its start lies past the end, so both positions are kept within the text.
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
  // The selection is left out because it will be replaced: with BC selected in ABCD, the limit
  // sees A before and D after.
  const EditLimit::Insert insert =
      limit_.Take(Utf8(text.substr(0, start)), Utf8(incoming), Utf8(text.substr(end)));
  if (insert.refusal) {
    balloon_.Show(box_, *insert.refusal);
  } else if (insert.kept.size() < Utf8(incoming).size()) {
    ::MessageBeep(MB_OK);
  }
  // Nothing came in: a refused key over a selection must not cost the player the selection.
  if (insert.kept.empty()) return false;
  ::SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(insert.kept).c_str()));
  return true;
}

}  // namespace san8::win
