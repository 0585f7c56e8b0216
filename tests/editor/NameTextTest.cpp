// A name between the player's text and the game's Big5 bytes, over the tables that ship.
#include "NameText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "BasicPlane.h"
#include "BinaryFile.h"
#include "CodeTables.h"
#include "GbkText.h"
#include "NameError.h"
#include "ScopedLanguage.h"
#include "TableLayout.h"
#include "TempFolder.h"
#include "TextConversion.h"
#include "VisibleText.h"

namespace san8::test {
namespace {

class NameTextTest : public ::testing::Test {
 protected:
  NameTextTest() { OpenCodeTables({SAN8_TABLE_DIR}); }
  ~NameTextTest() override { OpenCodeTables({}); }
};

struct RefusalCase {
  const char* character;
  const char* reason;  // nothing when the character is taken
};

// Each character refused for its reason, and then neither measured nor saved; or taken.
void ExpectRefusals(std::span<const RefusalCase> cases) {
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.character);
    const std::optional<std::string> reason = NameText::RefusalOf(c.character);
    if (c.reason) {
      EXPECT_EQ(reason, std::optional<std::string>(c.reason));
      EXPECT_FALSE(NameText::StoredBytes(c.character).has_value());
      EXPECT_THROW(NameText::ToBig5(c.character, std::nullopt, "名"), NameError);
    } else {
      EXPECT_FALSE(reason.has_value()) << *reason;
      EXPECT_TRUE(NameText::StoredBytes(c.character).has_value());
    }
  }
}

TEST_F(NameTextTest, RefusesCharactersTheGameCannotShow) {
  const RefusalCase cases[] = {
      // GB2312 characters that Big5 has no form for: the game would show "？".
      {"坂", "“坂”在繁体（Big5）中没有对应的字，游戏里无法显示"},
      {"钎", "“钎”在繁体（Big5）中没有对应的字，游戏里无法显示"},
      {"叁", "“叁”在繁体（Big5）中没有对应的字，游戏里无法显示"},
      {"砼", "“砼”在繁体（Big5）中没有对应的字，游戏里无法显示"},
      // Not GBK at all.
      {"가", "“가”不是简体中文（GBK）里的字，游戏里无法保存"},
      {"😀", "“😀”不是简体中文（GBK）里的字，游戏里无法保存"},
      // Control characters are no text: a line break would garble the game's names.
      {"\n", "控制字符 U+000A 不是文字，游戏里无法显示"},
      {"\t", "控制字符 U+0009 不是文字，游戏里无法显示"},
      {"\x1F", "控制字符 U+001F 不是文字，游戏里无法显示"},
      {"\x7F", "控制字符 U+007F 不是文字，游戏里无法显示"},
      // "？" is a character of its own, with its own Big5 code.
      {"？", nullptr},
      {"张", nullptr},
      {"于", nullptr},
      {"a", nullptr},
      {" ", nullptr},
  };
  ExpectRefusals(cases);
}

// In traditional mode what counts is Big5 itself, and the tip is in traditional Chinese.
TEST_F(NameTextTest, InTraditionalRefusesWhatBig5LacksSayingSoInTraditionalChinese) {
  const ScopedLanguage traditional(Language::Traditional);
  const RefusalCase cases[] = {
      // Simplified forms that traditional Chinese writes otherwise.
      {"这", "「这」不是繁體中文（Big5）裡的字，遊戲裡無法顯示"},
      {"赵", "「赵」不是繁體中文（Big5）裡的字，遊戲裡無法顯示"},
      {"가", "「가」不是繁體中文（Big5）裡的字，遊戲裡無法顯示"},
      {"😀", "「😀」不是繁體中文（Big5）裡的字，遊戲裡無法顯示"},
      {"\u200D", "「<U+200D>」不是繁體中文（Big5）裡的字，遊戲裡無法顯示"},
      // Big5 as the systems have it holds these, but as no pair a name may hold: a lone 0x80,
      // and the user-defined area from FA 40 on.
      {"\u0080", "「<U+0080>」不是繁體中文（Big5）裡的字，遊戲裡無法顯示"},
      // Private use: named by its code, as it draws as nothing.
      {"\uE000", "「<U+E000>」不是繁體中文（Big5）裡的字，遊戲裡無法顯示"},
      {"\n", "控制字元 U+000A 不是文字，遊戲裡無法顯示"},
      {"\x7F", "控制字元 U+007F 不是文字，遊戲裡無法顯示"},
      {"趙", nullptr},
      {"雲", nullptr},
      {"於", nullptr},
      {"十", nullptr},
      {"？", nullptr},
      {"a", nullptr},
      {" ", nullptr},
  };
  ExpectRefusals(cases);
  // The same rule with the run's texts in simplified Chinese, as san8roster --traditional has it.
  SetCurrentLanguage(Language::Simplified);
  EXPECT_EQ(NameText::RefusalOf("这", Language::Traditional),
            std::optional<std::string>("“这”不是繁体中文（Big5）里的字，游戏里无法显示"));
  EXPECT_FALSE(NameText::RefusalOf("这").has_value());
}

TEST_F(NameTextTest, AZeroByteIsRefusedLikeAnyControlCharacter) {
  // It would end the stored surname at once and leave the slot empty in the game.
  EXPECT_EQ(NameText::RefusalOf(std::string_view("\0", 1)),
            std::optional<std::string>("控制字符 U+0000 不是文字，游戏里无法显示"));
  EXPECT_THROW(NameText::ToBig5(std::string("a\0", 2), std::nullopt, "姓"), NameError);
}

struct StoredBytesCase {
  const char* text;
  std::optional<std::size_t> bytes;
};

TEST_F(NameTextTest, StoredBytesCountsWhatTheNameFieldHolds) {
  const StoredBytesCase cases[] = {
      {"", 0},
      {"ab", 2},
      {"张飞", 4},
      {"张a", 3},
      {"关羽张", 6},
      {"abcde", 5},
      {"坂", std::nullopt},
      {"张가", std::nullopt},
      {"a\nb", std::nullopt},
  };
  for (const StoredBytesCase& c : cases) {
    EXPECT_EQ(NameText::StoredBytes(c.text), c.bytes) << c.text;
  }
}

TEST_F(NameTextTest, WithoutTheTablesOnlyGbkIsChecked) {
  TempFolder empty;
  OpenCodeTables({empty.path()});
  EXPECT_FALSE(NameText::RefusalOf("坂").has_value());
  EXPECT_TRUE(NameText::RefusalOf("가").has_value());
}

TEST_F(NameTextTest, FirstRefusalFindsTheFirstBadCharacterInOrder) {
  const auto refusal = NameText::FirstRefusal("张坂가");
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->character, "坂");
  EXPECT_FALSE(NameText::FirstRefusal("张飞 ab").has_value());
  EXPECT_FALSE(NameText::FirstRefusal("").has_value());
}

TEST_F(NameTextTest, ANameLeftAsShownKeepsItsBytes) {
  const std::string fan = "\xAD\x53";  // 范, shown as 范
  ASSERT_EQ(NameText::Show(fan), "范");
  // Converted afresh, 范 comes back as 範, the form the period's names use most.
  ASSERT_EQ(GbkToBig5("\xB7\xB6"), "\xBD\x64");
  EXPECT_EQ(NameText::ToBig5("范", fan, "姓"), fan);
  EXPECT_EQ(NameText::ToBig5("范", std::nullopt, "姓"), "\xBD\x64");
  // Bytes that are no character at all come back as they were too, and so does a byte that is
  // no Big5 but shows as a character ("€").
  for (const std::string broken : {"\xA4", "\x80", "a\x80"}) {
    EXPECT_EQ(NameText::ToBig5(NameText::Show(broken), broken, "名"), broken);
  }
}

struct RetypedNameCase {
  const char* big5;
  const char* shown;
};

// A player who types a name again as it is shown, or changes one character of it, must not
// rename the person: a character whose simplified form would save as another one shows as itself.
TEST_F(NameTextTest, ANameTypedAgainAsShownSavesTheSameBytes) {
  const RetypedNameCase cases[] = {
      {"\xA9\xF3\xA4\xD2\xC3\xB9", "於夫罗"},  // 於夫羅
      {"\xAE\x5D\xB0\xAE", "孙乾"},            // 孫乾
      {"\xC4\x54\xB8\x71", "麴义"},            // 麴義
      {"\xA4\xD6\xAB\x60", "少冑"},            // 少冑
      {"\xBC\x42\xB3\xC6", "刘备"},            // 劉備 keeps its simplified form
  };
  for (const RetypedNameCase& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(NameText::Show(c.big5), c.shown);
    EXPECT_EQ(NameText::ToBig5(c.shown, std::nullopt, "名"), c.big5);
  }
  // One character changed: 於夫羅 becomes 於扶羅, and 於 stays.
  EXPECT_EQ(NameText::ToBig5("於扶罗", "\xA9\xF3\xA4\xD2\xC3\xB9", "名"),
            "\xA9\xF3\xA7\xDF\xC3\xB9");
}

TEST_F(NameTextTest, ATypedNameIsConvertedToTraditional) {
  EXPECT_EQ(NameText::ToBig5("张飞", std::nullopt, "姓"), "\xB1\x69\xAD\xB8");
  EXPECT_EQ(NameText::ToBig5("ab", "\xB1\x69", "名"), "ab");
  EXPECT_EQ(NameText::ToBig5("", "\xB1\x69", "字"), "");
}

TEST_F(NameTextTest, ANameThatCannotBeStoredStopsNamingTheCharacterAndTheBox) {
  for (const char* box : {"姓", "名", "字"}) {
    try {
      NameText::ToBig5("张坂", std::nullopt, box);
      ADD_FAILURE() << "坂 was taken";
    } catch (const NameError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("“" + std::string(box) + "”"), std::string::npos) << message;
      EXPECT_NE(message.find("“坂”"), std::string::npos) << message;
    }
  }
}

// The system's GBK gives "€" as the one byte 0x80 (so do the C library and code page 936): no
// Big5 at all, and not converted by the tables.
TEST_F(NameTextTest, ACharacterWhoseGbkIsOneHighByteIsRefused) {
  std::vector<std::string> single;
  for (const std::string& character : BasicPlane()) {
    const std::optional<std::string> gbk = GbkText::FromUtf8(character);
    if (gbk && gbk->size() == 1 && static_cast<unsigned char>((*gbk)[0]) > 0x7F) {
      single.push_back(character);
    }
  }
  ASSERT_NE(std::find(single.begin(), single.end(), "€"), single.end());

  TempFolder none;
  for (bool tables : {true, false}) {
    OpenCodeTables({tables ? std::filesystem::path(SAN8_TABLE_DIR) : none.path()});
    for (const std::string& character : single) {
      SCOPED_TRACE(character + (tables ? " with the tables" : " without the tables"));
      // Named as every refusal names a character (private use by its code).
      EXPECT_EQ(NameText::RefusalOf(character),
                "“" + VisibleText::Of(character) + "”在繁体（Big5）中没有对应的字，游戏里无法显示");
      EXPECT_FALSE(NameText::StoredBytes(character).has_value());
      EXPECT_FALSE(NameText::StoredBytes("张" + character).has_value());
      EXPECT_THROW(NameText::ToBig5(character, std::nullopt, "名"), NameError);
      EXPECT_THROW(NameText::ToBig5("a" + character, "\xB1\x69", "名"), NameError);
    }
  }
}

// What the name boxes and the import take is what StoredBytes measures; what the save writes is
// ToBig5. Nothing taken may reach the file as bytes the game cannot read as text.
TEST_F(NameTextTest, NothingTakenFromTheBasicPlaneSavesAsOtherThanAsciiOrBig5) {
  const std::vector<std::string> plane = BasicPlane();
  TempFolder none;
  const struct {
    const char* what;
    Language language;
    bool tables;
    // How many characters go through: the check is no refusal of everything.
    std::size_t atLeast;
    std::size_t below;
  } modes[] = {
      // At least GB2312's 6763 hanzi and ASCII.
      {"simplified with the tables", Language::Simplified, true, 7000, 65536},
      {"simplified without the tables", Language::Simplified, false, 7000, 65536},
      // Big5's 13,053 hanzi, its symbols and ASCII, without its user-defined area; no table.
      {"traditional", Language::Traditional, false, 13'500, 14'000},
  };
  for (const auto& mode : modes) {
    const ScopedLanguage language(mode.language);
    OpenCodeTables({mode.tables ? std::filesystem::path(SAN8_TABLE_DIR) : none.path()});
    std::size_t taken = 0;
    for (const std::string& character : plane) {
      if (!NameText::StoredBytes(character)) continue;
      ++taken;
      // Beside an ASCII letter too: a lead byte would take it as its trail.
      for (const std::string& text : {character, character + "@", "a" + character}) {
        std::string bytes;
        try {
          bytes = NameText::ToBig5(text, std::nullopt, "名");
        } catch (const NameError& error) {
          ADD_FAILURE() << "taken but not saved: " << text << ": " << error.what();
          continue;
        }
        if (!AsciiOrBig5(bytes)) ADD_FAILURE() << text << " is saved as no Big5";
      }
    }
    EXPECT_GT(taken, mode.atLeast) << mode.what;
    EXPECT_LT(taken, mode.below) << mode.what;
  }
}

TEST_F(NameTextTest, BytesATableGivesThatAreNoBig5AreRefused) {
  // Tables of "？" everywhere, but 张 goes to 81 40, which is no Big5 pair.
  TempFolder folder;
  std::vector<std::uint8_t> gbkToBig5(kGbkToBig5TableSize);
  for (std::size_t i = 0; i + 1 < gbkToBig5.size(); i += 2) {
    gbkToBig5[i] = 0xA1;
    gbkToBig5[i + 1] = 0x48;
  }
  const std::string zhang = GbkText::FromUtf8("张").value();
  const std::size_t at =
      GbkEntryOffset(static_cast<std::uint8_t>(zhang[0]), static_cast<std::uint8_t>(zhang[1]))
          .value();
  gbkToBig5[at] = 0x81;
  gbkToBig5[at + 1] = 0x40;
  BinaryFile::Write(folder.path() / kGbkToBig5TableName, gbkToBig5);
  BinaryFile::Write(folder.path() / kBig5ToGbkTableName,
                    std::vector<std::uint8_t>(kBig5ToGbkTableSize, 0xA1));
  OpenCodeTables({folder.path()});
  ASSERT_EQ(GbkToBig5(zhang), "\x81\x40");

  EXPECT_EQ(NameText::RefusalOf("张"),
            std::optional<std::string>("“张”在繁体（Big5）中没有对应的字，游戏里无法显示"));
  EXPECT_FALSE(NameText::StoredBytes("张").has_value());
  EXPECT_THROW(NameText::ToBig5("张", std::nullopt, "姓"), NameError);
}

TEST_F(NameTextTest, InvisibleCharactersAreNamedByTheirCode) {
  EXPECT_EQ(NameText::RefusalOf("\u200D"),
            std::optional<std::string>("“<U+200D>”不是简体中文（GBK）里的字，游戏里无法保存"));
  EXPECT_EQ(NameText::RefusalOf("\u202E"),
            std::optional<std::string>("“<U+202E>”不是简体中文（GBK）里的字，游戏里无法保存"));
}

TEST(NameCharactersTest, SplitsUtf8IntoCharacters) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(NameText::Characters(""), V{});
  EXPECT_EQ(NameText::Characters("a张😀"), (V{"a", "张", "😀"}));
  // A byte that starts no valid character stands alone.
  EXPECT_EQ(NameText::Characters("\xFF"
                                 "a\xE5\xBC"),
            (V{"\xFF", "a", "\xE5", "\xBC"}));
}

// A private-use character draws as nothing: the refusal names it by its code, in either script.
TEST_F(NameTextTest, APrivateUseCharacterIsRefusedByItsCode) {
  for (const Language language : {Language::Simplified, Language::Traditional}) {
    const std::optional<std::string> reason = NameText::RefusalOf("\uE000", language);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("U+E000"), std::string::npos) << *reason;
  }
}

}  // namespace
}  // namespace san8::test
