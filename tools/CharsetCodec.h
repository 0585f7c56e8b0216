#pragma once

#include <iconv.h>

#include <optional>
#include <string>

namespace san8 {

// One byte encoding of the C library's iconv ("CP950" for Big5, "GBK") both ways against UTF-8.
class CharsetCodec {
 public:
  explicit CharsetCodec(const std::string& encoding);
  ~CharsetCodec();
  CharsetCodec(const CharsetCodec&) = delete;
  CharsetCodec& operator=(const CharsetCodec&) = delete;

  // UTF-8 of `bytes`, or nothing when they are not wholly valid text of this encoding.
  std::optional<std::string> Decode(const std::string& bytes) const;
  // This encoding's bytes for `utf8`, or nothing when any character has no code in it.
  std::optional<std::string> Encode(const std::string& utf8) const;

 private:
  static std::optional<std::string> Run(iconv_t cd, const std::string& in);

  iconv_t decoder_;
  iconv_t encoder_;
};

}  // namespace san8
