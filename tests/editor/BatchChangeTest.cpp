// 批量修改's choices read into one change, and the change said in the player's words.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "BatchChange.h"
#include "FileError.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

// The dialog's ticks, from the numbers of those ticked.
std::vector<bool> Ticked(std::size_t count, std::initializer_list<std::size_t> ticked) {
  // The indexing is unchecked, so a number at or above `count` would write past the end of the
  // vector.
  std::vector<bool> ticks(count, false);
  for (std::size_t i : ticked) ticks[i] = true;
  return ticks;
}

std::vector<bool> Skills(std::initializer_list<std::size_t> ticked) {
  // The list has full length whatever is ticked, so `Skills({})` is a complete list with nothing
  // ticked, which must change nothing under either `skillHow`.
  return Ticked(record::kSkillCount, ticked);
}

std::vector<bool> Tactics(std::initializer_list<std::size_t> ticked) {
  return Ticked(record::kTacticCount, ticked);
}

TEST(BatchChangeTest, TheDialogsChoicesSayWhatChanges) {
  // The expected texts are in simplified characters, so the language has to be set before `Text()`
  // is called.
  const ScopedLanguage simplified(Language::Simplified);
  // With every box ticked, the text says 全部 once instead of naming each entry.
  const std::vector<bool> allSkills(record::kSkillCount, true);
  const std::vector<bool> allTactics(record::kTacticCount, true);
  const struct {
    // `ability` counts from 1 in the panel's order, with 0 for leaving abilities alone and 5 for
    // all four. `level` counts from 0: 0 reads 未, 2 贰, 3 叁 and 6 极.
    BatchChange::Choices choices;
    const char* said;
  } cases[] = {
      {{}, ""},
      {{.ability = 1, .value = "100"}, "武力 → 100"},
      {{.ability = 1, .value = "１２０"}, "武力 → 120"},  // full-width digits, as typed
      {{.ability = 2, .abilityHow = 1}, "智力 → 99"},     // 全满: as the panel's 全满
      {{.ability = 5, .abilityHow = 1}, "武力 → 99；智力 → 99；政治 → 99；魅力 → 99"},
      {{.skills = Skills({0})}, "技能 +猛将"},
      {{.skills = Skills({0, 3, 21})}, "技能 +猛将 +人德 +医学"},
      {{.skills = Skills({21}), .skillHow = 1}, "技能 －医学"},
      {{.skills = allSkills}, "技能 +全部"},
      {{.skills = allSkills, .skillHow = 1}, "技能 －全部"},
      {{.skills = Skills({}), .skillHow = 1}, ""},
      {{.tactics = Tactics({0}), .level = 6}, "战法 突击 → 极"},
      {{.tactics = Tactics({0, 14}), .level = 2}, "战法 突击 攻城 → 贰"},
      {{.tactics = allTactics}, "战法 全部 → 未"},
      // A level out of the list's range sets nothing.
      {{.tactics = allTactics, .level = 7}, ""},
      {{.ability = 3, .value = "50", .skills = Skills({0}), .tactics = Tactics({14}), .level = 3},
       "政治 → 50；技能 +猛将；战法 攻城 → 叁"},
  };
  for (const auto& c : cases) {
    const BatchChange change = BatchChange::FromChoices(c.choices);
    EXPECT_EQ(change.Text(), c.said);
    // The same string decides both checks: a change with nothing to say must also report itself
    // empty, and one with words must not.
    EXPECT_EQ(change.Empty(), std::string(c.said).empty()) << c.said;
  }
  // A value to set that is no number is refused by name.
  try {
    // Only a `FileError` is caught, so any other exception fails the test, as does returning
    // normally.
    BatchChange::FromChoices({.ability = 1, .value = "很强"});
    ADD_FAILURE() << "no refusal";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("很强"), std::string::npos);
  }
  // Left alone, the value box is not read.
  EXPECT_TRUE(BatchChange::FromChoices({.ability = 0, .value = "很强"}).Empty());
}

TEST(BatchChangeTest, TickAllTicksEveryOneOrClearsThemAllWhenAllWere) {
  std::vector<bool> ticks = Skills({2});
  // One tick out of many is not all, so the first call fills the list. The second finds it full
  // and clears it, and the third starts from none and fills it again.
  BatchChange::TickAll(ticks);
  EXPECT_EQ(ticks, std::vector<bool>(record::kSkillCount, true));
  BatchChange::TickAll(ticks);
  EXPECT_EQ(ticks, std::vector<bool>(record::kSkillCount, false));
  BatchChange::TickAll(ticks);
  EXPECT_EQ(ticks, std::vector<bool>(record::kSkillCount, true));
}

TEST(BatchChangeTest, AppliesOnlyWhatItSets) {
  CharacterValues values;
  values.abilities = {10, 20, 30, 40};
  // Skill 3 is on and will be taken away, skill 5 is on but not ticked, and skill 2 is ticked
  // though already off.
  values.skills[3] = true;
  values.skills[5] = true;
  values.tactics.fill(2);
  const CharacterValues after = BatchChange::FromChoices({.ability = 2,
                                                          .value = "77",
                                                          .skills = Skills({2, 3}),
                                                          .skillHow = 1,
                                                          .tactics = Tactics({0, 4}),
                                                          .level = 5})
                                    .Apply(values);
  // `ability = 2` counts from 1, so it lands on index 1: 20 becomes 77 and the other three stay.
  EXPECT_EQ(after.abilities, (std::array<std::int32_t, 4>{10, 77, 30, 40}));
  // Taking away a skill the character lacks leaves it off; it does not toggle it on.
  EXPECT_FALSE(after.skills[2]);
  EXPECT_FALSE(after.skills[3]);
  EXPECT_TRUE(after.skills[5]);
  // Tactics 0 and 4 go from 2 to 5, and the unticked ones keep their 2.
  EXPECT_EQ(after.tactics,
            (std::array<int, record::kTacticCount>{5, 2, 2, 2, 5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

}  // namespace
}  // namespace san8::test
