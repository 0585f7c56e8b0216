#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFlowTest.h"

namespace san8::test {
namespace {

enum class Move { Next, Previous, Click };

struct Step {
  Move move;
  int clickedRow;  // for Click
  int position;
  int shownSlot;
  bool nextEnabled;
  bool previousEnabled;
  const char* statusTail;
};

// Walks the file with slots 3, 7 and 9 occupied, from the open on; each step starts where the
// one before ended.
const std::vector<Step> kWalk = {
    {Move::Next, 0, 1, 7, true, true, "2/3"},
    {Move::Next, 0, 2, 9, false, true, "3/3"},
    {Move::Next, 0, 2, 9, false, true, "3/3"},  // already at the end
    {Move::Previous, 0, 1, 7, true, true, "2/3"},
    {Move::Previous, 0, 0, 3, true, false, "1/3"},
    {Move::Previous, 0, 0, 3, true, false, "1/3"},  // already at the start
    {Move::Click, 2, 2, 9, false, true, "3/3"},
    {Move::Click, 0, 0, 3, true, false, "1/3"},
    {Move::Click, 1, 1, 7, true, true, "2/3"},
    {Move::Click, 1, 1, 7, true, true, "2/3"},  // the row already selected shows it anew
};

// With the list reporting the program's change of row as a click, and without: the end state
// of every step is the same.
class NavigationTest : public EditorFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NavigationTest, EachMoveShowsItsSlotAndSetsTheButtons) {
  if (!GetParam()) view.state = nullptr;
  SaveFileFixture file(folder.path(), {3, 7, 9});
  OpenAsCandidate(file.path());
  const std::vector<unsigned char> bytes = file.Bytes();

  for (std::size_t i = 0; i < kWalk.size(); ++i) {
    const Step& step = kWalk[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    // Unsaved edits are dropped by every move the player lets drop them.
    view.Scribble();
    view.answers = {UnsavedAnswer::DontSave};
    view.asked.clear();
    const int shows = view.showCount;
    switch (step.move) {
      case Move::Next: state.Button_NextClick(); break;
      case Move::Previous: state.Button_PrivClick(); break;
      case Move::Click:
        view.selectedRow = step.clickedRow;
        state.StringGridClick();
        break;
    }
    EXPECT_EQ(view.asked.size(), 1u);
    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(state.position(), step.position);
    EXPECT_EQ(view.selectedRow, step.position);
    EXPECT_EQ(view.status, Status(step.statusTail));
    EXPECT_GT(view.showCount, shows);
    EXPECT_EQ(view.PanelValues(), file.Values(step.shownSlot));
    EXPECT_EQ(view.IsEnabled(form::Command::Next), step.nextEnabled);
    EXPECT_EQ(view.IsEnabled(form::Command::Previous), step.previousEnabled);
    // Moving touches no other control and nothing of the list.
    EXPECT_EQ(state.count(), 3);
    EXPECT_TRUE(view.IsEnabled(form::Command::Save));
    EXPECT_TRUE(view.IsEnabled(form::Command::ChooseListed));
    EXPECT_EQ(view.rows, (std::vector<std::string>{file.FullName(3), file.FullName(7),
                                                   file.FullName(9)}));
  }
  EXPECT_EQ(file.Bytes(), bytes);
}

INSTANTIATE_TEST_SUITE_P(ListReportsProgramChanges, NavigationTest, ::testing::Bool());

TEST_F(EditorFlowTest, EachShowReadsTheSlotAsItIsOnDiskNow) {
  SaveFileFixture file(folder.path(), {3, 7, 9});
  OpenAsCandidate(file.path());
  // The game raises slot 7's 武力 while the editor shows slot 3.
  file.PatchByte(SaveFileFixture::SlotOffset(7) + 37, 77);

  state.Button_NextClick();
  EXPECT_EQ(view.PanelValues().abilities[0], 77);
}

TEST_F(EditorFlowTest, ShowingAnEmptySlotLeavesThePanelAlone) {
  SaveFileFixture file(folder.path(), {3, 7, 9});
  OpenAsCandidate(file.path());
  view.Scribble();
  const CharacterValues edited = view.PanelValues();
  const int shows = view.showCount;

  state.ShowRecord(4);
  EXPECT_EQ(view.showCount, shows);
  EXPECT_EQ(view.PanelValues(), edited);
  EXPECT_EQ(view.status, Status("1/3"));
}

}  // namespace
}  // namespace san8::test
