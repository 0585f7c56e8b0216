#pragma once

#include <optional>
#include <string>

#include <QString>

namespace san8 {

// The window's side of the GBK text: the conversions hand the window GBK bytes, the widgets
// want Unicode. Qt 6 has no GBK codec without ICU, so this goes through the C library's iconv.
class GbkCodec {
 public:
  // Bytes that are no GBK character become U+FFFD each, so a damaged name still shows.
  static QString Decode(const std::string& gbk);
  // Nothing when the text holds a character that GBK cannot encode.
  static std::optional<std::string> Encode(const QString& text);
  // The text's length in GBK bytes, or nothing when GBK cannot encode it.
  static std::optional<int> ByteCount(const QString& text);
};

}  // namespace san8
