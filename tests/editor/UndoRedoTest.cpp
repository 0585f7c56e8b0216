// 编辑 → 撤销 and 重做: the saves of this run written back and written again, slot by slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CodeTables.h"
#include "EditorFlowTest.h"
#include "PlayerFlows.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

using form::Command;

// Runs the editor's state against a real save file in the test folder and checks undo and redo by
// comparing the file's whole bytes, along with the menu captions and the panel. Each test starts
// with the file open and its first row selected, saves through SaveStrength, and then steps back
// and forward with UndoClick and RedoClick. OnDisk snapshots taken between the steps are what
// later states are compared with.
class UndoRedoTest : public EditorFlowTest {
 protected:
  UndoRedoTest() {
    OpenCodeTables({SAN8_TABLE_DIR});
    file = folder.Write("svd_sys.sav", FlowFileBytes());
    OpenAsCandidate(file);
    state.StringGridClick();
  }
  // The code tables are shared beyond this fixture, so they are emptied again for the tests that
  // follow.
  ~UndoRedoTest() override { OpenCodeTables({}); }

  // 劉備 (the first row) saved with 武力 `value`.
  void SaveStrength(const std::string& value) {
    // The order matters: the text is put in the box, the edit is reported, and only then is the
    // save clicked.
    view.SetAbilityText(0, value);
    state.PanelEdited();
    state.Save_ButtonClick();
  }
  // Reads the file anew on each call, so a comparison sees what was written and not what the
  // editor holds in memory.
  std::vector<std::uint8_t> OnDisk() const { return BinaryFile::Read(file); }

  // Members are built before the constructor's body runs, so the language is already set when the
  // file is opened there.
  ScopedLanguage language{Language::Simplified};
  std::filesystem::path file;
};

TEST_F(UndoRedoTest, EachSaveIsUndoneAndDoneAgainInOrder) {
  EXPECT_FALSE(view.enabled[Command::Undo]);
  EXPECT_FALSE(view.enabled[Command::Redo]);
  const std::vector<std::uint8_t> original = OnDisk();
  SaveStrength("50");
  const std::vector<std::uint8_t> first = OnDisk();
  SaveStrength("60");
  const std::vector<std::uint8_t> second = OnDisk();
  // If the save had changed nothing, the undo checks below would pass without proving anything.
  ASSERT_NE(first, original);
  EXPECT_TRUE(view.enabled[Command::Undo]);
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 保存「刘备」(&U)");
  EXPECT_EQ(view.menuCaptions[Command::Redo], "重做(&R)");

  state.UndoClick();
  EXPECT_EQ(OnDisk(), first);
  EXPECT_EQ(view.abilityTexts[0], "50");
  EXPECT_TRUE(view.enabled[Command::Redo]);
  EXPECT_EQ(view.menuCaptions[Command::Redo], "重做 保存「刘备」(&R)");
  state.UndoClick();
  EXPECT_EQ(OnDisk(), original);
  EXPECT_EQ(view.abilityTexts[0], "73");
  EXPECT_FALSE(view.enabled[Command::Undo]);
  state.UndoClick();  // nothing more to undo: nothing happens
  EXPECT_EQ(OnDisk(), original);

  state.RedoClick();
  state.RedoClick();
  EXPECT_EQ(OnDisk(), second);
  EXPECT_EQ(view.abilityTexts[0], "60");
  EXPECT_FALSE(view.enabled[Command::Redo]);
  EXPECT_FALSE(view.changedMark);

  // A new save after an undo: the step undone can no longer be done again.
  state.UndoClick();
  // The history is now 73, 50, 70: the undone 60 is dropped, and one undo leads back to 50.
  SaveStrength("70");
  EXPECT_FALSE(view.enabled[Command::Redo]);
  state.UndoClick();
  EXPECT_EQ(OnDisk(), first);
}

TEST_F(UndoRedoTest, AnUndoOverAChangeOfTheGameIsRefusedAndTheHistoryStays) {
  SaveStrength("50");
  // The game rewrites 劉備's slot meanwhile.
  std::vector<std::uint8_t> rewritten = OnDisk();
  // XOR with a nonzero value changes the byte whatever it held, so the slot surely differs from
  // what the save wrote.
  rewritten[static_cast<std::size_t>(SaveFileFixture::SlotOffset(FlowCharacters()[0].slot)) + 60] ^=
      0x5A;
  BinaryFile::Write(file, rewritten);

  EXPECT_ANY_THROW(state.UndoClick());
  // The refusal must come before any write, and the step stays on offer under the same caption.
  EXPECT_EQ(OnDisk(), rewritten);
  EXPECT_TRUE(view.enabled[Command::Undo]);
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 保存「刘备」(&U)");
}

TEST_F(UndoRedoTest, AChangedCharacterIsAskedAboutFirst) {
  const std::vector<std::uint8_t> original = OnDisk();
  SaveStrength("50");
  const std::vector<std::uint8_t> saved = OnDisk();
  view.SetAbilityText(1, "11");
  state.PanelEdited();
  ASSERT_TRUE(view.changedMark);

  view.answers = {UnsavedAnswer::Cancel};
  state.UndoClick();
  EXPECT_EQ(OnDisk(), saved);
  EXPECT_TRUE(view.changedMark);

  view.answers = {UnsavedAnswer::DontSave};
  state.UndoClick();
  EXPECT_EQ(OnDisk(), original);
  EXPECT_EQ(view.abilityTexts[1], "78");
  EXPECT_FALSE(view.changedMark);
  // One question for each undo tried, the cancelled one included.
  EXPECT_EQ(view.asked.size(), 2u);
}

TEST_F(UndoRedoTest, AnotherOpenStartsAnEmptyHistory) {
  SaveStrength("50");
  OpenAsCandidate(file);
  EXPECT_FALSE(view.enabled[Command::Undo]);
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销(&U)");
}

TEST_F(UndoRedoTest, ARestoreIsUndoneAsTheWholeFileAndDoneAgain) {
  const std::vector<std::uint8_t> original = OnDisk();
  SaveStrength("50");
  const std::vector<std::uint8_t> saved = OnDisk();
  view.choices = {std::string("svd_sys.sav.bak")};
  view.confirmations = {true};
  state.RestoreClick();
  ASSERT_EQ(OnDisk(), original);
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 恢复备份(&U)");

  state.UndoClick();
  EXPECT_EQ(OnDisk(), saved);
  EXPECT_EQ(view.abilityTexts[0], "50");
  // The save before the restore is the next step back.
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 保存「刘备」(&U)");
  EXPECT_EQ(view.menuCaptions[Command::Redo], "重做 恢复备份(&R)");
  state.RedoClick();
  EXPECT_EQ(OnDisk(), original);
  EXPECT_EQ(view.abilityTexts[0], "73");

  // The game wrote the file meanwhile: refused, the history as it was.
  std::vector<std::uint8_t> rewritten = OnDisk();
  // A restore covers the whole file, so a change to its last byte alone is enough to refuse the
  // undo.
  rewritten.back() ^= 0x11;
  BinaryFile::Write(file, rewritten);
  EXPECT_ANY_THROW(state.UndoClick());
  EXPECT_EQ(OnDisk(), rewritten);
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 恢复备份(&U)");
}

}  // namespace
}  // namespace san8::test
