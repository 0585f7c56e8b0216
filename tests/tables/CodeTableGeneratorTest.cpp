// The generator's rules, driven through a fake traditional/simplified converter over the C
// library's real Big5 (CP950) and GBK codes. Codes are spelled as bytes so that a fault in the
// generator's own iconv use cannot hide itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <optional>
#include <string>

#include "CharsetCodec.h"
#include "CodeTableGenerator.h"
#include "CodeTableSet.h"
#include "FakeScriptConverter.h"
#include "NameList.h"
#include "TableLayout.h"

namespace san8 {
namespace {

// Codes of the characters the cases use.
const std::string kBig5Yu = "\xA4\x5F";         // 于
const std::string kBig5YuVariant = "\xA9\xF3";  // 於
const std::string kBig5Euro = "\xA3\xE1";       // € (one byte in GBK)
const std::string kBig5Ten = "\xA4\x51";        // 十
const std::string kBig5TenAgain = "\xA2\xCC";   // 十 a second time, among the numerals
const std::string kGbkTen = "\xCA\xAE";         // 十
const std::string kBig5Question = "\xA1\x48";   // ？
const std::string kGbkYu = "\xD3\xDA";          // 于
const std::string kGbkYuVariant = "\xEC\xB6";   // 於
const std::string kGbkZhang = "\xD5\xC5";       // 张 (no Big5 code)
const std::string kGbkQuestion = "\xA3\xBF";    // ？

std::uint8_t Lead(const std::string& code) { return static_cast<std::uint8_t>(code[0]); }
std::uint8_t Trail(const std::string& code) { return static_cast<std::uint8_t>(code[1]); }

// ---- What an entry holds.

struct EntryCase {
  const char* what;
  std::map<std::string, std::string> mapping;  // the fake converter's only knowledge
  std::string pair;                            // source code
  std::string expected;                        // target code
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }

class Big5ToGbkEntry : public testing::TestWithParam<EntryCase> {};
TEST_P(Big5ToGbkEntry, Holds) {
  FakeScriptConverter script;
  script.simplified = GetParam().mapping;
  const CodeTableSet tables = CodeTableGenerator(script).Generate();
  EXPECT_EQ(tables.Big5ToGbkEntry(Lead(GetParam().pair), Trail(GetParam().pair)),
            GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Rules, Big5ToGbkEntry,
    testing::Values(
        EntryCase{"SimplifiedForm", {{"於", "于"}}, kBig5YuVariant, kGbkYu},
        EntryCase{"SimplifiedWithoutGbkCodeGivesOwnCode", {{"於", "\U0001F600"}}, kBig5YuVariant,
                  kGbkYuVariant},
        EntryCase{"SeveralCharactersGiveOwnCode", {{"於", "于于"}}, kBig5YuVariant, kGbkYuVariant},
        EntryCase{"OneByteCodeGivesOwnCode", {{"於", "€"}}, kBig5YuVariant, kGbkYuVariant},
        EntryCase{"NeitherHasATwoByteCode", {}, kBig5Euro, kGbkQuestion},
        EntryCase{"NoBig5Character", {}, "\xA0\x41", kGbkQuestion},
        EntryCase{"NoBig5CharacterEndOfRow", {}, "\xA0\xFE", kGbkQuestion}),
    [](const auto& info) { return std::string(info.param.what); });

class GbkToBig5Entry : public testing::TestWithParam<EntryCase> {};
TEST_P(GbkToBig5Entry, Holds) {
  FakeScriptConverter script;
  script.traditional = GetParam().mapping;
  const CodeTableSet tables = CodeTableGenerator(script).Generate();
  EXPECT_EQ(tables.GbkToBig5Entry(Lead(GetParam().pair), Trail(GetParam().pair)),
            GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Rules, GbkToBig5Entry,
    testing::Values(
        EntryCase{"TraditionalForm", {{"于", "於"}}, kGbkYu, kBig5YuVariant},
        EntryCase{"TraditionalWithoutBig5CodeGivesOwnCode", {{"于", "\U0001F600"}}, kGbkYu,
                  kBig5Yu},
        EntryCase{"SeveralCharactersGiveOwnCode", {{"于", "於於"}}, kGbkYu, kBig5Yu},
        EntryCase{"NeitherHasABig5Code", {}, kGbkZhang, kBig5Question},
        EntryCase{"NoGbkCharacter", {}, "\xA1\x40", kBig5Question}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(GeneratedTables, ByteZeroAndEveryEntryByteAreSet) {
  FakeScriptConverter script;
  const CodeTableSet tables = CodeTableGenerator(script).Generate();
  const auto& big5 = tables.Big5ToGbkBytes();
  ASSERT_EQ(big5.size(), kBig5ToGbkTableSize);
  EXPECT_EQ(big5[0], 0);
  for (std::size_t i = 1; i < big5.size(); ++i) ASSERT_NE(big5[i], 0) << "Big5 table offset " << i;
  const auto& gbk = tables.GbkToBig5Bytes();
  ASSERT_EQ(gbk.size(), kGbkToBig5TableSize);
  for (std::size_t i = 0; i < gbk.size(); ++i) ASSERT_NE(gbk[i], 0) << "GBK table offset " << i;
}

// ---- Names come first: 于 stands for both 于 and 於.

struct NameCase {
  const char* what;
  const char* names;         // the names list, as in the file
  const char* scriptChoice;  // the converter's traditional form of 于
  std::string expected;      // Big5 entry of GBK 于 after the rule
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class NamesRule : public testing::TestWithParam<NameCase> {};
TEST_P(NamesRule, PicksTheFormNamesUse) {
  FakeScriptConverter script;
  script.simplified = {{"於", "于"}};
  script.traditional = {{"于", GetParam().scriptChoice}};
  const CodeTableGenerator generator(script);
  CodeTableSet tables = generator.Generate();
  const CodeTableSet before = tables;

  const auto choices = generator.PreferNameForms(tables, NameList::Parse(GetParam().names));

  EXPECT_EQ(tables.GbkToBig5Entry(Lead(kGbkYu), Trail(kGbkYu)), GetParam().expected);
  bool reported = false;
  for (const auto& choice : choices) reported = reported || choice.simplified == "于";
  EXPECT_TRUE(reported);

  // Nothing else moves: the other GBK entries, and the whole Big5 table.
  EXPECT_EQ(tables.Big5ToGbkBytes(), before.Big5ToGbkBytes());
  const std::size_t yu = *GbkEntryOffset(Lead(kGbkYu), Trail(kGbkYu));
  for (std::size_t i = 0; i < tables.GbkToBig5Bytes().size(); ++i) {
    if (i == yu || i == yu + 1) continue;
    ASSERT_EQ(tables.GbkToBig5Bytes()[i], before.GbkToBig5Bytes()[i]) << "offset " << i;
  }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, NamesRule,
    testing::Values(
        NameCase{"MoreUsesWin", "於夫羅\t\n于禁\t文則\n於扶\t\n", "于", kBig5YuVariant},
        NameCase{"MoreUsesWinOverConverter", "于禁\t文則\n于吉\t\n於夫羅\t\n", "於", kBig5Yu},
        NameCase{"CourtesyNamesCount", "甲\t於某\r\n乙\t於某\r\n于禁\t\r\n", "于", kBig5YuVariant},
        NameCase{"CharactersCountNotNames", "於於於\t\n于禁\t于吉\n", "于", kBig5YuVariant},
        NameCase{"TieKeepsConverterChoice", "於夫羅\t\n于禁\t\n", "于", kBig5Yu},
        NameCase{"TieKeepsOtherConverterChoice", "於夫羅\t\n于禁\t\n", "於", kBig5YuVariant},
        NameCase{"UnusedKeepsConverterChoice", "張飛\t益德\n", "於", kBig5YuVariant}),
    [](const auto& info) { return std::string(info.param.what); });

// A table changed after Generate may hold Big5 entries that are no GBK pair. Two characters
// whose entries hold the same such code form a group that points at no GBK entry: it is left out.
TEST(NamesRuleOverAnyTables, SkipsBig5EntriesThatAreNoGbkPair) {
  FakeScriptConverter script;
  const CodeTableGenerator generator(script);
  CodeTableSet tables = generator.Generate();
  const std::string noGbkPair = "AA";
  ASSERT_FALSE(GbkEntryOffset(Lead(noGbkPair), Trail(noGbkPair)));
  tables.SetBig5ToGbkEntry(Lead(kBig5Yu), Trail(kBig5Yu), noGbkPair);
  tables.SetBig5ToGbkEntry(Lead(kBig5YuVariant), Trail(kBig5YuVariant), noGbkPair);
  const CodeTableSet before = tables;

  const auto choices = generator.PreferNameForms(tables, NameList::Parse("於夫羅\t\n於扶\t\n"));

  for (const auto& choice : choices) EXPECT_NE(choice.simplified, noGbkPair);
  EXPECT_EQ(tables.Big5ToGbkBytes(), before.Big5ToGbkBytes());
  EXPECT_EQ(tables.GbkToBig5Bytes(), before.GbkToBig5Bytes());
}

// ---- A character whose simplified form saves as another one shows as itself.

struct OwnFormCase {
  const char* what;
  std::map<std::string, std::string> simplified;
  std::map<std::string, std::string> traditional;
  std::string pair;      // the Big5 character looked at
  std::string expected;  // its GBK entry after the rule
  bool changed;          // whether the rule reports it
};
void PrintTo(const OwnFormCase& c, std::ostream* os) { *os << c.what; }

class OwnFormRule : public testing::TestWithParam<OwnFormCase> {};
TEST_P(OwnFormRule, ShowsTheCharacterOnlyWhereThatComesBack) {
  FakeScriptConverter script;
  script.simplified = GetParam().simplified;
  script.traditional = GetParam().traditional;
  const CodeTableGenerator generator(script);
  CodeTableSet tables = generator.Generate();
  const CodeTableSet before = tables;

  const auto changed = generator.ShowOwnFormsThatComeBack(tables);

  const std::string& pair = GetParam().pair;
  EXPECT_EQ(tables.Big5ToGbkEntry(Lead(pair), Trail(pair)), GetParam().expected);
  const std::string ch = *CharsetCodec("CP950").Decode(pair);
  bool reported = false;
  for (const auto& form : changed) reported = reported || form.character == ch;
  EXPECT_EQ(reported, GetParam().changed);
  // The GBK → Big5 table is what the rule reads, never what it writes.
  EXPECT_EQ(tables.GbkToBig5Bytes(), before.GbkToBig5Bytes());
  // Nothing else in the Big5 table moves.
  const std::size_t at = *Big5EntryOffset(Lead(pair), Trail(pair));
  for (std::size_t i = 0; i < tables.Big5ToGbkBytes().size(); ++i) {
    if (i == at || i == at + 1) continue;
    ASSERT_EQ(tables.Big5ToGbkBytes()[i], before.Big5ToGbkBytes()[i]) << "offset " << i;
  }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnFormRule,
    testing::Values(
        // 於 shows as 于, which saves as 于: 於 itself saves as 於.
        OwnFormCase{"SimplifiedSavesAsAnotherShowsOwn",
                    {{"於", "于"}},
                    {},
                    kBig5YuVariant,
                    kGbkYuVariant,
                    true},
        OwnFormCase{"SimplifiedComesBackStays",
                    {{"於", "于"}},
                    {{"于", "於"}},
                    kBig5YuVariant,
                    kGbkYu,
                    false},
        // 于 is its own simplified form: there is nothing else to show.
        OwnFormCase{
            "OwnFormIsTheSimplifiedOne", {{"於", "于"}}, {{"于", "於"}}, kBig5Yu, kGbkYu, false},
        OwnFormCase{"OwnFormSavesAsAnotherStays",
                    {{"於", "于"}},
                    {{"於", "于"}},
                    kBig5YuVariant,
                    kGbkYu,
                    false},
        // € has a one-byte GBK code, which no entry can hold.
        OwnFormCase{"NoTwoByteOwnCodeStays", {{"€", "于"}}, {}, kBig5Euro, kGbkYu, false}),
    [](const auto& info) { return std::string(info.param.what); });

// Big5 holds 十 twice; its own GBK code saves as the usual code, so only that one shows as itself.
TEST(OwnFormRule, OnlyTheUsualOfTwoCodesComesBack) {
  FakeScriptConverter script;
  script.simplified = {{"十", "于"}};
  const CodeTableGenerator generator(script);
  CodeTableSet tables = generator.Generate();

  const auto changed = generator.ShowOwnFormsThatComeBack(tables);

  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].character, "十");
  EXPECT_EQ(tables.Big5ToGbkEntry(Lead(kBig5Ten), Trail(kBig5Ten)), kGbkTen);
  EXPECT_EQ(tables.Big5ToGbkEntry(Lead(kBig5TenAgain), Trail(kBig5TenAgain)), kGbkYu);
}

// The rule reads the GBK → Big5 table as it is handed over, so it runs after the names rule.
TEST(OwnFormRule, FollowsTheNamesRulesChoice) {
  FakeScriptConverter script;
  script.simplified = {{"於", "于"}};
  script.traditional = {{"于", "於"}};
  const CodeTableGenerator generator(script);
  CodeTableSet tables = generator.Generate();
  EXPECT_TRUE(generator.ShowOwnFormsThatComeBack(tables).empty());

  // The names use 于 most, so GBK 于 now saves as 于 and 於 would be lost.
  generator.PreferNameForms(tables, NameList::Parse("于禁\t文則\n于吉\t\n於夫羅\t\n"));
  const auto changed = generator.ShowOwnFormsThatComeBack(tables);

  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].character, "於");
  EXPECT_EQ(changed[0].simplified, "于");
  EXPECT_EQ(changed[0].savedAs, "于");
  EXPECT_EQ(tables.Big5ToGbkEntry(Lead(kBig5YuVariant), Trail(kBig5YuVariant)), kGbkYuVariant);
  EXPECT_EQ(tables.Big5ToGbkEntry(Lead(kBig5Yu), Trail(kBig5Yu)), kGbkYu);
}

TEST(RoundTripCount, CountsBig5NamesThatComeBack) {
  FakeScriptConverter script;
  script.simplified = {{"於", "于"}};
  script.traditional = {{"于", "於"}};
  const CodeTableGenerator generator(script);
  // 张飞 has no Big5 code and is not counted; 于 turns into 於 until the names rule.
  const NameList names = NameList::Parse("于禁\t文則\n于吉\t\n於夫羅\t\n张飞\t\n");

  CodeTableSet tables = generator.Generate();
  const auto before = generator.CountRoundTrips(tables, names);
  EXPECT_EQ(before.held, 4);
  EXPECT_EQ(before.back, 2);  // 文則, 於夫羅
  EXPECT_EQ(before.lost, (std::vector<std::string>{"于禁", "于吉"}));

  generator.PreferNameForms(tables, names);
  const auto after = generator.CountRoundTrips(tables, names);
  EXPECT_EQ(after.held, 4);
  EXPECT_EQ(after.back, 3);
  EXPECT_EQ(after.lost, (std::vector<std::string>{"於夫羅"}));

  // 於 now shows as itself, so every name comes back.
  generator.ShowOwnFormsThatComeBack(tables);
  const auto last = generator.CountRoundTrips(tables, names);
  EXPECT_EQ(last.held, 4);
  EXPECT_EQ(last.back, 4);
  EXPECT_TRUE(last.lost.empty());
}

}  // namespace
}  // namespace san8
