/*
 * Passes each conversion on to one shared GBK codec.
 */
#include "GbkText.h"

#include "CodePageText.h"

namespace san8 {

namespace {

const CodePageText& Gbk() {
  // Built on the first call and kept for the rest of the run; the language makes this
  // initialization happen once even when threads race for it.
  static const CodePageText codec(CodePageText::Kind::Gbk);
  return codec;
}

}  // namespace

std::string GbkText::ToUtf8(std::string_view gbk) { return Gbk().ToUtf8(gbk); }

std::optional<std::string> GbkText::FromUtf8(std::string_view utf8) { return Gbk().FromUtf8(utf8); }

std::size_t GbkText::ValidPrefix(std::string_view gbk) { return Gbk().ValidPrefix(gbk); }

}  // namespace san8
