#include "Utf8Check.h"

#include <gtest/gtest.h>

#include <string>

namespace san8::test {
namespace {

struct Utf8Case {
  std::string bytes;
  bool utf8;
};

TEST(Utf8CheckTest, TakesWellFormedUtf8Only) {
  const Utf8Case cases[] = {
      {"", true},
      {"slot,abc", true},
      {"张飞", true},
      {"\xC2\x80", true},          // U+0080, the smallest two-byte form
      {"\xEF\xBF\xBD", true},      // U+FFFD
      {"\xF0\x9F\x98\x80", true},  // 😀
      {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
      {std::string("a\0b", 3), true},
      {"\xB1\x69\xAD\xB8", false},  // 張飛 in Big5
      {"\xD5\xC5\xB7\xC9", false},  // 张飞 in GBK
      {"\x80", false},              // a continuation byte alone
      {"\xC0\xAF", false},          // overlong "/"
      {"\xC1\xBF", false},
      {"\xE0\x9F\xBF", false},      // overlong three-byte form
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF0\x8F\xBF\xBF", false},  // overlong four-byte form
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xE5\xBC", false},  // cut short
      {"\xE5\xBC"
       "a",
       false},
      {"\xE5\x41\xA0", false},  // a second byte that continues nothing
      {"\xFF", false},
  };
  for (const Utf8Case& c : cases) {
    std::string shown;
    for (unsigned char b : c.bytes) shown += std::to_string(b) + " ";
    EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << shown;
  }
}

TEST(Utf8CheckTest, ThePrefixEndsAtTheFirstBadByte) {
  EXPECT_EQ(Utf8Prefix(""), 0u);
  EXPECT_EQ(Utf8Prefix("张飞"), 6u);
  EXPECT_EQ(Utf8Prefix("张\xFF飞"), 3u);
  EXPECT_EQ(Utf8Prefix("ab\xE5\xBC"), 2u);  // cut short
  EXPECT_EQ(Utf8Prefix("\xED\xA0\x80"), 0u);
}

}  // namespace
}  // namespace san8::test
