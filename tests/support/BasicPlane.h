#pragma once

#include <string>
#include <vector>

namespace san8::test {

// One character (not a surrogate) as UTF-8.
inline std::string Utf8Of(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// Every character of Unicode's Basic Multilingual Plane, as UTF-8.
inline std::vector<std::string> BasicPlane() {
  std::vector<std::string> characters;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (c < 0xD800 || c > 0xDFFF) characters.push_back(Utf8Of(c));
  }
  return characters;
}

// The game's text as Big5 has it, judged here on its own, not by the code under test: ASCII
// bytes, or a lead byte 0xA1..0xF9 with a trail byte 0x40..0x7E or 0xA1..0xFE.
inline bool AsciiOrBig5(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) continue;
    if (lead < 0xA1 || lead > 0xF9 || ++i == bytes.size()) return false;
    const auto trail = static_cast<unsigned char>(bytes[i]);
    if (!(trail >= 0x40 && trail <= 0x7E) && !(trail >= 0xA1 && trail <= 0xFE)) return false;
  }
  return true;
}

}  // namespace san8::test
