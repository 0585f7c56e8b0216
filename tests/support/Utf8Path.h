#pragma once

#include <filesystem>
#include <string>

namespace san8::test {

// A path from UTF-8 text, whatever the system's own narrow encoding is (on Windows, the ANSI
// code page).
inline std::filesystem::path Utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace san8::test
