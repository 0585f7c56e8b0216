// One character as the player sees and types it, and back to the values a save stores.
#include "CharacterText.h"

#include <gtest/gtest.h>

#include "CodeTables.h"
#include "IntegerText.h"
#include "NameError.h"

namespace san8::test {
namespace {

class CharacterTextTest : public ::testing::Test {
 protected:
  CharacterTextTest() {
    OpenCodeTables({SAN8_TABLE_DIR});
    // Names are stored as the game's Big5 bytes, two for each character here, while
    // `CharacterText` shows them as UTF-8.
    stored.surname = "\xB1\x69";          // 張
    stored.given_name = "\xAD\xB8";       // 飛
    stored.courtesy_name = "\xAD\x53";    // 范, shown as 范
    // Abilities are signed, so a negative value must survive being shown and read back.
    stored.abilities = {98, -56, 0, 127};
    stored.skills[0] = true;
    stored.skills[21] = true;
    stored.tactics = {6, 5, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6, 0};
  }
  ~CharacterTextTest() override { OpenCodeTables({}); }

  CharacterValues stored;
};

TEST_F(CharacterTextTest, ShowsNamesInSimplifiedAndAbilitiesInDecimal) {
  const CharacterText text = CharacterText::Of(stored);
  // 張 and 飛 are shown simplified, but the stored 范 already looks the same in both scripts. The
  // shown text alone therefore cannot tell it from 範.
  EXPECT_EQ(text.names, (std::array<std::string, 3>{"张", "飞", "范"}));
  EXPECT_EQ(text.abilities, (std::array<std::string, 4>{"98", "-56", "0", "127"}));
  EXPECT_EQ(text.skills, stored.skills);
  EXPECT_EQ(text.tactics, stored.tactics);
}

TEST_F(CharacterTextTest, AnUntouchedCharacterReadsBackAsStored) {
  // `ToValues` needs the stored values to get 范 back: converting the shown text afresh would give
  // 範 and alter a name nobody touched.
  EXPECT_EQ(CharacterText::Of(stored).ToValues(stored), stored);
}

TEST_F(CharacterTextTest, EditsReadBackAsTheyWouldBeStored) {
  CharacterText text = CharacterText::Of(stored);
  text.names[0] = "关";
  // Spaces in front, a plus sign and hexadecimal after `$` are accepted: `$64` is 6 × 16 + 4 =
  // 100.
  text.abilities = {" 50", "$64", "+7", "-128"};
  text.skills.fill(true);
  // A level of -1 passes through `ToValues` unchanged; it is neither refused nor raised to 0.
  text.tactics[3] = -1;
  const CharacterValues values = text.ToValues(stored);
  EXPECT_EQ(values.surname, "\xC3\xF6");  // 關
  // Only the surname was edited, so the other two names keep their stored bytes.
  EXPECT_EQ(values.given_name, stored.given_name);
  EXPECT_EQ(values.courtesy_name, stored.courtesy_name);
  EXPECT_EQ(values.abilities, (std::array<std::int32_t, 4>{50, 100, 7, -128}));
  EXPECT_EQ(values.skills, text.skills);
  EXPECT_EQ(values.tactics, text.tactics);
}

TEST_F(CharacterTextTest, WithNothingShownEveryNameIsConverted) {
  CharacterText text = CharacterText::Of(stored);
  // 范 typed afresh saves as 範, not as the 范 stored.
  EXPECT_EQ(text.ToValues(std::nullopt).courtesy_name, "\xBD\x64");  // 範
}

TEST_F(CharacterTextTest, TheFirstBadAbilityStopsBeforeAnyNameIsLookedAt) {
  CharacterText text = CharacterText::Of(stored);
  // Both "abc" and the empty text are bad, and the error names only the first.
  text.abilities = {"1", "abc", "", "2"};
  text.names[0] = "坂";
  try {
    text.ToValues(stored);
    ADD_FAILURE() << "read through";
  } catch (const IntegerTextError& error) {
    EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
  }
  text.abilities = {"1", "2", "3", "4"};
  // With the abilities readable, the same 坂 now stops the conversion. So it was a bad name above
  // too, and the abilities were read before it.
  EXPECT_THROW(text.ToValues(stored), NameError);
}

}  // namespace
}  // namespace san8::test
