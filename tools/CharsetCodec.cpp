/*
 * Converts whole strings between one encoding and UTF-8 through two iconv descriptors, opened in
 * the constructor and closed in the destructor. Decode and Encode differ only in the descriptor
 * they hand to Run.
 */
#include "CharsetCodec.h"

#include <cerrno>
#include <stdexcept>

namespace san8 {

namespace {

iconv_t OpenOrThrow(const std::string& to, const std::string& from) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("系统不支持编码转换 " + from + " → " + to);
  }
  return cd;
}

}  // namespace

CharsetCodec::CharsetCodec(const std::string& encoding)
    : decoder_(OpenOrThrow("UTF-8", encoding)), encoder_(OpenOrThrow(encoding, "UTF-8")) {}

CharsetCodec::~CharsetCodec() {
  iconv_close(decoder_);
  iconv_close(encoder_);
}

std::optional<std::string> CharsetCodec::Decode(const std::string& bytes) const {
  return Run(decoder_, bytes);
}

std::optional<std::string> CharsetCodec::Encode(const std::string& utf8) const {
  return Run(encoder_, utf8);
}

// Although its callers are const, this changes the descriptor's shift state, so threads must not
// share a codec without locking.
std::optional<std::string> CharsetCodec::Run(iconv_t cd, const std::string& in) {
  // A fresh shift state for every call, so one character never colours the next.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string input = in;
  char* src = input.data();
  std::size_t srcLeft = input.size();
  // Room for four bytes per input byte plus 16, so 3 bytes get 28; iconv fails if the result needs
  // more.
  std::string out(input.size() * 4 + 16, '\0');
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  // Flush whatever state the converter still holds.
  if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  if (srcLeft != 0) return std::nullopt;
  // dstLeft counts unused bytes: 28 with 25 left keeps 3.
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace san8
