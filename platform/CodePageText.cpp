/*
 * Measures characters and unreadable marks in double-byte text by the ranges of the lead and trail
 * bytes alone, so a width of 2 doesn't prove that the pair names a character.
 */
#include "CodePageText.h"

namespace san8 {

namespace {

bool IsBig5Trail(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
}

}  // namespace

CodePageText::CodePageText(Kind kind) : kind_(kind) {}

std::size_t CodePageText::CharacterWidth(std::string_view bytes, std::size_t at) const {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  // 0x80 alone is "€" in code page 936, as in the C library's GBK.
  if (lead <= 0x80) return 1;
  // A lead byte at the very end has no trail, so it forms no character.
  if (lead == 0xFF || at + 1 >= bytes.size()) return 0;
  const auto trail = static_cast<unsigned char>(bytes[at + 1]);
  if (kind_ == Kind::Big5) return IsBig5Trail(trail) ? 2 : 0;
  return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 0;
}

std::size_t CodePageText::MarkedWidth(std::string_view bytes, std::size_t at) const {
  if (kind_ != Kind::Big5) return 1;
  const auto lead = static_cast<unsigned char>(bytes[at]);
  // In Big5, A4 40 is one mark, but A4 20 marks only A4.
  const bool pair = lead >= 0x81 && lead <= 0xFE && at + 1 < bytes.size() &&
                    IsBig5Trail(static_cast<unsigned char>(bytes[at + 1]));
  return pair ? 2 : 1;
}

}  // namespace san8
