/*
 * Converts a whole string in a single iconv call and throws if that call fails.
 */
#include "Encoding.h"

#include <iconv.h>

#include <stdexcept>

namespace san8 {

std::string Encoding::Convert(const std::string& text, const char* from, const char* to) {
  // iconv_open takes the target first, the reverse of this function's own parameters.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("iconv has no ") + from + " to " + to);
  }
  std::string in = text;
  // Room for any target: no character takes more than four bytes.
  std::string out(in.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  // Closed before the result is checked, so a failed conversion does not leak the descriptor.
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) {
    throw std::runtime_error("not " + std::string(to) + ": " + text);
  }
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace san8
