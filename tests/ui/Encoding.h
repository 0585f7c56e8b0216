#pragma once

#include <string>

namespace san8::test {

// The C library's iconv, for making fixtures: Big5 is CP950.
class Encoding {
 public:
  static std::string Convert(const std::string& text, const char* from, const char* to);
  static std::string Big5(const std::string& utf8) { return Convert(utf8, "UTF-8", "CP950"); }
  static std::string Gbk(const std::string& utf8) { return Convert(utf8, "UTF-8", "GBK"); }
};

}  // namespace san8::test
