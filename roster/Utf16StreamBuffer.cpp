#include "Utf16StreamBuffer.h"

#include <algorithm>
#include <utility>

namespace san8 {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
// Past this much the text is handed on without waiting for a flush.
constexpr std::size_t kHeld = 4096;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the sequence led by `lead` has, with the smallest and largest code point it
// may hold; 0 for a byte that leads nothing.
struct Lead {
  std::size_t length;
  char32_t lowest;
  char32_t highest;
};
Lead LeadOf(unsigned char byte) {
  if (byte < 0x80) return {1, 0, 0x7F};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0x7FF};
  if (byte >= 0xE0 && byte <= 0xEF) return {3, 0x800, 0xFFFF};
  if (byte >= 0xF0 && byte <= 0xF4) return {4, 0x10000, 0x10FFFF};
  return {0, 0, 0};
}

void Append(std::u16string& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
    return;
  }
  codePoint -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
  out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

}  // namespace

Utf16StreamBuffer::Utf16StreamBuffer(Sink sink) : sink_(std::move(sink)) {}

Utf16StreamBuffer::~Utf16StreamBuffer() { Deliver(true); }

Utf16StreamBuffer::int_type Utf16StreamBuffer::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  pending_ += traits_type::to_char_type(ch);
  if (pending_.size() >= kHeld && !Deliver(false)) return traits_type::eof();
  return ch;
}

std::streamsize Utf16StreamBuffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  if (pending_.size() >= kHeld && !Deliver(false)) return 0;
  return count;
}

int Utf16StreamBuffer::sync() { return Deliver(false) ? 0 : -1; }

bool Utf16StreamBuffer::Deliver(bool final) {
  std::u16string out;
  std::size_t i = 0;
  while (i < pending_.size()) {
    const auto byte = static_cast<unsigned char>(pending_[i]);
    const Lead lead = LeadOf(byte);
    if (lead.length == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    // The rest of a character that has not come yet.
    if (i + lead.length > pending_.size() && !final) {
      bool soFar = true;
      for (std::size_t k = i + 1; k < pending_.size(); ++k) {
        soFar = soFar && IsContinuation(static_cast<unsigned char>(pending_[k]));
      }
      if (soFar) break;
    }
    char32_t codePoint = lead.length == 1 ? byte : byte & (0x7F >> lead.length);
    std::size_t k = 1;
    for (; k < lead.length && i + k < pending_.size(); ++k) {
      const auto next = static_cast<unsigned char>(pending_[i + k]);
      if (!IsContinuation(next)) break;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool whole = k == lead.length;
    // Overlong forms, surrogates and what lies past U+10FFFF are no characters.
    if (!whole || codePoint < lead.lowest || codePoint > lead.highest ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
      out += kReplacement;
      i += whole ? lead.length : std::max<std::size_t>(k, 1);
      continue;
    }
    Append(out, codePoint);
    i += lead.length;
  }
  pending_.erase(0, i);
  return out.empty() || sink_(out);
}

}  // namespace san8
