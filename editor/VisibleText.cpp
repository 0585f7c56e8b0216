/*
 * Walks a text character by character, copying what can be seen and writing hidden characters and
 * undecodable bytes as codes. DecodeAt reports a bad byte as width 0; Of then steps one byte, so
 * the walk moves on and can pick up again at the next valid character. The count runs on past the
 * cut, because the closing note gives the total.
 */
#include "VisibleText.h"

#include <cstdio>

#include "Texts.h"

namespace san8 {

namespace {

// The code point of the UTF-8 character at `at` and its width, or width 0 when no valid
// character starts there.
struct Decoded {
  char32_t code = 0;
  std::size_t width = 0;
};

Decoded DecodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t width = 0;
  char32_t code = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    width = 2;
    code = lead & 0x1F;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    width = 3;
    code = lead & 0x0F;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    width = 4;
    code = lead & 0x07;
    lowest = 0x10000;
  } else {
    return {};
  }
  if (at + width > text.size()) return {};
  for (std::size_t i = 1; i < width; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3F);
  }
  // The lead byte alone does not rule out overlong forms: E0 80 80 decodes to 0, below 0x800, and
  // is refused here.
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, width};
}

// The longest result, "<U+10FFFF>", takes 10 characters and the end mark, so 16 bytes are enough.
std::string Code(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool VisibleText::IsHidden(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x34F || c == 0x61C ||
         c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFFB) ||
         (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF) ||
         // Private use: no font the player has draws these the same, most draw nothing.
         (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000;
}

std::string VisibleText::Of(std::string_view text) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    const Decoded d = DecodeAt(text, at);
    // A bad byte counts as one character: a text of E4 B8 alone gives "<0xE4><0xB8>" and a count
    // of 2.
    const std::size_t width = d.width > 0 ? d.width : 1;
    if (characters < kShownCharacters) {
      if (d.width == 0) {
        shown += Code("<0x%02X>", static_cast<unsigned char>(text[at]));
      } else if (IsHidden(d.code)) {
        shown += Code("<U+%04X>", static_cast<unsigned>(d.code));
      } else {
        shown += text.substr(at, width);
      }
    }
    at += width;
  }
  // A text of exactly 24 characters is shown whole; the 25th brings the note.
  if (characters > kShownCharacters) {
    shown += Tr(TextId::CutShort, {std::to_string(characters)});
  }
  return shown;
}

}  // namespace san8
