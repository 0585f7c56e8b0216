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

}  // namespace san8
