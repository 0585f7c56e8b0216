// The commands of the windows' controls and menu items, run by the editor for both windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CodeTables.h"
#include "CommandRunner.h"
#include "EditorFlowTest.h"
#include "LanguageSetting.h"
#include "PlayerFlows.h"
#include "ScopedEnv.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

using form::Command;

class CommandRunnerTest : public EditorFlowTest {
 protected:
  CommandRunnerTest() {
    OpenCodeTables({SAN8_TABLE_DIR});
    file = folder.Write("svd_sys.sav", FlowFileBytes());
    state.SetCandidatePaths({file});
  }
  ~CommandRunnerTest() override {
    OpenCodeTables({});
    // Windows keeps the setting where the user's is: it is put back as it was.
    const LanguageSetting setting = LanguageSetting::ForUser();
    if (remembered_) {
      setting.Write(*remembered_);
    } else {
      std::error_code ignored;
      std::filesystem::remove(setting.file(), ignored);
    }
  }

  ScopedLanguage language{Language::Simplified};
  // The language remembered goes to a settings folder of the test's own, where there is one.
  ScopedEnv config{"XDG_CONFIG_HOME", folder.path().string()};
  std::optional<Language> remembered_ = LanguageSetting::ForUser().Read();
  std::filesystem::path file;
  CommandRunner runner{state, view, view};
};

TEST_F(CommandRunnerTest, ThePanelsCommandsSetItsControlsAndMarkTheChange) {
  const struct {
    const char* name;
    Command command;
    int index;
    std::function<bool(const FakeEditorView&)> done;
  } cases[] = {
      {"a skill chosen", Command::ToggleSkill, 4,
       [](const FakeEditorView& v) { return v.panel.skills[4] != v.shown->skills[4]; }},
      {"every skill", Command::FillSkills, -1,
       [](const FakeEditorView& v) {
         return std::all_of(v.panel.skills.begin(), v.panel.skills.end(), std::identity{});
       }},
      {"every tactic at its highest level", Command::FillTactics, -1,
       [](const FakeEditorView& v) {
         return std::all_of(v.panel.tactics.begin(), v.panel.tactics.end(),
                            [](int level) { return level == record::kTacticLevelMax; });
       }},
      // 99, not 100.
      {"every ability", Command::FillAbilities, -1,
       [](const FakeEditorView& v) {
         return v.abilityTexts == std::array<std::string, 4>{"99", "99", "99", "99"};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runner.Run(Command::Open);
    ASSERT_TRUE(view.shown);
    ASSERT_FALSE(view.changedMark);
    runner.Run(c.command, c.index);
    EXPECT_TRUE(c.done(view));
    EXPECT_TRUE(view.changedMark);
    EXPECT_TRUE(view.errors.empty());
    view.answers = {UnsavedAnswer::DontSave};
  }
  // The same skill again: as it was, and nothing to save.
  runner.Run(Command::Open);
  runner.Run(Command::ToggleSkill, 4);
  runner.Run(Command::ToggleSkill, 4);
  EXPECT_EQ(view.panel.skills, view.shown->skills);
  EXPECT_FALSE(view.changedMark);
}

TEST_F(CommandRunnerTest, TheFlowsAndTheWindowsOwnCommandsRunWhereTheyBelong) {
  runner.Run(Command::Open);
  EXPECT_EQ(view.rows, (std::vector<std::string>{"刘备", "关羽", "张飞"}));
  runner.Run(Command::Next);
  EXPECT_EQ(state.position(), 1);
  view.selectedRow = 2;
  runner.Run(Command::ChooseListed);
  EXPECT_EQ(state.position(), 2);
  runner.Run(Command::Previous);
  EXPECT_EQ(state.position(), 1);

  runner.Run(Command::About);
  runner.Run(Command::CloseAbout);
  runner.Run(Command::Exit);
  EXPECT_EQ(view.aboutShown, 1);
  EXPECT_EQ(view.aboutHidden, 1);
  EXPECT_EQ(view.closes, 1);
  EXPECT_TRUE(view.errors.empty());
}

TEST_F(CommandRunnerTest, TheLanguageSwitchShowsEverythingInTheOtherAndRemembersIt) {
  runner.Run(Command::Open);
  runner.Run(Command::SwitchLanguage);
  EXPECT_EQ(CurrentLanguage(), Language::Traditional);
  EXPECT_EQ(view.textsShown, 1);
  EXPECT_EQ(view.rows, (std::vector<std::string>{"劉備", "關羽", "張飛"}));
  EXPECT_EQ(LanguageSetting::ForUser().Read(), Language::Traditional);

  runner.Run(Command::SwitchLanguage);
  EXPECT_EQ(CurrentLanguage(), Language::Simplified);
  EXPECT_EQ(LanguageSetting::ForUser().Read(), Language::Simplified);
}

// The keyboard is never left nowhere: at start on the first name box, after an open on the
// list; an open that finds nothing leaves it where it was.
TEST_F(CommandRunnerTest, TheKeyboardStartsAtTheNamesAndGoesToTheListOnAnOpen) {
  runner.WindowShown();
  EXPECT_EQ(view.keyboardOn, "first_name");
  view.keyboardOn = "zf_3";
  runner.Run(Command::Open);
  EXPECT_EQ(view.keyboardOn, "StringGrid");

  view.keyboardOn = "zf_3";
  state.SetCandidatePaths({folder.path() / "no_such" / "svd_sys.sav"});
  chooser.SetAnswer(std::nullopt);
  runner.Run(Command::Open);
  EXPECT_EQ(view.keyboardOn, "zf_3");
  // Shown again with a file open: the list keeps it.
  CommandRunner again{state, view, view};
  state.SetCandidatePaths({file});
  runner.Run(Command::Open);
  view.keyboardOn.clear();
  again.WindowShown();
  EXPECT_EQ(view.keyboardOn, "");
}

TEST_F(CommandRunnerTest, AnErrorIsShownByTheWindowAndNeverLeavesTheRunner) {
  runner.Run(Command::Open);
  view.abilityTexts[0] = "abc";
  view.Edited();
  EXPECT_NO_THROW(runner.Run(Command::Save));
  ASSERT_EQ(view.errors.size(), 1u);
  EXPECT_EQ(view.errors[0], "'abc' is not a valid integer value.");
  const std::vector<std::uint8_t> before = FlowFileBytes();
  EXPECT_EQ(BinaryFile::Read(file), Bytes(before.begin(), before.end()));

  // A skill no window has is a fault of the window's, told, not a silent nothing.
  EXPECT_NO_THROW(runner.Run(Command::ToggleSkill, record::kSkillCount));
  EXPECT_EQ(view.errors.size(), 2u);
}

}  // namespace
}  // namespace san8::test
