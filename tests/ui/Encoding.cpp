/*
 * Converts a whole string in one iconv call, and throws when the encodings are unknown or the text
 * has no form in the target.
 */
#include "Encoding.h"

#include <iconv.h>

#include <stdexcept>

namespace san8::test {

std::string Encoding::Convert(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv for that pair");
  std::string in = text;
  std::string out(in.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) throw std::runtime_error("cannot convert " + text);
  // One hanzi: 3 bytes in, 16 reserved, 14 left over, so 2 stay.
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace san8::test
