// A changed character is shown as changed, and nothing the player changed is dropped without
// asking: every way of leaving the shown character, with every answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "EditorFlowTest.h"
#include "IntegerText.h"
#include "SameWhenSaved.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// ---- what counts as a change ---------------------------------------------------------------

struct Likeness {
  // The label becomes part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* label;
  // Runs on a copy of the shown values, so a case starts from the same baseline whatever the
  // others do.
  void (*change)(CharacterValues& values);
  bool same;
};

// GoogleTest finds this by argument lookup and prints the label for a failing case; without it the
// struct would be dumped as raw bytes.
void PrintTo(const Likeness& c, std::ostream* out) { *out << c.label; }

// The expected answers depend on the baseline in the test below, abilities {50, 100, -1, 7}. 150
// counts as the same as 100 because of the cap. -257 counts as the same as -1 because both have
// the low byte 0xFF (-257 = -256 - 1). Changing the baseline means working these cases out again.
const Likeness kLikenesses[] = {
    {"Untouched", [](CharacterValues&) {}, true},
    {"AbilityRaised", [](CharacterValues& v) { v.abilities[0] = 99; }, false},
    {"AbilityCappedAlike", [](CharacterValues& v) { v.abilities[1] = 150; }, true},
    {"AbilityStoredAsTheSameByte", [](CharacterValues& v) { v.abilities[2] = -257; }, true},
    {"AbilityOneBelowTheCap", [](CharacterValues& v) { v.abilities[1] = 99; }, false},
    {"SurnameCutAlike", [](CharacterValues& v) { v.surname = "ABCDE"; }, true},
    {"GivenName", [](CharacterValues& v) { v.given_name = "Z"; }, false},
    {"CourtesyNameCleared", [](CharacterValues& v) { v.courtesy_name.clear(); }, false},
    {"Skill", [](CharacterValues& v) { v.skills[21] = !v.skills[21]; }, false},
    {"Tactic", [](CharacterValues& v) { v.tactics[14] = -1; }, false},
};

class SameWhenSavedTest : public ::testing::TestWithParam<Likeness> {};

// Applies one change to a copy and compares the two sets of values, so a difference that the
// stored form loses must not count as a change.
TEST_P(SameWhenSavedTest, ComparesWhatASaveWouldStore) {
  CharacterValues shown;
  shown.surname = "ABCD";
  shown.given_name = "EF";
  shown.courtesy_name = "GH";
  // The 100 at index 1 sits exactly at the cap and the -1 at index 2 is outside a byte's range;
  // the capped and same-byte cases need both.
  shown.abilities = {50, 100, -1, 7};
  shown.skills[21] = true;
  shown.tactics.fill(3);
  CharacterValues panel = shown;
  GetParam().change(panel);
  EXPECT_EQ(SameWhenSaved(panel, shown), GetParam().same);
  // The comparison must not depend on which side was edited, so it is asked both ways round.
  EXPECT_EQ(SameWhenSaved(shown, panel), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Changes, SameWhenSavedTest, ::testing::ValuesIn(kLikenesses),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- the mark --------------------------------------------------------------------------------

// Slots 3, 7 and 9, with slot 7 (position 1, 武力 7) shown.
class UnsavedTest : public EditorFlowTest {
 protected:
  // The open lands on position 0, slot 3, and one step forward reaches slot 7. Starting in the
  // middle leaves a neighbour on both sides, so Previous and Next both have somewhere to go.
  UnsavedTest() : file(folder.path(), {3, 7, 9}) {
    OpenAsCandidate(file.path());
    state.Button_NextClick();
    original = file.Bytes();
  }

  // Types into the first ability box, as the player does, and reports the edit.
  void TypeWuli(const std::string& text) {
    // The text goes in unchecked, so tests can also type something that is no number.
    view.abilityTexts[0] = text;
    view.Edited();
  }

  // Checks that the flow's own answer, the window's mark and the status line agree. The status is
  // fixed to "2/3", so this serves only while slot 7 of the three-slot file is shown.
  void ExpectMarked(bool changed) {
    EXPECT_EQ(state.Changed(), changed);
    EXPECT_EQ(view.changedMark, changed);
    EXPECT_EQ(view.status, changed ? Status("2/3") + "  已修改" : Status("2/3"));
  }

  SaveFileFixture file;
  Bytes original;
};

// The mark follows a comparison of values, not a history of edits: 7 to 42 sets it, and 42 back to
// 7 takes it away without a save.
TEST_F(UnsavedTest, AChangeIsMarkedAndChangingItBackClearsTheMark) {
  ExpectMarked(false);
  TypeWuli("42");
  ExpectMarked(true);
  TypeWuli("7");
  ExpectMarked(false);
  // Another text for the same number is no change.
  TypeWuli("$7");
  ExpectMarked(false);

  // Flipping the same skill twice restores it, which shows that the comparison covers the skills
  // as well as the typed boxes.
  view.panel.skills[3] = !view.panel.skills[3];
  view.Edited();
  ExpectMarked(true);
  view.panel.skills[3] = !view.panel.skills[3];
  view.Edited();
  ExpectMarked(false);

  // Nothing was asked, nothing written.
  EXPECT_TRUE(view.asked.empty());
  EXPECT_EQ(file.Bytes(), original);
}

// Such a text has no value to compare with the stored 7, so it has to count as changed; otherwise
// leaving would drop it without a question.
TEST_F(UnsavedTest, ABoxThatHoldsNoNumberCountsAsChanged) {
  TypeWuli("");
  ExpectMarked(true);
  TypeWuli("abc");
  ExpectMarked(true);
  TypeWuli("7");
  ExpectMarked(false);
}

TEST_F(UnsavedTest, ASaveClearsTheMarkAndWhatWasSavedIsTheNewUnchanged) {
  TypeWuli("42");
  state.Save_ButtonClick();
  ExpectMarked(false);
  // Read back from the file rather than the panel, so this proves that the save reached the disk
  // before the baseline is tested.
  EXPECT_EQ(DecodeBytes(file.SlotBytes(7)).abilities[0], 42);
  // Back to what the file held at the open is now a change from what it holds.
  TypeWuli("7");
  ExpectMarked(true);
  TypeWuli("42");
  ExpectMarked(false);
}

TEST_F(UnsavedTest, AFailingSaveKeepsTheMark) {
  TypeWuli("42");
  // Changes one byte of slot 7 on disk after the file was opened, so the record there is no longer
  // the one the flow read and the save is refused.
  file.PatchByte(SaveFileFixture::SlotOffset(7) + 40, 0x11);
  // Taken after the patch: the refused save must leave the other writer's byte in place too, not
  // put the earlier contents back.
  const Bytes patched = file.Bytes();
  EXPECT_TRUE(Says(FailingSaveMessage(), kChangedOnDiskRefusal));
  ExpectMarked(true);
  EXPECT_EQ(file.Bytes(), patched);
}

// Dropping the edit and stepping on shows slot 9, which has no edits yet. ExpectMarked cannot be
// used here, because the status has moved on to "3/3".
TEST_F(UnsavedTest, ShowingACharacterClearsTheMark) {
  TypeWuli("42");
  view.answers = {UnsavedAnswer::DontSave};
  state.Button_NextClick();
  EXPECT_FALSE(state.Changed());
  EXPECT_FALSE(view.changedMark);
  EXPECT_EQ(view.status, Status("3/3"));
}

TEST_F(UnsavedTest, FillingThePanelIsNoEdit) {
  // A window whose controls report the program's filling as edits, half-way through.
  view.reportsFilling = true;
  state.Button_NextClick();
  EXPECT_FALSE(state.Changed());
  EXPECT_TRUE(view.marks.empty());
  EXPECT_EQ(view.status, Status("3/3"));
}

// Uses the base fixture, which has no file open yet. Scribbling in the panel must then neither
// mark anything nor hold up closing, since there is no character to save it to.
TEST_F(EditorFlowTest, NothingIsAskedWhileNoCharacterIsShown) {
  // Before any open, and after an open that listed nothing, the panel belongs to no character.
  view.Scribble();
  EXPECT_FALSE(state.Changed());
  EXPECT_TRUE(state.MayClose());

  SaveFileFixture empty(folder.path(), {}, "empty.sav");
  OpenAsCandidate(empty.path());
  view.Scribble();
  EXPECT_FALSE(state.Changed());
  EXPECT_FALSE(view.changedMark);
  // The position is shown counting from one even when the list is empty, hence 1 of 0.
  EXPECT_EQ(view.status, Status("1/0"));
  EXPECT_TRUE(state.MayClose());
  EXPECT_TRUE(view.asked.empty());
}

// ---- every way of leaving, with every answer -------------------------------------------------

enum class Leave { Next, Previous, ListOtherRow, ListSameRow, OpenButton, GivenFile, Close };

// The two numbers apply only when the answer lets the flow go on, and Close does not use them, as
// nothing new is shown after it.
struct LeaveCase {
  const char* label;
  Leave leave;
  int positionAfter;  // when the flow goes on
  int slotAfter;      // the slot then shown, of the file then open
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.label; }

// All cases start at position 1 of slots 3, 7 and 9. Opening a file goes to its first character,
// so OpenButton ends on slot 3 and GivenFile on slot 4 of the other file. Clicking the row already
// shown also counts as leaving.
const LeaveCase kLeaves[] = {
    {"Next", Leave::Next, 2, 9},
    {"Previous", Leave::Previous, 0, 3},
    {"ListOtherRow", Leave::ListOtherRow, 0, 3},
    {"ListSameRow", Leave::ListSameRow, 1, 7},
    {"OpenButton", Leave::OpenButton, 0, 3},
    {"GivenFile", Leave::GivenFile, 0, 4},
    {"Close", Leave::Close, 1, 7},
};

struct AnswerCase {
  const char* label;
  UnsavedAnswer answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.label; }

const AnswerCase kAnswers[] = {{"Save", UnsavedAnswer::Save},
                               {"DontSave", UnsavedAnswer::DontSave},
                               {"Cancel", UnsavedAnswer::Cancel}};

// The shown character with another file to open.
class LeaveFixture : public UnsavedTest {
 protected:
  // Slots 4 and 5 are not used by the first file, so the character shown afterwards also tells
  // which file is open.
  LeaveFixture() : other(folder.path(), {4, 5}, "other.sav", 3) {}

  // Leaves the shown character the case's way; for closing, whether the window may close.
  bool LeaveNow(Leave leave) {
    // Only Close reports anything through the result. The other ways return true even if the flow
    // stayed where it was, so callers must check the position and the panel themselves.
    switch (leave) {
      case Leave::Next:
        state.Button_NextClick();
        break;
      case Leave::Previous:
        state.Button_PrivClick();
        break;
      case Leave::ListOtherRow:
        view.ClickRow(0);
        break;
      case Leave::ListSameRow:
        view.ClickRow(1);
        break;
      case Leave::OpenButton:
        state.Load_ButtonClick();
        break;
      case Leave::GivenFile:
        state.OpenFile(other.path());
        break;
      case Leave::Close:
        return state.MayClose();
    }
    return true;
  }

  // Still on slot 7 of the file, with the edits in the panel.
  void ExpectStayed(const CharacterValues& edited) {
    EXPECT_EQ(state.file()->path(), file.path());
    EXPECT_EQ(state.position(), 1);
    EXPECT_EQ(view.selectedRow, 1);
    EXPECT_EQ(view.PanelValues(), edited);
    EXPECT_TRUE(view.changedMark);
    EXPECT_EQ(view.status, Status("2/3") + "  已修改");
  }

  SaveFileFixture other;
};

class LeaveTest : public LeaveFixture,
                  public ::testing::WithParamInterface<std::tuple<LeaveCase, AnswerCase>> {};

TEST_P(LeaveTest, AsksOnceAndDoesWhatTheAnswerSays) {
  const auto& [leave, answer] = GetParam();
  const Bytes otherBefore = other.Bytes();
  TypeWuli("42");
  // A name is edited along with the number, so the question can be checked to use the name in the
  // list and not the one just typed.
  view.names[1] = "Yu";
  view.Edited();
  const CharacterValues edited = view.PanelValues();
  // Starts from the slot's original record and encodes the edits over it, so bytes that the
  // encoding does not set keep their old values in the expected result.
  CharacterRecord savedSlot = RecordOf(original, SaveFileFixture::SlotOffset(7));
  EncodeRecord(edited, savedSlot);
  // Counted before leaving, so the test can later tell a panel that was filled again from one that
  // was left alone.
  const int shows = view.showCount;

  view.answers = {answer.answer};
  const bool goesOn = LeaveNow(leave.leave);

  // Asked once, about the character shown, by the name the list shows.
  EXPECT_EQ(view.asked, std::vector<std::string>{file.FullName(7)});
  EXPECT_EQ(other.Bytes(), otherBefore);
  // No way of leaving may bring up the file chooser here, not even the open button.
  EXPECT_EQ(chooser.asked(), 0);
  if (answer.answer == UnsavedAnswer::Save) {
    // The whole file is compared, not just the slot, so a save that touched a byte outside slot
    // 7's record would fail. The backup must hold the bytes from before the save.
    Bytes expected = original;
    std::copy(savedSlot.begin(), savedSlot.end(),
              expected.begin() + SaveFileFixture::SlotOffset(7));
    EXPECT_EQ(file.Bytes(), expected);
    EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), original);
  } else {
    EXPECT_EQ(file.Bytes(), original);
    EXPECT_FALSE(fs::exists(BackupOf(file.path())));
  }

  if (answer.answer == UnsavedAnswer::Cancel) {
    // After Cancel, Close must return false and the other ways return their constant true: false
    // differs from true for Close, and true differs from false for the rest.
    EXPECT_NE(goesOn, leave.leave == Leave::Close);
    EXPECT_EQ(view.showCount, shows);
    ExpectStayed(edited);
    return;
  }
  EXPECT_TRUE(goesOn);
  // This holds for Close as well: once the player has saved or dropped the edits, nothing counts
  // as changed although the same character is still shown.
  EXPECT_FALSE(state.Changed());
  EXPECT_FALSE(view.changedMark);
  if (leave.leave == Leave::Close) return;
  const SaveFileFixture& shownFile = leave.leave == Leave::GivenFile ? other : file;
  EXPECT_EQ(state.file()->path(), shownFile.path());
  EXPECT_EQ(state.position(), leave.positionAfter);
  EXPECT_EQ(view.selectedRow, leave.positionAfter);
  // The panel must be filled again even for ListSameRow, where the position stays 1; otherwise
  // dropped edits would remain visible.
  EXPECT_GT(view.showCount, shows);
  // The slot as it now stands on disk: after a Save, slot 7 holds the edits.
  EXPECT_EQ(view.PanelValues(), DecodeBytes(BinaryFile::Read(shownFile.path()),
                                            SaveFileFixture::SlotOffset(leave.slotAfter)));
  EXPECT_EQ(view.status.find("已修改"), std::string::npos);
}

// Joins the two labels, as in "Next_DontSave", which keeps the names unique over all pairs.
std::string LeaveCaseName(const ::testing::TestParamInfo<std::tuple<LeaveCase, AnswerCase>>& info) {
  return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
}

// Seven ways times three answers gives 21 tests; a new row in either table is crossed with the
// other by itself.
INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Combine(::testing::ValuesIn(kLeaves),
                                            ::testing::ValuesIn(kAnswers)),
                         LeaveCaseName);

// ---- a Save that fails stays -----------------------------------------------------------------

enum class SaveFault { BoxWithoutNumber, ChangedOnDisk };

class FailingSaveOnLeaveTest
    : public LeaveFixture,
      public ::testing::WithParamInterface<std::tuple<LeaveCase, SaveFault>> {};

// A failed save leaves by exception through the leaving call itself, so the test catches it and
// then checks that position, panel, mark and disk are as before.
TEST_P(FailingSaveOnLeaveTest, ShowsTheErrorAndNothingMovesOrCloses) {
  const LeaveCase& leave = std::get<0>(GetParam());
  const bool badBox = std::get<1>(GetParam()) == SaveFault::BoxWithoutNumber;
  if (badBox) {
    TypeWuli("abc");
  } else {
    // The game rewrote the shown character meanwhile: the save is refused.
    TypeWuli("42");
    file.PatchByte(SaveFileFixture::SlotOffset(7) + 40, 0x11);
  }
  const CharacterValues edited = view.PanelValues();
  // Read after the patch, so for the refused save it includes the changed byte.
  const Bytes before = file.Bytes();

  view.answers = {UnsavedAnswer::Save};
  try {
    LeaveNow(leave.leave);
    // Reached only when no exception came, that is, when the broken save was taken as done.
    ADD_FAILURE() << "the save went through";
  } catch (const IntegerTextError& e) {
    // Each handler also checks that the error belongs to the fault that was set up, so the wrong
    // kind of error fails the test.
    EXPECT_TRUE(badBox) << e.what();
  } catch (const FileError& e) {
    EXPECT_FALSE(badBox);
    EXPECT_TRUE(Says(e.what(), kChangedOnDiskRefusal));
  }
  EXPECT_EQ(view.asked.size(), 1u);
  EXPECT_EQ(file.Bytes(), before);
  EXPECT_FALSE(fs::exists(BackupOf(file.path())));
  ExpectStayed(edited);
  if (badBox) {
    // The raw text is checked too, because the player needs to see what was typed in order to
    // correct it.
    EXPECT_EQ(view.abilityTexts[0], "abc");
  }

  // The player may still drop the changes and go.
  view.answers = {UnsavedAnswer::DontSave};
  // The second try leaves the same way with the fault still present. DontSave must not run into
  // it, since nothing has to be parsed or written.
  EXPECT_TRUE(LeaveNow(leave.leave));
  EXPECT_FALSE(state.Changed());
  EXPECT_EQ(file.Bytes(), before);
}

// The fault has no label of its own, so its ending is spelled out here, giving names such as
// "Close_ChangedOnDisk".
std::string FailureCaseName(
    const ::testing::TestParamInfo<std::tuple<LeaveCase, SaveFault>>& info) {
  return std::string(std::get<0>(info.param).label) +
         (std::get<1>(info.param) == SaveFault::BoxWithoutNumber ? "_BoxWithoutNumber"
                                                                 : "_ChangedOnDisk");
}

INSTANTIATE_TEST_SUITE_P(Ways, FailingSaveOnLeaveTest,
                         ::testing::Combine(::testing::ValuesIn(kLeaves),
                                            ::testing::Values(SaveFault::BoxWithoutNumber,
                                                              SaveFault::ChangedOnDisk)),
                         FailureCaseName);

}  // namespace
}  // namespace san8::test
