// Faults of the disk and bad input, driven through the editor's flows: each ends in a message or
// in the defined behaviour, the flows go on working, and the player's file holds nothing that
// the player did not save.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CharacterRecord.h"
#include "CodeTables.h"
#include "EditorFlowTest.h"
#include "GbkText.h"
#include "HostSystem.h"
#include "NameText.h"
#include "NativeFile.h"
#include "OpenTexts.h"
#include "OpenedStream.h"
#include "RecordCodec.h"
#include "TableLayout.h"
#include "TextConversion.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

constexpr long kSlotSize = SaveFileFixture::kSlotSize;
constexpr long kSlotAreaEnd = SaveFileFixture::SlotOffset(SaveFileFixture::kSlotCount);

// `count` bytes of a file from `offset`, without reading the rest of it.
Bytes ReadRange(const fs::path& file, std::uint64_t offset, std::size_t count) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  Bytes bytes(count);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void WriteRange(const fs::path& file, std::uint64_t offset, const Bytes& bytes) {
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(offset);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The file as the test sees it after the open, with slot 7 (position 1) shown.
class FaultTest : public EditorFlowTest {
 protected:
  FaultTest() : file(folder.path(), {3, 7, 9}) {
    original = file.Bytes();
    OpenAsCandidate(file.path());
    state.Button_NextClick();
    // The editor holds no handle between its actions; the test keeps one of its own on the
    // file it opened.
    opened.reset(NativeFile::OpenExistingForReading(file.path()));
  }

  // The bytes of the file the editor opened, whatever has become of its name.
  Bytes OpenedFileBytes() const { return OpenedStream::FileBytes(opened.get()); }

  CharacterValues Edit(int wuli) {
    view.abilityTexts = {std::to_string(wuli), "12", "34", "56"};
    view.names[0] = "Ma";
    view.panel.tactics.fill(wuli % 7);
    return view.PanelValues();
  }

  SaveFileFixture file;
  Bytes original;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened{nullptr, &std::fclose};
};

// ---- the file is deleted, moved, replaced or made read-only after the open -----------------

struct AfterOpen {
  const char* label;
  void (*happen)(const fs::path& file);
  const char* refusal;  // words of the save's refusal; null when the save goes through
};

void PrintTo(const AfterOpen& c, std::ostream* out) { *out << c.label; }

fs::path Aside(const fs::path& file) { return fs::path(file) += ".aside"; }

void Delete(const fs::path& file) { fs::remove(file); }
void RenameAway(const fs::path& file) { fs::rename(file, Aside(file)); }
void RenameAwayAndBack(const fs::path& file) {
  fs::rename(file, Aside(file));
  fs::rename(Aside(file), file);
}
// The way a program saves safely: a new file under another name, moved over the old one.
// Windows moves nothing over a file that is open: such a program moves the old file aside
// first.
void ReplaceByAnotherSave(const fs::path& file) {
  SaveFileFixture other(file.parent_path(), {3, 7, 9}, "other.sav", 2);
#ifdef _WIN32
  fs::rename(file, Aside(file));
#endif
  fs::rename(other.path(), file);
}
void ReplaceByACopy(const fs::path& file) { HostSystem::ReplaceByACopy(file, Aside(file)); }
void DeleteAndWriteAnew(const fs::path& file) {
  const Bytes bytes = BinaryFile::Read(file);
  fs::remove(file);
  BinaryFile::Write(file, bytes);
}
void MakeReadOnly(const fs::path& file) {
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

class AfterOpenTest : public FaultTest, public ::testing::WithParamInterface<AfterOpen> {};

TEST_P(AfterOpenTest, SavesOnlyIntoTheFileThatStillStandsAtItsPath) {
  const AfterOpen& c = GetParam();
  const char* refusal = c.refusal;
  if (HostSystem::IsWine() && (c.happen == Delete || c.happen == DeleteAndWriteAnew)) {
    GTEST_SKIP() << HostSystem::kWineKeepsDeletedFiles;
  }
  c.happen(file.path());
  // The file is opened again for each save, and a file made read-only then refuses it where the
  // system holds this user to the permissions (not root, nor Wine run by root).
  if (c.happen == MakeReadOnly) {
    if (std::FILE* probe = NativeFile::OpenForUpdate(file.path())) {
      std::fclose(probe);
    } else {
      refusal = kNotOpenedAgain;
    }
  }
  const std::optional<Bytes> atPath =
      fs::exists(file.path()) ? std::optional(file.Bytes()) : std::nullopt;
  const CharacterValues edited = Edit(81);

  if (refusal == nullptr) {
    state.Save_ButtonClick();
    const Bytes now = file.Bytes();
    EXPECT_EQ(now, WithSlotFrom(original, now, 7));
    EXPECT_EQ(DecodeBytes(now, SaveFileFixture::SlotOffset(7)), edited);
    EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), original);
    return;
  }

  const std::string message = FailingSaveMessage();
  EXPECT_TRUE(Says(message, refusal));
  EXPECT_TRUE(Says(message, PathText(file.path()).c_str()));
  EXPECT_TRUE(Says(message, "重新打开"));
  // Nothing went into the file the stream still holds, nothing into what stands at the path,
  // and no backup was taken of a file that is not the one the player opened.
  EXPECT_EQ(OpenedFileBytes(), original);
  if (atPath) {
    EXPECT_EQ(file.Bytes(), *atPath);
  }
  EXPECT_FALSE(fs::exists(BackupOf(file.path())));
  // Trying again changes nothing: the refusal stands until the file is opened again.
  EXPECT_TRUE(Says(FailingSaveMessage(), refusal));
  EXPECT_EQ(OpenedFileBytes(), original);

  // A read-only file opened again is viewed read-only, as the read-only open's tests show.
  if (!atPath || c.happen == MakeReadOnly) return;
  // Opened again, the file now at the path is the one shown and saved. The edits that could not
  // be saved are asked about first, and dropped.
  view.answers = {UnsavedAnswer::DontSave};
  OpenAsCandidate(file.path());
  EXPECT_EQ(view.asked, std::vector<std::string>{"S7G7"});
  state.Button_NextClick();
  const CharacterValues again = Edit(82);
  state.Save_ButtonClick();
  const Bytes now = file.Bytes();
  EXPECT_EQ(now, WithSlotFrom(*atPath, now, 7));
  EXPECT_EQ(DecodeBytes(now, SaveFileFixture::SlotOffset(7)), again);
  EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), *atPath);
}

// The game replaced its file between two shows: the next show says so instead of reading a file
// the list was not made from, no save goes into either file, and opened again all works.
TEST_F(FaultTest, AShowAfterTheFileWasReplacedSaysSoAndNothingIsSaved) {
  ReplaceByAnotherSave(file.path());
  const Bytes replacement = file.Bytes();
  try {
    state.Button_NextClick();
    ADD_FAILURE() << "the show read the file the game put in its place";
  } catch (const FileError& error) {
    EXPECT_TRUE(Says(error.what(), kGoneRefusal));
    EXPECT_TRUE(Says(error.what(), "重新打开"));
  }
  Edit(90);
  EXPECT_TRUE(Says(FailingSaveMessage(), kGoneRefusal));
  EXPECT_EQ(file.Bytes(), replacement);
  EXPECT_EQ(OpenedFileBytes(), original);
  EXPECT_FALSE(fs::exists(BackupOf(file.path())));

  view.answers = {UnsavedAnswer::DontSave};
  OpenAsCandidate(file.path());
  state.Button_NextClick();
  const CharacterValues edited = Edit(91);
  state.Save_ButtonClick();
  EXPECT_EQ(DecodeBytes(file.Bytes(), SaveFileFixture::SlotOffset(7)), edited);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AfterOpenTest,
    ::testing::Values(AfterOpen{"Deleted", Delete, kGoneRefusal},
                      AfterOpen{"RenamedAway", RenameAway, kGoneRefusal},
                      AfterOpen{"ReplacedByAnotherSave", ReplaceByAnotherSave, kGoneRefusal},
                      AfterOpen{"ReplacedByACopyOfItself", ReplaceByACopy, kGoneRefusal},
                      AfterOpen{"DeletedAndWrittenAnew", DeleteAndWriteAnew, kGoneRefusal},
                      AfterOpen{"RenamedAwayAndBack", RenameAwayAndBack, nullptr},
                      // Permissions are checked when a file is opened, and each save opens it:
                      // refused unless the system lets this user pass over them (root).
                      AfterOpen{"MadeReadOnly", MakeReadOnly, nullptr}),
    [](const ::testing::TestParamInfo<AfterOpen>& info) { return std::string(info.param.label); });

TEST_F(FaultTest, AFileMovedAwayAndBackCanBeSavedAgainAfterARefusal) {
  RenameAway(file.path());
  Edit(90);
  EXPECT_TRUE(Says(FailingSaveMessage(), kGoneRefusal));

  fs::rename(Aside(file.path()), file.path());
  const CharacterValues edited = Edit(91);
  state.Save_ButtonClick();
  EXPECT_EQ(DecodeBytes(file.Bytes(), SaveFileFixture::SlotOffset(7)), edited);
}

// ---- a write that fails, as on a full disk -----------------------------------------------

// Saves that went through before the fault: none, so the failing save is the one that makes
// the backup, or some.
class WriteFailureTest : public FaultTest, public ::testing::WithParamInterface<int> {};

TEST_P(WriteFailureTest, IsReportedLeavesTheFileAsItWasAndALaterSaveWorks) {
  for (int i = 0; i < GetParam(); ++i) {
    Edit(60 + i);
    state.Save_ButtonClick();
  }
  const Bytes before = file.Bytes();
  // Every write fails from here on, as on a full disk: the test holds the editor's file open, so
  // that the save writes through the stream it points elsewhere.
  state.file()->Hold();
  OpenedStream::PointAt(state.file()->stream(), file.path(), false);

  Edit(70);
  const std::string message = FailingSaveMessage();
  EXPECT_TRUE(Says(message, PathText(file.path()).c_str()));
  EXPECT_EQ(file.Bytes(), before);
  EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), original);

  // The cause is gone; the character stays in the panel and the player saves again. The failed
  // record was neither taken as saved nor left in the stream to reach the file later, so the
  // slot on disk is still the one shown and the save goes through.
  OpenedStream::PointAt(state.file()->stream(), file.path(), true);
  state.file()->Release();
  const CharacterValues edited = Edit(71);
  state.Save_ButtonClick();
  const Bytes now = file.Bytes();
  EXPECT_EQ(now, WithSlotFrom(before, now, 7));
  EXPECT_EQ(DecodeBytes(now, SaveFileFixture::SlotOffset(7)), edited);
  EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), original);
}

INSTANTIATE_TEST_SUITE_P(SavesBefore, WriteFailureTest, ::testing::Values(0, 2));

// ---- files too short to hold the header and every slot: damaged ----------------------------

struct ShortFile {
  const char* label;
  long length;
};

void PrintTo(const ShortFile& c, std::ostream* out) { *out << c.label; }

class ShortFileTest : public EditorFlowTest, public ::testing::WithParamInterface<ShortFile> {};

// A file cut anywhere before the end of the last slot (a crash, a full disk) is no save file
// the editor lists: at a fixed place it is passed over in silence, named it says it is damaged
// and its size. Nothing is written either way.
TEST_P(ShortFileTest, IsDamagedListsNothingAndWritesNothing) {
  SaveFileFixture full(folder.path(), {0, 1, 3, 7, 9, 12});
  fs::resize_file(full.path(), static_cast<std::uintmax_t>(GetParam().length));
  const Bytes before = full.Bytes();
  view.Scribble();
  const CharacterValues panel = view.PanelValues();

  OpenAsCandidate(full.path());
  EXPECT_EQ(state.file(), nullptr);
  EXPECT_EQ(chooser.asked(), 1);
  EXPECT_TRUE(view.problems.empty());
  // The dialog was cancelled: nothing is said or changed.
  EXPECT_EQ(view.status, "");
  EXPECT_EQ(view.PanelValues(), panel);

  state.OpenFile(full.path());
  EXPECT_EQ(state.file(), nullptr);
  ASSERT_EQ(view.problems.size(), 1u);
  EXPECT_EQ(view.problems[0].kind, OpenProblem::Kind::TooShort);
  EXPECT_EQ(view.problems[0].size, GetParam().length);
  EXPECT_EQ(view.problems[0].path, full.path());
  ASSERT_TRUE(state.failedOpen());
  EXPECT_TRUE(state.failedOpen()->damaged());
  EXPECT_EQ(view.status, kOpenError);
  EXPECT_EQ(view.statusToolTip, OpenTexts::ToolTip(view.problems[0]));
  EXPECT_TRUE(
      Says(view.statusToolTip, ("只有 " + std::to_string(GetParam().length) + " 字节").c_str()));

  // A save reached anyway has no file to write to and says so.
  EXPECT_TRUE(Says(FailingSaveMessage(), kNoFileRefusal));
  state.Button_NextClick();
  state.Button_PrivClick();
  EXPECT_EQ(full.Bytes(), before);
  EXPECT_FALSE(fs::exists(BackupOf(full.path())));
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ShortFileTest,
    ::testing::Values(ShortFile{"Empty", 0}, ShortFile{"InsideTheHeader", 10},
                      ShortFile{"HeaderOnly", SaveFileFixture::kHeaderSize},
                      ShortFile{"OneByteOfTheFirstSlot", SaveFileFixture::SlotOffset(0) + 1},
                      ShortFile{"OneByteShortOfTheFirstSlot", SaveFileFixture::SlotOffset(1) - 1},
                      ShortFile{"InsideTheFourthCharacter", SaveFileFixture::SlotOffset(12) + 100},
                      ShortFile{"RightAfterTheThirdCharacter", SaveFileFixture::SlotOffset(10)},
                      ShortFile{"AtTheFirstByteOfTheThirdCharacter",
                                SaveFileFixture::SlotOffset(9) + 1},
                      ShortFile{"OneByteShortOfTheLastSlot", SaveFileFixture::SlotOffset(128) - 1}),
    [](const ::testing::TestParamInfo<ShortFile>& info) { return std::string(info.param.label); });

// ---- the shown character's slot stops holding one after the open ---------------------------

struct LostCharacter {
  const char* label;
  // Done by another program to slot 7 while slot 3 is shown.
  void (*happen)(const SaveFileFixture& file);
  std::string reason;  // words of what the player is told
};

void PrintTo(const LostCharacter& c, std::ostream* out) { *out << c.label; }

// Cut in place, as a program that writes 200 bytes over the file would leave it.
void CutOffByTheEndOfTheFile(const SaveFileFixture& file) {
  fs::resize_file(file.path(), static_cast<std::uintmax_t>(SaveFileFixture::SlotOffset(7) + 100));
}
// The game marks a slot empty by its first byte.
void EmptiedByTheGame(const SaveFileFixture& file) {
  file.PatchByte(SaveFileFixture::SlotOffset(7), 0);
}
void DeletedByTheGame(const SaveFileFixture& file) { fs::remove(file.path()); }

class LostCharacterTest : public FaultTest, public ::testing::WithParamInterface<LostCharacter> {};

// A character that can no longer be read is never stood for by another: the selection stays on
// the character shown, the panel keeps it and its changes, and the player is told the true
// reason with the way back. By the buttons and by the list alike.
TEST_P(LostCharacterTest, IsToldAndTheCharacterShownStaysUnderItsRow) {
  const LostCharacter& c = GetParam();
  if (HostSystem::IsWine() && c.happen == DeletedByTheGame) {
    GTEST_SKIP() << HostSystem::kWineKeepsDeletedFiles;
  }
  state.Button_PrivClick();
  const CharacterValues panel = Edit(17);
  view.Edited();
  const std::string status = view.status;
  c.happen(file);
  const std::optional<Bytes> before =
      fs::exists(file.path()) ? std::optional(file.Bytes()) : std::nullopt;
  const int shows = view.showCount;

  for (const bool byList : {false, true}) {
    SCOPED_TRACE(byList ? "a click in the list" : "the next button");
    std::string told;
    try {
      if (byList) {
        view.ClickRow(1);
      } else {
        state.Button_NextClick();
      }
      ADD_FAILURE() << "nothing was said";
    } catch (const FileError& error) {
      told = error.what();
    }
    EXPECT_TRUE(Says(told, c.reason.c_str()));
    EXPECT_TRUE(Says(told, "恢复备份")) << "the way back";
    // Nothing was asked: the character shown was never going to be left.
    EXPECT_TRUE(view.asked.empty());
    EXPECT_EQ(state.position(), 0);
    EXPECT_EQ(view.selectedRow, 0);
    EXPECT_EQ(view.status, status);
    EXPECT_EQ(view.showCount, shows);
    EXPECT_EQ(view.PanelValues(), panel);
    EXPECT_TRUE(state.Changed());
  }
  if (!before) return;
  // The character shown is still its slot's, and saves there and nowhere else.
  state.Save_ButtonClick();
  const Bytes now = file.Bytes();
  EXPECT_EQ(now, WithSlotFrom(*before, now, 3));
  EXPECT_EQ(DecodeBytes(now, SaveFileFixture::SlotOffset(3)), panel);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LostCharacterTest,
    ::testing::Values(LostCharacter{"CutOffByTheEndOfTheFile", CutOffByTheEndOfTheFile,
                                    "已损坏：只有 " +
                                        std::to_string(SaveFileFixture::SlotOffset(7) + 100) +
                                        " 字节"},
                      LostCharacter{"EmptiedByTheGame", EmptiedByTheGame, "已不在存档里"},
                      LostCharacter{"DeletedByTheGame", DeletedByTheGame, kGoneRefusal}),
    [](const ::testing::TestParamInfo<LostCharacter>& info) {
      return std::string(info.param.label);
    });

// ---- a very large file --------------------------------------------------------------------

// Bytes this process has read from files so far, where the system counts them.
std::optional<std::uint64_t> BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return std::nullopt;
}

TEST_F(EditorFlowTest, AVeryLargeFileIsReadOnlyInItsSlotsAndKeepsItsLength) {
  SaveFileFixture file(folder.path(), {3, 7, 9});
  // Past 2 GiB, so an offset or length kept in 32 bits would go wrong.
  const std::uint64_t length = (std::uint64_t{2} << 30) + 123;
  fs::resize_file(file.path(), length);
  const std::uint64_t farMarks[] = {std::uint64_t{1} << 30, length - 1};
  for (std::uint64_t at : farMarks) WriteRange(file.path(), at, {0x5A});
  // A backup stands already, so the save does not copy the whole file first.
  BinaryFile::Write(BackupOf(file.path()), {'o', 'l', 'd'});
  const std::size_t nearCount = kSlotAreaEnd + 4096;
  const Bytes nearBefore = ReadRange(file.path(), 0, nearCount);
  const std::optional<std::uint64_t> usedBefore = OpenedStream::AllocatedBytes(file.path());
  ASSERT_TRUE(usedBefore);

  const std::optional<std::uint64_t> readBefore = BytesReadSoFar();
  OpenAsCandidate(file.path());
  const std::optional<std::uint64_t> readAfter = BytesReadSoFar();
  if (readBefore && readAfter) {
    EXPECT_LT(*readAfter - *readBefore, std::uint64_t{1} << 20)
        << "the open read far past the slots";
  }
  EXPECT_EQ(view.rows,
            (std::vector<std::string>{file.FullName(3), file.FullName(7), file.FullName(9)}));

  state.Button_NextClick();
  EXPECT_EQ(view.PanelValues(), file.Values(7));
  view.abilityTexts = {"42", "43", "44", "45"};
  const CharacterValues edited = view.PanelValues();
  state.Save_ButtonClick();

  EXPECT_EQ(fs::file_size(file.path()), length);
  const Bytes nearNow = ReadRange(file.path(), 0, nearCount);
  ASSERT_EQ(nearNow.size(), nearCount);
  EXPECT_EQ(nearNow, WithSlotFrom(nearBefore, nearNow, 7));
  EXPECT_EQ(DecodeBytes(nearNow, SaveFileFixture::SlotOffset(7)), edited);
  for (std::uint64_t at : farMarks) EXPECT_EQ(ReadRange(file.path(), at, 1), Bytes{0x5A}) << at;
  EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), (Bytes{'o', 'l', 'd'}));

  // Nothing was written into the hole: the file takes hardly more room on disk than before.
  const std::optional<std::uint64_t> usedAfter = OpenedStream::AllocatedBytes(file.path());
  ASSERT_TRUE(usedAfter);
  EXPECT_LT(*usedAfter - *usedBefore, std::uint64_t{1} << 20);
}

// ---- a slot with no zero byte anywhere ----------------------------------------------------

TEST_F(EditorFlowTest, ASlotWithoutZerosIsShownAndSavedWithinItsFields) {
  // Slot 127 is the last one: what follows it is no longer part of any record.
  SaveFileFixture file(folder.path(), {3, 7, 127});
  Bytes slot(kSlotSize);
  for (long i = 0; i < kSlotSize; ++i) {
    // Big5 characters (A4..AB then 40..7B) end to end, and not one zero.
    slot[i] = static_cast<unsigned char>(i % 2 == 0 ? 0xA4 + (i / 2) % 8 : 0x40 + (i / 2) % 60);
  }
  const long start = SaveFileFixture::SlotOffset(127);
  WriteRange(file.path(), start, slot);
  WriteRange(file.path(), kSlotAreaEnd, Bytes(SaveFileFixture::kTrailingSize, 'T'));
  const Bytes before = file.Bytes();

  OpenAsCandidate(file.path());
  ASSERT_EQ(state.count(), 3);
  // The full name runs on to the record's last byte and stops there.
  EXPECT_EQ(view.rows[2], NameText::Show(std::string(slot.begin() + 26, slot.end())));

  view.ClickRow(2);
  const CharacterValues shown = view.PanelValues();
  EXPECT_EQ(shown.surname, std::string(slot.begin(), slot.end()));
  EXPECT_EQ(shown.courtesy_name, std::string(slot.begin() + 10, slot.end()));

  state.Save_ButtonClick();
  const Bytes now = file.Bytes();
  ASSERT_EQ(now.size(), before.size());
  EXPECT_EQ(now, WithSlotFrom(before, now, 127));
  const Bytes saved(now.begin() + start, now.begin() + start + kSlotSize);

  // Each name now ends inside its own field, and is the start of what was shown.
  const std::pair<long, const std::string*> names[] = {
      {0, &shown.surname}, {5, &shown.given_name}, {10, &shown.courtesy_name}};
  for (auto [field, text] : names) {
    const auto zero = std::find(saved.begin() + field, saved.begin() + field + 5, 0);
    ASSERT_NE(zero, saved.begin() + field + 5) << "field at " << field;
    const std::string stored(saved.begin() + field, zero);
    EXPECT_FALSE(stored.empty()) << field;
    EXPECT_EQ(text->compare(0, stored.size(), stored), 0) << field;
  }
  EXPECT_NE(std::find(saved.begin() + 26, saved.begin() + 35, 0), saved.begin() + 35);
  // The bytes between and behind the fields are the game's and stay as they were.
  for (auto [first, last] : kUninterpretedRanges) {
    for (long i = first; i <= last; ++i) EXPECT_EQ(saved[i], slot[i]) << "byte " << i;
  }
}

// ---- code tables that are empty, short or garbage -----------------------------------------

enum class TableKind { kAbsent, kEmpty, kOneByte, kEndsBeforeTheNames, kGarbage };

struct TableCase {
  const char* label;
  TableKind kind;
  bool namesUnchanged;
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.label; }

// Big5 names that differ from slot to slot: a one-character surname and a two-character
// given name.
CharacterValues Big5Character(int slot) {
  CharacterValues v = SaveFileFixture::ValuesForSlot(slot);
  v.surname = {'\xA4', static_cast<char>(0x40 + slot)};
  v.given_name = {'\xB1', static_cast<char>(0xA1 + slot), '\xC2', '\x40'};
  return v;
}

class TableFaultTest : public EditorFlowTest, public ::testing::WithParamInterface<TableCase> {
 protected:
  ~TableFaultTest() override { OpenCodeTables({}); }

  static std::string TableBytes(TableKind kind, std::size_t fullSize, unsigned seed) {
    switch (kind) {
      case TableKind::kAbsent:
      case TableKind::kEmpty:
        return "";
      case TableKind::kOneByte:
        return "\xA4";
      case TableKind::kEndsBeforeTheNames:
        // Ends one byte into the entries of lead byte A4, before any that a name here needs.
        return std::string(*Big5EntryOffset(0xA4, 0x40) + 1, '\x41');
      case TableKind::kGarbage:
        break;
    }
    std::mt19937 random(seed);
    std::string bytes(fullSize, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
  }
};

TEST_P(TableFaultTest, NamesKeepTheirLengthAndTheFlowsGoOn) {
  const TableCase& c = GetParam();
  const fs::path tables = folder.path() / "tables";
  fs::create_directory(tables);
  if (c.kind != TableKind::kAbsent) {
    const std::pair<const char*, std::size_t> files[] = {
        {kBig5ToGbkTableName, kBig5ToGbkTableSize}, {kGbkToBig5TableName, kGbkToBig5TableSize}};
    unsigned seed = 5;
    for (auto [name, size] : files) {
      const std::string bytes = TableBytes(c.kind, size, seed++);
      BinaryFile::Write(tables / name, bytes);
    }
  }
  OpenCodeTables({tables});

  SaveFileFixture file(folder.path(), {3, 7, 9});
  std::vector<std::string> big5Names;
  for (int slot : {3, 7, 9}) {
    const long start = SaveFileFixture::SlotOffset(slot);
    CharacterRecord record = RecordOf(file.Bytes(), start);
    const CharacterValues values = Big5Character(slot);
    EncodeRecord(values, record);
    WriteRange(file.path(), start, Bytes(record.begin(), record.end()));
    big5Names.push_back(values.surname + values.given_name);
  }
  const Bytes before = file.Bytes();

  OpenAsCandidate(file.path());
  ASSERT_EQ(state.count(), 3);
  for (std::size_t r = 0; r < big5Names.size(); ++r) {
    // Whatever the tables hold, the conversion keeps each pair a pair.
    EXPECT_EQ(Big5ToGbk(big5Names[r]).size(), big5Names[r].size()) << "row " << r;
    EXPECT_EQ(view.rows[r], NameText::Show(big5Names[r])) << "row " << r;
    if (c.namesUnchanged) {
      EXPECT_EQ(view.rows[r], GbkText::ToUtf8(big5Names[r])) << "row " << r;
    }
  }
  EXPECT_EQ(file.Bytes(), before);

  state.Button_NextClick();
  EXPECT_EQ(view.PanelValues(), Big5Character(7));
  view.abilityTexts = {"5", "6", "7", "8"};
  const CharacterValues edited = view.PanelValues();
  state.Save_ButtonClick();
  const Bytes now = file.Bytes();
  EXPECT_EQ(now, WithSlotFrom(before, now, 7));
  EXPECT_EQ(DecodeBytes(now, SaveFileFixture::SlotOffset(7)), edited);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableFaultTest,
    ::testing::Values(TableCase{"Absent", TableKind::kAbsent, true},
                      TableCase{"Empty", TableKind::kEmpty, true},
                      TableCase{"OneByte", TableKind::kOneByte, true},
                      TableCase{"EndsBeforeTheNames", TableKind::kEndsBeforeTheNames, true},
                      TableCase{"Garbage", TableKind::kGarbage, false}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace san8::test
