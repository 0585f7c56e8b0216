// 批量修改's choices read into one change, and the change said in the player's words.
#include <gtest/gtest.h>

#include <string>

#include "BatchChange.h"
#include "FileError.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

TEST(BatchChangeTest, TheDialogsChoicesSayWhatChanges) {
  const ScopedLanguage simplified(Language::Simplified);
  const struct {
    int ability, abilityHow;
    const char* value;
    int skill, skillHow, tactic, level;
    const char* said;
  } cases[] = {
      {0, 0, "", 0, 0, 0, 0, ""},
      {1, 0, "100", 0, 0, 0, 0, "武力 → 100"},
      {1, 0, "１２０", 0, 0, 0, 0, "武力 → 120"},  // full-width digits, as typed
      {2, 1, "", 0, 0, 0, 0, "智力 → 99"},         // 全满: as the panel's 全满
      {5, 1, "", 0, 0, 0, 0, "武力 → 99；智力 → 99；政治 → 99；魅力 → 99"},
      {0, 0, "", 2, 0, 0, 0, "技能 +猛将"},
      {0, 0, "", 23, 1, 0, 0, "技能 －医学"},
      {0, 0, "", 1, 0, 0, 0, "技能 +全部"},
      {0, 0, "", 1, 1, 0, 0, "技能 －全部"},
      {0, 0, "", 0, 0, 2, 6, "战法 突击 → 极"},
      {0, 0, "", 0, 0, 1, 0, "战法 全部 → 未"},
      {3, 0, "50", 2, 0, 16, 3, "政治 → 50；技能 +猛将；战法 攻城 → 叁"},
  };
  for (const auto& c : cases) {
    const BatchChange change = BatchChange::FromChoices(c.ability, c.abilityHow, c.value, c.skill,
                                                        c.skillHow, c.tactic, c.level);
    EXPECT_EQ(change.Text(), c.said);
    EXPECT_EQ(change.Empty(), std::string(c.said).empty()) << c.said;
  }
  // A value to set that is no number is refused by name.
  try {
    BatchChange::FromChoices(1, 0, "很强", 0, 0, 0, 0);
    ADD_FAILURE() << "no refusal";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("很强"), std::string::npos);
  }
  // Left alone, the value box is not read.
  EXPECT_TRUE(BatchChange::FromChoices(0, 0, "很强", 0, 0, 0, 0).Empty());
}

TEST(BatchChangeTest, AppliesOnlyWhatItSets) {
  CharacterValues values;
  values.abilities = {10, 20, 30, 40};
  values.skills[3] = true;
  values.tactics.fill(2);
  const CharacterValues after = BatchChange::FromChoices(2, 0, "77", 4, 1, 2, 5).Apply(values);
  EXPECT_EQ(after.abilities, (std::array<std::int32_t, 4>{10, 77, 30, 40}));
  EXPECT_FALSE(after.skills[2]);
  EXPECT_TRUE(after.skills[3]);
  EXPECT_EQ(after.tactics[0], 5);
  EXPECT_EQ(after.tactics[1], 2);
}

}  // namespace
}  // namespace san8::test
