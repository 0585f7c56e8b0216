// Writing the code pages in the browser. Its C library (musl) reads GBK and Big5 but writes
// neither, so each code page's reading is turned around once: every two-byte code it reads as
// one character gives that character its code.
#include <cstdint>
#include <unordered_map>

#include "CodePageText.h"
#include "Iconv.h"

namespace san8 {

namespace {

using Codes = std::unordered_map<char32_t, std::uint16_t>;

Codes ReadBackwards(CodePageText::Kind kind) {
  Codes codes;
  Iconv cd("UTF-32LE", IconvName(kind));
  if (!cd.ok()) return codes;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      unsigned char out[8] = {};
      char* inPtr = in;
      size_t inLeft = 2;
      char* outPtr = reinterpret_cast<char*>(out);
      size_t outLeft = sizeof(out);
      const size_t done = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
      iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
      // One character from both bytes; the first code that reads as it is its code.
      if (done == static_cast<size_t>(-1) || inLeft != 0 || sizeof(out) - outLeft != 4) continue;
      const char32_t character = out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
      if (character < 0x80 || character == 0xFFFD) continue;
      codes.emplace(character, static_cast<std::uint16_t>(lead << 8 | trail));
    }
  }
  return codes;
}

const Codes& CodesOf(CodePageText::Kind kind) {
  static const Codes gbk = ReadBackwards(CodePageText::Kind::Gbk);
  static const Codes big5 = ReadBackwards(CodePageText::Kind::Big5);
  return kind == CodePageText::Kind::Gbk ? gbk : big5;
}

}  // namespace

std::optional<std::string> CodePageText::FromUtf8(std::string_view utf8) const {
  const Codes& codes = CodesOf(kind_);
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t width = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
    if (width == 0 || i + width > utf8.size()) return std::nullopt;
    char32_t character = width == 1 ? lead : lead & (0x7F >> width);
    for (std::size_t k = 1; k < width; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      character = character << 6 | (next & 0x3F);
    }
    i += width;
    if (character < 0x80) {
      out += static_cast<char>(character);
      continue;
    }
    const auto code = codes.find(character);
    if (code == codes.end()) return std::nullopt;
    out += static_cast<char>(code->second >> 8);
    out += static_cast<char>(code->second & 0xFF);
  }
  return out;
}

}  // namespace san8
