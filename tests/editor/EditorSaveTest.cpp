/*
 * Checks what a save does to the file on disk: which bytes it replaces, when it first copies the
 * file aside, and what makes it stop. The fixture opens a file of three characters, moves to the
 * second and captures the bytes; the tests then edit the fake window's panel, run the save handler
 * and compare the file and its backup with bytes taken earlier. The parameterized suites run one
 * body each over unreadable ability texts, obstacles to the backup and places changed by another
 * program. Where a save must fail, the file has to keep its bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "CharacterRecord.h"
#include "EditorFlowTest.h"
#include "FileFaults.h"
#include "IntegerText.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

class SaveTest : public EditorFlowTest {
 protected:
  // Slots 3, 7 and 9, with slot 7 (position 1) shown.
  SaveTest() : file(folder.path(), {3, 7, 9}) {
    OpenAsCandidate(file.path());
    // The open shows position 0, slot 3. Moving on makes position (1) and slot number (7) differ
    // from each other and from zero, so a save that confused them would write to the wrong place.
    state.Button_NextClick();
    original = file.Bytes();
  }

  // What the player changes in the panel before saving.
  CharacterValues Edit(int wuli) {
    // All four texts must convert, or the save would stop: they cover a plain number, zero, a
    // negative and a `$` prefix. The members are set without calling Edited(), so the save has to
    // pick the values up from the panel itself.
    view.abilityTexts = {std::to_string(wuli), "0", "-5", "$10"};
    view.names[0] = "Li";
    // Flipped rather than set, so the skill differs from what the panel held before; a second call
    // flips it back.
    view.panel.skills[0] = !view.panel.skills[0];
    view.panel.tactics.fill(6);
    return view.PanelValues();
  }

  // Built after the base class, whose scratch folder it needs.
  SaveFileFixture file;
  Bytes original;
};

TEST_F(SaveTest, WritesExactlyTheCurrentSlotOverItsOwnBytes) {
  const CharacterValues edited = Edit(88);
  state.Save_ButtonClick();

  const Bytes now = file.Bytes();
  // The loops below index both vectors with the same position, so a difference in size has to end
  // the test here.
  ASSERT_EQ(now.size(), original.size());
  const long start = SaveFileFixture::SlotOffset(7);
  const long end = start + SaveFileFixture::kSlotSize;
  for (long i = 0; i < static_cast<long>(now.size()); ++i) {
    if (i < start || i >= end) {
      ASSERT_EQ(now[i], original[i]) << "byte " << i << " outside slot 7";
    }
  }
  EXPECT_EQ(DecodeBytes(file.SlotBytes(7)), edited);
  // The bytes the editor does not interpret come from slot 7 itself, not from another slot
  // read on the way.
  for (auto [first, last] : kUninterpretedRanges) {
    // The ranges include their last byte and count from the start of the record.
    for (long i = first; i <= last; ++i) EXPECT_EQ(now[start + i], original[start + i]) << i;
  }
  // The panel stays as it was; the list names the character as saved.
  EXPECT_EQ(view.PanelValues(), edited);
  // Guards the next check: if the fixture's name equalled the edited one, a row that was never
  // updated would pass.
  EXPECT_NE(file.FullName(7), edited.surname + edited.given_name);
  EXPECT_EQ(view.rows[1], edited.surname + edited.given_name);
  EXPECT_EQ(view.status, Status("2/3"));
}

struct BadBoxCase {
  std::array<const char*, 4> texts;
  // The text the error must quote, which is the first bad one in box order: for "1", "abc", "3",
  // "" that is abc, not the empty fourth box.
  const char* reported;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter in
// place of its raw bytes.
void PrintTo(const BadBoxCase& c, std::ostream* out) {
  *out << "'" << c.texts[0] << "' '" << c.texts[1] << "' '" << c.texts[2] << "' '" << c.texts[3]
       << "'";
}

class BadAbilityTest : public SaveTest, public ::testing::WithParamInterface<BadBoxCase> {};

TEST_P(BadAbilityTest, StopsBeforeAnythingIsWritten) {
  const BadBoxCase& c = GetParam();
  for (std::size_t i = 0; i < 4; ++i) view.abilityTexts[i] = c.texts[i];
  // Compared again after the failed save: boxes ahead of the bad one are readable, and their
  // values must not reach the editor's record.
  const CharacterRecord buffer = state.record();

  try {
    state.Save_ButtonClick();
    ADD_FAILURE() << "the save went through";
  } catch (const IntegerTextError& e) {
    EXPECT_EQ(std::string(e.what()),
              "'" + std::string(c.reported) + "' is not a valid integer value");
  }
  EXPECT_EQ(file.Bytes(), original);
  EXPECT_FALSE(fs::exists(BackupOf(file.path())));
  EXPECT_EQ(state.record(), buffer);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BadAbilityTest,
                         ::testing::Values(BadBoxCase{{"abc", "1", "2", "3"}, "abc"},
                                           BadBoxCase{{"1", "", "2", "3"}, ""},
                                           BadBoxCase{{"1", "2", "5 ", "3"}, "5 "},
                                           BadBoxCase{{"1", "2", "3", "-"}, "-"},
                                           BadBoxCase{{"1", "abc", "3", ""}, "abc"}));

TEST_F(SaveTest, FirstSaveBacksUpTheFileAsItWasAndLaterSavesKeepThatCopy) {
  Edit(11);
  state.Save_ButtonClick();
  EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), original);

  const CharacterValues second = Edit(22);
  state.Save_ButtonClick();
  // Slot 7 held 11 when the second save began, so a backup made afresh would no longer equal
  // `original`.
  EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), original);
  EXPECT_EQ(DecodeBytes(file.SlotBytes(7)), second);
  // No temporary file is left beside them.
  EXPECT_EQ(test::TempFolder::NamesIn(file.path().parent_path()),
            (std::vector<std::string>{"svd_sys.sav", "svd_sys.sav.backups", "svd_sys.sav.bak"}));
}

TEST_F(SaveTest, AnExistingBackupIsNeverReplaced) {
  const Bytes older = {'o', 'l', 'd', 0, 1, 2};
  // Six bytes that are no copy of the save file: the backup's mere existence must be enough for
  // the save to leave it alone.
  BinaryFile::Write(BackupOf(file.path()), older);

  const CharacterValues edited = Edit(33);
  state.Save_ButtonClick();
  EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), older);
  EXPECT_EQ(DecodeBytes(file.SlotBytes(7)), edited);
}

TEST_F(SaveTest, EveryOpenLooksForTheBackupAgain) {
  Edit(44);
  state.Save_ButtonClick();
  const Bytes afterFirstSave = file.Bytes();
  fs::remove(BackupOf(file.path()));

  OpenAsCandidate(file.path());
  state.Button_NextClick();
  Edit(55);
  state.Save_ButtonClick();
  // The new backup is the file as the second open found it, with 44 already in slot 7, and not
  // `original`.
  EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), afterFirstSave);
}

struct BackupObstacle {
  const char* label;
  // Puts the obstacle in place and gives the path whose bytes must stay as they are.
  fs::path (*place)(const fs::path& file);
  void (*clear)(const fs::path& file);
};

void PrintTo(const BackupObstacle& c, std::ostream* out) { *out << c.label; }

// The system refuses to make the copy, as on a full disk.
fs::path CopyRefused(const fs::path& file) {
  // Stays in force until CopyAllowed, so trying again within the same save does not help it.
  NativeFileFaults::FailNextCalls(NativeFile::Call::CreateNew, test::FileFaults::kForever,
                            test::FileFaults::kRefusal);
  return file;
}
void CopyAllowed(const fs::path&) { NativeFileFaults::FailNextCalls(NativeFile::Call::CreateNew, 0, 0); }

fs::path FolderAtBackupName(const fs::path& file) {
  // The inner folder keeps the obstacle from being empty; an empty one could be removed by a plain
  // remove.
  fs::create_directories(BackupOf(file) / "inside");
  return file;
}
// A plain fs::remove fails on a folder that has something in it.
void RemoveBackupFolder(const fs::path& file) { fs::remove_all(BackupOf(file)); }

class BackupFailureTest : public SaveTest, public ::testing::WithParamInterface<BackupObstacle> {
 protected:
  test::FileFaults faults;
};

TEST_P(BackupFailureTest, StopsTheSaveNamingTheBackupAndLeavesNoPartialCopy) {
  const BackupObstacle& obstacle = GetParam();
  const fs::path watched = obstacle.place(file.path());
  Edit(66);

  const std::string message = FailingSaveMessage();
  EXPECT_TRUE(Says(message, kBackupRefusal));
  EXPECT_TRUE(Says(message, PathText(BackupOf(file.path())).c_str()));
  EXPECT_EQ(BinaryFile::Read(watched), original);
  // Asks for a regular file rather than for existence, because in the FolderAtBackupName case the
  // name is still taken by the folder.
  EXPECT_FALSE(fs::is_regular_file(BackupOf(file.path())));

  // Once the obstacle is gone the next save makes the backup and goes through.
  obstacle.clear(file.path());
  const CharacterValues edited = Edit(67);
  state.Save_ButtonClick();
  EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), original);
  EXPECT_EQ(DecodeBytes(file.SlotBytes(7)), edited);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, BackupFailureTest,
                         ::testing::Values(BackupObstacle{"CopyRefused", CopyRefused, CopyAllowed},
                                           BackupObstacle{"FolderAtBackupName", FolderAtBackupName,
                                                          RemoveBackupFolder}),
                         [](const ::testing::TestParamInfo<BackupObstacle>& info) {
                           // The label becomes part of the test's name, so it must be unique in
                           // the suite and hold only letters, digits and underscores.
                           return std::string(info.param.label);
                         });

struct OutsideChange {
  const char* label;
  long offset;          // in the file
  const char* refusal;  // words of the save's refusal; null when the save goes through
};

void PrintTo(const OutsideChange& c, std::ostream* out) { *out << c.label; }

class OutsideChangeTest : public SaveTest, public ::testing::WithParamInterface<OutsideChange> {};

TEST_P(OutsideChangeTest, ASlotChangedSinceShownIsNotOverwritten) {
  const OutsideChange& c = GetParam();
  // XOR with a mask that is not zero changes the byte whatever it held, for example 0x00 to 0x5A.
  file.PatchByte(c.offset, static_cast<unsigned char>(original[c.offset] ^ 0x5A));
  const Bytes changed = file.Bytes();
  const CharacterValues edited = Edit(77);

  if (c.refusal != nullptr) {
    EXPECT_TRUE(Says(FailingSaveMessage(), c.refusal));
    EXPECT_EQ(file.Bytes(), changed);
    // Refused before anything was done for it, the save left no backup behind either.
    EXPECT_FALSE(fs::exists(BackupOf(file.path())));
  } else {
    state.Save_ButtonClick();
    const Bytes now = file.Bytes();
    // The expectation takes slot 7 from the result itself, so this line compares the bytes outside
    // the slot; the next one checks the slot.
    EXPECT_EQ(now, WithSlotFrom(changed, now, 7));
    EXPECT_EQ(DecodeBytes(file.SlotBytes(7)), edited);
    // The backup includes the outside change, so it is copied when the save runs and not when the
    // file is opened.
    EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), changed);
  }
}

// The four cases inside slot 7 must refuse, even for a byte the editor does not interpret, since
// the save would write that byte back too. The other four lie outside the slot and must neither
// block the save nor be undone by it.
INSTANTIATE_TEST_SUITE_P(
    Places, OutsideChangeTest,
    ::testing::Values(
        OutsideChange{"ShownSlotAbility", SaveFileFixture::SlotOffset(7) + 37,
                      kChangedOnDiskRefusal},
        OutsideChange{"ShownSlotFirstByte", SaveFileFixture::SlotOffset(7), kChangedOnDiskRefusal},
        OutsideChange{"ShownSlotUninterpretedByte", SaveFileFixture::SlotOffset(7) + 100,
                      kChangedOnDiskRefusal},
        OutsideChange{"ShownSlotLastByte", SaveFileFixture::SlotOffset(7) + 147,
                      kChangedOnDiskRefusal},
        OutsideChange{"NextSlot", SaveFileFixture::SlotOffset(8), nullptr},
        OutsideChange{"OtherCharacter", SaveFileFixture::SlotOffset(9) + 37, nullptr},
        OutsideChange{"Header", 5, nullptr},
        OutsideChange{"BeyondTheSlots",
                      SaveFileFixture::SlotOffset(SaveFileFixture::kSlotCount) + 3, nullptr}),
    [](const ::testing::TestParamInfo<OutsideChange>& info) {
      return std::string(info.param.label);
    });

TEST_F(SaveTest, WhatThisProgramWroteCountsAsShownButALaterOutsideChangeDoesNot) {
  Edit(12);
  state.Save_ButtonClick();
  const CharacterValues second = Edit(13);
  // Goes through although slot 7 no longer holds what the open read: the bytes of the first save
  // now count as the ones shown.
  state.Save_ButtonClick();
  EXPECT_EQ(DecodeBytes(file.SlotBytes(7)), second);

  const long wuli = SaveFileFixture::SlotOffset(7) + 37;
  file.PatchByte(wuli, 99);
  Edit(14);
  EXPECT_TRUE(Says(FailingSaveMessage(), kChangedOnDiskRefusal));
  // The refused save left the outside 99 in place and did not write 14.
  EXPECT_EQ(file.SlotBytes(7)[37], 99);

  // Opening again, the edits that could not be saved dropped, shows the changed character,
  // which can then be saved.
  view.answers = {UnsavedAnswer::DontSave};
  OpenAsCandidate(file.path());
  EXPECT_EQ(view.asked.size(), 1u);
  // Opening starts at the first character again, slot 3, so slot 7 has to be reached anew. No
  // answer is left by now, so a second question would fail the test.
  state.Button_NextClick();
  EXPECT_EQ(view.PanelValues().abilities[0], 99);
  const CharacterValues fresh = Edit(15);
  state.Save_ButtonClick();
  EXPECT_EQ(DecodeBytes(file.SlotBytes(7)), fresh);
}

}  // namespace
}  // namespace san8::test
