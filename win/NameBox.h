#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "EditLimit.h"

namespace san8::win {

class Balloon;

// A name box: what is typed or pasted comes in as far as it fits the game's bytes; a character
// that cannot be stored is refused with a balloon that says why.
class NameBox {
 public:
  NameBox(HWND box, std::size_t maxBytes, Balloon& balloon);
  ~NameBox();
  NameBox(const NameBox&) = delete;
  NameBox& operator=(const NameBox&) = delete;

  HWND hwnd() const { return box_; }

 private:
  static LRESULT CALLBACK Proc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR self);
  // False when nothing came in.
  bool Type(const std::wstring& incoming);

  HWND box_;
  EditLimit limit_;
  Balloon& balloon_;
  wchar_t pendingHighSurrogate_ = 0;
};

}  // namespace san8::win
