// Names in traditional mode: the game's Big5 shown and typed as it is, with no code table.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Big5Text.h"
#include "CodeTables.h"
#include "EditLimit.h"
#include "GameCodes.h"
#include "NameError.h"
#include "NameText.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

constexpr const char* kMark = "\xEF\xBF\xBD";  // U+FFFD

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

std::string Pair(unsigned lead, unsigned trail) {
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// A code that has a twin: the character both show, and the code a re-typed one is stored as.
struct Twin {
  std::string character;
  std::string code;      // hex
  std::string standard;  // hex
  bool operator==(const Twin&) const = default;
};

void PrintTo(const Twin& twin, std::ostream* out) {
  *out << twin.character << " " << twin.code << " -> " << twin.standard;
}

// The twins as a player's guide lists them: the rows "| 十 | A2CC | A451 |" of its table.
std::vector<Twin> GuideTwins(const char* path) {
  std::ifstream guide(path);
  EXPECT_TRUE(guide) << path;
  const std::regex row(R"(^\| (\S+) \| ([0-9A-F]{4}) \| ([0-9A-F]{4}) \|$)");
  std::vector<Twin> twins;
  std::string line;
  std::smatch match;
  while (std::getline(guide, line)) {
    if (std::regex_match(line, match, row)) twins.push_back({match[1], match[2], match[3]});
  }
  return twins;
}

class TraditionalNamesTest : public ::testing::Test {
 protected:
  // The tables are there, as in the editor: traditional mode must not use them.
  TraditionalNamesTest() { OpenCodeTables({SAN8_TABLE_DIR}); }
  ~TraditionalNamesTest() override { OpenCodeTables({}); }

  ScopedLanguage traditional_{Language::Traditional};
};

TEST(Big5TextTest, EncodesAndDecodesBothWays) {
  const struct {
    const char* text;
    std::string big5;
  } cases[] = {
      {"", ""},
      {"abc 1", "abc 1"},
      {"張飛", "\xB1\x69\xAD\xB8"},
      {"趙雲子龍", "\xBB\xAF\xB6\xB3\xA4\x6C\xC0\x73"},
      {"於", "\xA9\xF3"},
      {"？", "\xA1\x48"},
      // The compatibility form of 兀 has its own code, as on Windows.
      {"\xEF\xA8\x8C", "\xC9\x4A"},
      // The user-defined area, as private-use characters.
      {"\uF6B1", "\xC6\xA1"},
      // Both systems store a box-drawing character that has two codes by the standard one.
      {"═╞", "\xA2\xA4\xA2\xA5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Big5Text::FromUtf8(c.text), std::optional<std::string>(c.big5));
    EXPECT_EQ(Big5Text::ToUtf8(c.big5), c.text);
    EXPECT_EQ(Big5Text::ValidPrefix(c.big5), c.big5.size());
  }
  // Simplified forms, Hangul, an emoji, the mark, bytes that are no UTF-8.
  for (const char* text : {"这", "张", "가", "😀", kMark, "a\xFF", "\xE5\xBC"}) {
    EXPECT_FALSE(Big5Text::FromUtf8(text).has_value()) << text;
  }
}

TEST(Big5TextTest, APairThatIsNoCharacterIsOneMarkAndTheRestReadsOn) {
  const struct {
    std::string big5;
    std::string shown;
    std::size_t valid;
  } cases[] = {
      // A3 C0 has no character; skipping only its lead byte would read C0 41 as 錦.
      {"\xA3\xC0\x41", std::string(kMark) + "A", 0},
      {"a\xA3\xC0\xB1\x69", "a" + std::string(kMark) + "張", 1},
      // A lead byte that stands last, or before a byte that is no trail byte.
      {"a\xB1", "a" + std::string(kMark), 1},
      {"\xB1 \xB1\x69", std::string(kMark) + " 張", 0},
      {"\xFF\xFF", std::string(kMark) + kMark, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.big5));
    EXPECT_EQ(Big5Text::ToUtf8(c.big5), c.shown);
    EXPECT_EQ(Big5Text::ValidPrefix(c.big5), c.valid);
  }
}

// The walk over the whole table: every code shown, left alone or typed again as shown, and
// saved. What a re-typed code does not give back is a twin, and those are what the guide lists.
TEST_F(TraditionalNamesTest, EveryCodeTheGameCanHoldShowsAsOneCharacterAndComesBack) {
  std::vector<Twin> twins;
  std::vector<std::string> noCharacter;
  std::size_t same = 0;
  for (const std::string& code : GameCodes()) {
    SCOPED_TRACE(Hex(code));
    const std::string shown = NameText::Show(code);
    ASSERT_EQ(NameText::Characters(shown).size(), 1u) << shown;
    // Read as the game reads it, also between ASCII letters.
    EXPECT_EQ(NameText::Show("a" + code + "b"), "a" + shown + "b");
    // Left alone, a name keeps its bytes, whatever they are.
    EXPECT_EQ(NameText::ToBig5("a" + shown, "a" + code, "名"), "a" + code);
    if (shown == kMark) {
      noCharacter.push_back(Hex(code));
      EXPECT_THROW(NameText::ToBig5(shown, std::nullopt, "名"), NameError);
      continue;
    }
    EXPECT_EQ(NameText::StoredBytes(shown), 2u);
    const std::string typed = NameText::ToBig5(shown, std::nullopt, "名");
    if (typed == code) {
      ++same;
    } else {
      twins.push_back({shown, Hex(code), Hex(typed)});
      EXPECT_EQ(NameText::Show(typed), shown);
    }
  }
  // Both guides, simplified and traditional, list them.
  for (const char* guide : {SAN8_GUIDE, SAN8_GUIDE_TRADITIONAL}) {
    EXPECT_EQ(twins, GuideTwins(guide)) << guide;
  }
  // A3 C0 .. A3 FE are not assigned, apart from A3 E1 ("€" in Windows' Big5).
  std::vector<std::string> unassigned;
  for (unsigned trail = 0xC0; trail <= 0xFE; ++trail) {
    if (trail != 0xE1) unassigned.push_back(Hex(Pair(0xA3, trail)));
  }
  EXPECT_EQ(noCharacter, unassigned);
  EXPECT_EQ(same + twins.size() + noCharacter.size(), GameCodes().size());
}

TEST_F(TraditionalNamesTest, ATypedNameIsStoredAsTypedAndCountedInBig5Bytes) {
  const struct {
    const char* text;
    std::optional<std::size_t> bytes;
  } cases[] = {
      {"", 0},
      {"ab", 2},
      {"張飛", 4},
      {"趙a", 3},
      {"諸葛亮", 6},
      {"这", std::nullopt},
      {"張这", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NameText::StoredBytes(c.text), c.bytes) << c.text;

  EXPECT_EQ(NameText::ToBig5("趙雲", std::nullopt, "名"), "\xBB\xAF\xB6\xB3");
  // Not through the tables: they would store 范 as 範.
  EXPECT_EQ(NameText::ToBig5("范", std::nullopt, "姓"), "\xAD\x53");
  EXPECT_EQ(NameText::ToBig5("ab", "\xB1\x69", "名"), "ab");
  try {
    NameText::ToBig5("張这", std::nullopt, "字");
    ADD_FAILURE() << "这 was taken";
  } catch (const NameError& error) {
    EXPECT_STREQ(error.what(),
                 "「字」欄中的「这」不是繁體中文（Big5）裡的字，遊戲裡無法顯示，請修改後再儲存，"
                 "檔案沒有變更");
  }
}

TEST_F(TraditionalNamesTest, ANameBoxTakesTraditionalCharactersUpToItsBytes) {
  const EditLimit box = EditLimit::NameBox(4);
  EXPECT_EQ(box.Take("", "諸葛亮", "").kept, "諸葛");
  EXPECT_EQ(box.Take("a", "趙雲", "").kept, "趙");
  const EditLimit::Insert refused = box.Take("", "這这個", "");
  EXPECT_EQ(refused.kept, "這個");
  EXPECT_EQ(refused.refusal,
            std::optional<std::string>("「这」不是繁體中文（Big5）裡的字，遊戲裡無法顯示"));
  // The same box follows the language of the run.
  SetCurrentLanguage(Language::Simplified);
  EXPECT_EQ(box.Take("", "这个", "").kept, "这个");
}

}  // namespace
}  // namespace san8::test
