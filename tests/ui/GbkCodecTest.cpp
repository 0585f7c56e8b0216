#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GbkCodec.h"

namespace san8::test {
namespace {

struct CodecCase {
  const char* text;  // UTF-8
  std::string gbk;
};

TEST(GbkCodecTest, EncodesAndDecodesBothWays) {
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
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(GbkCodec::Encode(text), std::optional<std::string>(c.gbk));
    EXPECT_EQ(GbkCodec::Decode(c.gbk), text);
    EXPECT_EQ(GbkCodec::ByteCount(text), std::optional<int>(static_cast<int>(c.gbk.size())));
  }
}

TEST(GbkCodecTest, RefusesWhatGbkCannotHold) {
  for (const char* text : {"가", "a가", "😀", "\xEF\xBF\xBD"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(GbkCodec::Encode(QString::fromUtf8(text)).has_value());
    EXPECT_FALSE(GbkCodec::ByteCount(QString::fromUtf8(text)).has_value());
  }
}

TEST(GbkCodecTest, BytesThatAreNoCharacterShowAsReplacementMarks) {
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
    EXPECT_EQ(GbkCodec::Decode(c.gbk), QString::fromUtf8(c.shown));
  }
}

}  // namespace
}  // namespace san8::test
