#pragma once

#include <cstddef>
#include <string_view>

namespace san8 {

// What some programs put before UTF-8 text so that others know it is UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Whether bytes are well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing beyond U+10FFFF. A table cell that fails this was saved in
// another encoding, and its text must not be guessed at.
bool IsUtf8(std::string_view bytes);
// How many bytes from the start are well-formed UTF-8: all of them, or the place of the first
// byte that starts no character or breaks one off.
std::size_t Utf8Prefix(std::string_view bytes);

}  // namespace san8
