#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace san8 {

// GBK bytes to and from the UTF-8 text that players read and type. The conversions hand out
// GBK; every front-end shows and takes UTF-8.
class GbkText {
 public:
  // Bytes that are no GBK character become U+FFFD each, so a damaged name still shows.
  static std::string ToUtf8(std::string_view gbk);
  // Nothing when the text holds a character GBK cannot encode, or is no valid UTF-8.
  static std::optional<std::string> FromUtf8(std::string_view utf8);
  // How many bytes from the start form whole GBK characters: all of them when the bytes are GBK
  // text, else the place of the first byte that is none.
  static std::size_t ValidPrefix(std::string_view gbk);
};

}  // namespace san8
