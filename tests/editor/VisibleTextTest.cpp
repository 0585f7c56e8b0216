// A text as an error message quotes it: what cannot be seen is named by its code, long texts
// are cut.
#include "VisibleText.h"

#include <gtest/gtest.h>

#include <string>

namespace san8::test {
namespace {

TEST(VisibleTextTest, ShowsWhatCannotBeSeenByItsCodeAndCutsLongTexts) {
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"关羽 ab", "关羽 ab"},
      {"a\u200Db", "a<U+200D>b"},
      {"\u202E99", "<U+202E>99"},
      {std::string("7\0", 2), "7<U+0000>"},
      {"\xEF\xBB\xBF"
       "5",
       "<U+FEFF>5"},
      {"\t\r\n\x7F", "<U+0009><U+000D><U+000A><U+007F>"},
      {"\xC2\x85", "<U+0085>"},
      // Private use, which shows as nothing between the quotes.
      {"\uE000", "<U+E000>"},
      {"a\uF8FF", "a<U+F8FF>"},
      {"\U000F0000", "<U+F0000>"},
      {"\u00A0", "\u00A0"},  // a blank that shows as one
      {"a\xFF\xE5\xBC", "a<0xFF><0xE5><0xBC>"},
      {std::string(24, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxx"},
      {std::string(25, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxx…（共 25 个字符）"},
      {"关羽关羽关羽关羽关羽关羽关羽关羽关羽关羽关羽关羽关羽",
       "关羽关羽关羽关羽关羽关羽关羽关羽关羽关羽关羽关羽…（共 26 个字符）"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VisibleText::Of(c.text), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace san8::test
