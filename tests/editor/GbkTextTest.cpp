#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GbkText.h"

namespace san8::test {
namespace {

struct CodecCase {
  const char* text;  // UTF-8
  std::string gbk;
};

TEST(GbkTextTest, EncodesAndDecodesBothWays) {
  const CodecCase cases[] = {
      {"", ""},
      {"abc 1", "abc 1"},
      {"张飞", "\xD5\xC5\xB7\xC9"},
      {"于", "\xD3\xDA"},
      // GBK holds traditional characters too.
      {"於", "\xEC\xB6"},
      {"？", "\xA3\xBF"},
  };
  for (const CodecCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GbkText::FromUtf8(c.text), std::optional<std::string>(c.gbk));
    EXPECT_EQ(GbkText::ToUtf8(c.gbk), c.text);
  }
}

TEST(GbkTextTest, RefusesWhatGbkCannotHold) {
  // Hangul, an emoji, the replacement mark, and bytes that are no UTF-8 at all.
  for (const char* text : {"가", "a가", "😀", "\xEF\xBF\xBD", "a\xFF", "\xE5\xBC"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(GbkText::FromUtf8(text).has_value());
  }
}

TEST(GbkTextTest, BytesThatAreNoCharacterShowAsReplacementMarks) {
  const struct {
    std::string gbk;
    const char* shown;
  } cases[] = {
      // A lead byte that stands last.
      {"a\xD5", "a\xEF\xBF\xBD"},
      // A lead byte followed by no trail byte: one mark, then the rest goes on.
      {"\xD5 \xD5\xC5", "\xEF\xBF\xBD 张"},
      {"\xFF\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GbkText::ToUtf8(c.gbk), c.shown);
  }
}

TEST(GbkTextTest, ValidPrefixEndsAtTheFirstByteThatStartsNoCharacter) {
  const struct {
    std::string gbk;
    std::size_t valid;
  } cases[] = {
      {"", 0},
      {"slot,\xD5\xC5\xB7\xC9\r\n", 11},
      {"\x80", 1},  // "€", as code page 936 has it
      {"\xD5\xC5\xFF\xD5\xC5", 2},
      {"ab\xD5", 2},     // a lead byte that stands last
      {"\xD5,", 0},      // a lead byte with no trail byte
#ifdef _WIN32
      {"a\xAA\xA1", 3},  // user-defined: code page 936 gives it a private-use character
#else
      {"a\xAA\xA1", 1},  // user-defined, no character in the C library's GBK
#endif
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GbkText::ValidPrefix(c.gbk), c.valid) << c.gbk;
  }
}

}  // namespace
}  // namespace san8::test
