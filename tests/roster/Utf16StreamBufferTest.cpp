// What a Windows console is given: the program's UTF-8 as UTF-16, whole characters only.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Utf16StreamBuffer.h"

namespace san8 {
namespace {

struct Console {
  std::u16string shown;
  std::vector<std::u16string> writes;
  bool fails = false;
  Utf16StreamBuffer::Sink Sink() {
    return [this](std::u16string_view text) {
      if (fails) return false;
      shown += text;
      writes.emplace_back(text);
      return true;
    };
  }
};

TEST(Utf16StreamBuffer, ChineseComesOutAsUtf16HoweverTheBytesAreCut) {
  const std::string text = "slot 0 刘备：武力 73 -> 80 😀\n";
  const std::u16string expected = u"slot 0 刘备：武力 73 -> 80 😀\n";
  // Every place a write may cut the bytes, a character's included.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    Console console;
    Utf16StreamBuffer buffer(console.Sink());
    std::ostream out(&buffer);
    out << text.substr(0, cut);
    out.flush();
    // Nothing half a character is ever handed on.
    for (const std::u16string& write : console.writes) {
      EXPECT_EQ(write.find(u'\uFFFD'), std::u16string::npos);
    }
    out << text.substr(cut);
    out.flush();
    EXPECT_EQ(console.shown, expected);
    EXPECT_TRUE(out.good());
  }
}

TEST(Utf16StreamBuffer, BytesThatAreNoUtf8ShowAsReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u16string shown;
  };
  for (const Case& c : {
           Case{"a\x80"
                "b",
                u"a\uFFFDb"},
           Case{"\xFF\xFE", u"\uFFFD\uFFFD"},
           // An overlong form and a surrogate are no characters.
           Case{"\xC0\xAF!", u"\uFFFD\uFFFD!"},
           Case{"\xED\xA0\x80!", u"\uFFFD!"},
           // A lead byte whose rest never comes, before other text and at the very end.
           Case{"\xE5\x88x", u"\uFFFDx"},
           Case{"x\xE5\x88", u"x\uFFFD"},
       }) {
    Console console;
    {
      Utf16StreamBuffer buffer(console.Sink());
      std::ostream out(&buffer);
      out << c.bytes;
      out.flush();
    }
    EXPECT_EQ(console.shown, c.shown) << c.bytes;
  }
}

TEST(Utf16StreamBuffer, AConsoleThatTakesNothingMakesTheStreamFail) {
  Console console;
  console.fails = true;
  Utf16StreamBuffer buffer(console.Sink());
  std::ostream out(&buffer);
  out << "已保存 1 个人物\n";
  out.flush();
  EXPECT_FALSE(out.good());
}

TEST(Utf16StreamBuffer, ALongTableIsHandedOnBeforeTheFlush) {
  Console console;
  Utf16StreamBuffer buffer(console.Sink());
  std::ostream out(&buffer);
  std::string line = "刘备,73,78,80,99\r\n";
  for (int i = 0; i < 1000; ++i) out << line;
  EXPECT_FALSE(console.writes.empty());
  out.flush();
  EXPECT_EQ(console.shown.size(), 1000 * std::u16string(u"刘备,73,78,80,99\r\n").size());
}

}  // namespace
}  // namespace san8
