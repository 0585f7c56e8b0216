#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace san8 {

// A file operation that failed; the message is meant for the player (simplified Chinese, UTF-8).
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A path as UTF-8 text, for naming a file in a message to the player.
inline std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The path a UTF-8 text names: the inverse of PathText. On Windows the text is not read in the
// narrow code page, which cannot hold every Chinese name.
inline std::filesystem::path PathFromText(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace san8
