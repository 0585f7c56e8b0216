#pragma once

#include <string>

namespace san8 {

// The C library's iconv, for writing sample files and test fixtures from UTF-8 text: Big5 is
// CP950. Each throws std::runtime_error when a character has no code in the target.
class Encoding {
 public:
  static std::string Convert(const std::string& text, const char* from, const char* to);
  static std::string Big5(const std::string& utf8) { return Convert(utf8, "UTF-8", "CP950"); }
  static std::string Gbk(const std::string& utf8) { return Convert(utf8, "UTF-8", "GBK"); }
};

}  // namespace san8
