/*
 * Has the page compare two names, one round trip per comparison, and reads its answer as a number.
 */
#include "PageCollation.h"

#include <string>

#include "JsonText.h"
#include "PageCalls.h"

namespace san8::web {

int PageCollation::Compare(std::string_view a, std::string_view b) const {
  return std::stoi(
      PageCalls::Read(JsonText().Add("read", "compare").Add("a", a).Add("b", b).Done()));
}

}  // namespace san8::web
