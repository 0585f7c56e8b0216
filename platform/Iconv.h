#pragma once

// The C library's iconv for the code pages, on the systems that have it.
#include <iconv.h>

#include "CodePageText.h"

namespace san8 {

inline const char* IconvName(CodePageText::Kind kind) {
  // CP950 is Big5 as Windows has it, which is what the game's players type and read.
  return kind == CodePageText::Kind::Gbk ? "GBK" : "CP950";
}

// One conversion descriptor, closed on every path out.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace san8
