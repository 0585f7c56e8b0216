#include "CharacterFileAccess.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "FakeFileChooser.h"
#include "FileError.h"
#include "OpenedStream.h"
#include "SystemReason.h"
#include "TempFolder.h"

namespace san8 {
namespace {

namespace fs = std::filesystem;
using test::BinaryFile;
using test::FakeFileChooser;
using test::OpenedStream;
using test::TempFolder;

constexpr std::size_t kSlotAreaEnd = 24 + 128 * 148;

std::size_t Offset(std::int32_t slot) { return 24 + 148 * static_cast<std::size_t>(slot); }

std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
  return bytes;
}

CharacterRecord RecordFrom(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  CharacterRecord record{};
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), record.size(), record.begin());
  return record;
}

CharacterRecord Pattern(std::uint8_t seed) {
  CharacterRecord record;
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(seed + i);
  return record;
}

std::unique_ptr<CharacterFile> OpenOrFail(const fs::path& path) {
  std::unique_ptr<CharacterFile> file = CharacterFile::Open(path);
  if (!file) ADD_FAILURE() << "could not open " << path;
  return file;
}

// ---- writing one slot ------------------------------------------------------------------

TEST(WriteSlot, ChangesExactlyItsSlotAndKeepsTheLength) {
  struct Case {
    std::int32_t slot;
    std::size_t trailing;  // bytes after the slot area
  };
  const Case cases[] = {{0, 100}, {1, 100}, {63, 100}, {126, 0}, {127, 100}, {127, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + ", " + std::to_string(c.trailing) +
                 " bytes after the slots");
    TempFolder temp;
    const std::vector<std::uint8_t> before = RandomBytes(kSlotAreaEnd + c.trailing, 99 + c.slot);
    const fs::path path = temp.Write("svd_sys.sav", before);
    const CharacterRecord record = Pattern(static_cast<std::uint8_t>(c.slot));
    {
      auto file = OpenOrFail(path);
      ASSERT_TRUE(file);
      WriteSlot(*file, c.slot, record);
      // Flushed at once: the bytes are in the file while it is still open.
      const std::vector<std::uint8_t> meanwhile = BinaryFile::Read(path);
      ASSERT_EQ(meanwhile.size(), before.size());
      EXPECT_EQ(RecordFrom(meanwhile, Offset(c.slot)), record);
    }
    const std::vector<std::uint8_t> after = BinaryFile::Read(path);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t b = 0; b < after.size(); ++b) {
      const bool inSlot = b >= Offset(c.slot) && b < Offset(c.slot) + 148;
      const std::uint8_t expected = inSlot ? record[b - Offset(c.slot)] : before[b];
      ASSERT_EQ(after[b], expected) << "byte " << b;
    }
  }
}

TEST(WriteSlot, ThenReadSlotOnTheSameStreamGivesTheBytesBack) {
  TempFolder temp;
  const std::vector<std::uint8_t> before = RandomBytes(kSlotAreaEnd, 5);
  auto file = OpenOrFail(temp.Write("svd_sys.sav", before));
  ASSERT_TRUE(file);
  CharacterRecord buffer{};
  ReadSlot(*file, 4, buffer);  // the stream has just been read from before the write
  for (std::int32_t slot : {5, 0, 127}) {
    const CharacterRecord written = Pattern(static_cast<std::uint8_t>(slot * 3));
    WriteSlot(*file, slot, written);
    ReadSlot(*file, slot, buffer);
    EXPECT_EQ(buffer, written) << "slot " << slot;
    ReadSlot(*file, slot + (slot == 127 ? -1 : 1), buffer);
    EXPECT_EQ(buffer, RecordFrom(before, Offset(slot + (slot == 127 ? -1 : 1))));
  }
}

TEST(WriteSlot, RefusesASlotThatDoesNotLieWhollyInsideTheFile) {
  struct Case {
    const char* what;
    std::size_t length;
    std::int32_t slot;
  };
  const Case cases[] = {
      {"slot cut off by the end", Offset(3) + 100, 3},
      {"slot past the end", Offset(3) + 100, 10},
      {"file without slots", 24, 0},
      {"empty file", 0, 0},
      {"last slot one byte short", kSlotAreaEnd - 1, 127},
      {"slot number too large", kSlotAreaEnd + 500, 128},
      {"negative slot number", kSlotAreaEnd, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const std::vector<std::uint8_t> before = RandomBytes(c.length, 11);
    const fs::path path = temp.Write("svd_sys.sav", before);
    {
      auto file = OpenOrFail(path);
      ASSERT_TRUE(file);
      try {
        WriteSlot(*file, c.slot, Pattern(1));
        ADD_FAILURE() << "no error";
      } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("保存失败", 0), 0u) << error.what();
      }
    }
    EXPECT_EQ(BinaryFile::Read(path), before);
  }
}

TEST(WriteSlot, AFailingWriteIsReportedAndLeavesNothingBehind) {
  TempFolder temp;
  const std::vector<std::uint8_t> before = RandomBytes(kSlotAreaEnd, 3);
  const fs::path path = temp.Write("svd_sys.sav", before);
  auto file = OpenOrFail(path);
  ASSERT_TRUE(file);

  // Held by the test from here to the close, so that every action uses one stream. The stream
  // keeps its descriptor number, but it now refers to a read-only opening.
  file->Hold();
  OpenedStream::PointAt(file->stream(), path, false);

  // What the system says about a write through a read-only opening.
#ifdef _WIN32
  const std::string reason = WindowsReason(ERROR_ACCESS_DENIED);
#else
  const std::string reason = SystemReason(EBADF);
#endif
#ifdef _WIN32
  // Nothing got through, but Windows hands nothing to the disk through a read-only opening, so
  // that the slot is back cannot be made sure of, and the player is not told it is.
  const std::string expected = "保存失败：无法写入文件 " + PathText(path) + "：" + reason +
                               "。这个人物原来的内容也没能写回，文件里可能留有这次修改的一部分";
#else
  // Nothing got through, so the slot reads back as it was.
  const std::string expected = "保存失败：无法写入文件 " + PathText(path) + "：" + reason +
                               "。这个人物原来的内容已经写回，文件没有改动";
#endif
  try {
    WriteSlot(*file, 7, Pattern(9));
    ADD_FAILURE() << "the failed write was swallowed";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), expected);
  }

  // Once the file can be written again, neither the next operation nor closing may bring the
  // failed record in later: it was reported as not saved.
  OpenedStream::PointAt(file->stream(), path, true);
  CharacterRecord buffer{};
  ReadSlot(*file, 7, buffer);
  EXPECT_EQ(buffer, RecordFrom(before, Offset(7)));
  file.reset();
  EXPECT_EQ(BinaryFile::Read(path), before);
}

// ---- reading ---------------------------------------------------------------------------

// A file too large to read whole is replaced only over the bytes its kept copy holds, compared a
// piece at a time; then cut to the new length.
TEST(WriteWholeOver, WritesOnlyOverWhatTheKeptCopyHolds) {
  TempFolder folder;
  std::vector<std::uint8_t> large(3 * 64 * 1024 + 17);
  std::mt19937 random(3);
  for (auto& b : large) b = static_cast<std::uint8_t>(random());
  const std::filesystem::path path = folder.Write("svd_sys.sav", large);
  const std::filesystem::path kept = folder.Write("kept", large);
  std::vector<std::uint8_t> other = large;
  other.back() ^= 1;
  const std::filesystem::path stale = folder.Write("stale", other);
  const std::vector<std::uint8_t> bytes(20000, 0x42);
  const std::unique_ptr<CharacterFile> file = CharacterFile::Open(path);
  ASSERT_NE(file, nullptr);

  EXPECT_EQ(LengthOf(*file), static_cast<std::int64_t>(large.size()));
  EXPECT_TRUE(HoldsSameBytesAs(*file, kept));
  EXPECT_FALSE(HoldsSameBytesAs(*file, stale));
  // The game wrote meanwhile: nothing is written.
  EXPECT_FALSE(WriteWholeOver(*file, bytes, stale));
  EXPECT_EQ(BinaryFile::Read(path), large);
  EXPECT_TRUE(WriteWholeOver(*file, bytes, kept));
  EXPECT_EQ(BinaryFile::Read(path), bytes);
}

TEST(ReadSlot, ReadsTheSlotsBytesAndZeroesWhatTheFileLacks) {
  struct Case {
    const char* what;
    std::size_t length;
    std::int32_t slot;
    std::size_t present;  // bytes of the slot that the file holds
  };
  const Case cases[] = {
      {"first slot", kSlotAreaEnd + 50, 0, 148},
      {"last slot", kSlotAreaEnd + 50, 127, 148},
      {"last slot of a file without trailing bytes", kSlotAreaEnd, 127, 148},
      {"slot cut off by the end", Offset(2) + 60, 2, 60},
      {"slot past the end", Offset(2) + 60, 9, 0},
      {"header only", 20, 0, 0},
      {"empty file", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    std::vector<std::uint8_t> bytes = RandomBytes(c.length, 17);
    for (auto& b : bytes) b |= 0x01;  // no zero of its own, so a zero can only be filled in
    auto file = OpenOrFail(temp.Write("svd_sys.sav", bytes));
    ASSERT_TRUE(file);
    CharacterRecord buffer;
    buffer.fill(0xCC);
    EXPECT_EQ(ReadSlot(*file, c.slot, buffer), c.present == 148);
    for (std::size_t i = 0; i < 148; ++i) {
      const std::uint8_t expected = i < c.present ? bytes[Offset(c.slot) + i] : 0;
      ASSERT_EQ(buffer[i], expected) << "byte " << i;
    }
  }
}

TEST(ReadSlot, ReadsWhatTheFileHoldsNowNotWhatTheStreamBufferedBefore) {
  TempFolder temp;
  std::vector<std::uint8_t> bytes = RandomBytes(kSlotAreaEnd, 23);
  const fs::path path = temp.Write("svd_sys.sav", bytes);
  auto file = OpenOrFail(path);
  ASSERT_TRUE(file);
  // One stream for both reads, as a save has from its check to its write.
  const CharacterFile::Held held(*file);
  CharacterRecord buffer{};
  ReadSlot(*file, 3, buffer);  // fills the stream's buffer around slot 3

  // The game writes slot 3 behind the editor's back.
  const CharacterRecord changed = Pattern(0x40);
  {
    std::fstream game(path, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(game.is_open());
    game.seekp(static_cast<std::streamoff>(Offset(3)));
    game.write(reinterpret_cast<const char*>(changed.data()),
               static_cast<std::streamsize>(changed.size()));
    game.close();
    ASSERT_TRUE(game);
  }
  ReadSlot(*file, 3, buffer);
  EXPECT_EQ(buffer, changed);
}

std::vector<std::int32_t> AllSlots() {
  std::vector<std::int32_t> all(128);
  for (std::int32_t s = 0; s < 128; ++s) all[static_cast<std::size_t>(s)] = s;
  return all;
}

TEST(ScanSlots, ListsWholeOccupiedSlotsInOrderWithTheirBytes) {
  struct Case {
    const char* what;
    std::size_t length;
    std::vector<std::int32_t> marked;  // slots whose first byte is set
    std::vector<std::int32_t> listed;
  };
  const Case cases[] = {
      {"no slot marked", kSlotAreaEnd + 40, {}, {}},
      {"some slots", kSlotAreaEnd + 40, {3, 7, 9, 127}, {3, 7, 9, 127}},
      {"every slot", kSlotAreaEnd, AllSlots(), AllSlots()},
      {"file ending inside slot 3", Offset(3) + 147, {0, 1, 2, 3, 4}, {0, 1, 2}},
      {"file ending after slot 2", Offset(3), {0, 2, 3}, {0, 2}},
      {"file ending just after the first byte of slot 1", Offset(1) + 1, {0, 1}, {0}},
      {"header only", 24, {0}, {}},
      {"empty file", 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every byte but the first of each slot is set, so only the first byte can decide.
    std::vector<std::uint8_t> bytes(std::max(c.length, kSlotAreaEnd), 0x5A);
    for (std::int32_t s = 0; s < 128; ++s) bytes[Offset(s)] = 0;
    for (std::int32_t s : c.marked) bytes[Offset(s)] = 0xB1;
    bytes.resize(c.length);
    TempFolder temp;
    auto file = OpenOrFail(temp.Write("svd_sys.sav", bytes));
    ASSERT_TRUE(file);

    CharacterRecord buffer;
    buffer.fill(0xCC);
    std::vector<std::int32_t> listed;
    ScanSlots(*file, buffer, [&](std::int32_t slot) {
      listed.push_back(slot);
      EXPECT_EQ(buffer, RecordFrom(bytes, Offset(slot))) << "slot " << slot;
    });
    EXPECT_EQ(listed, c.listed);
    // Afterwards the buffer holds slot 127, zeros where the file lacks it.
    for (std::size_t i = 0; i < 148; ++i) {
      const std::size_t at = Offset(127) + i;
      ASSERT_EQ(buffer[i], at < bytes.size() ? bytes[at] : 0) << "byte " << i;
    }
  }
}

TEST(ScanSlots, AFirstByteAloneMakesASlotOccupied) {
  std::vector<std::uint8_t> bytes(kSlotAreaEnd, 0);
  bytes[Offset(4)] = 0x01;                                // nothing else in the slot
  std::fill_n(bytes.begin() + Offset(6) + 1, 147, 0xA4);  // everything but the first byte
  TempFolder temp;
  auto file = OpenOrFail(temp.Write("svd_sys.sav", bytes));
  ASSERT_TRUE(file);
  CharacterRecord buffer{};
  std::vector<std::int32_t> listed;
  ScanSlots(*file, buffer, [&](std::int32_t slot) { listed.push_back(slot); });
  EXPECT_EQ(listed, std::vector<std::int32_t>{4});
}

TEST(ScanSlots, TheActionMayUseTheStreamMeanwhile) {
  std::vector<std::uint8_t> bytes = RandomBytes(kSlotAreaEnd, 23);
  for (std::int32_t s = 0; s < 128; ++s) bytes[Offset(s)] = s % 3 == 0 ? 0x41 : 0;
  TempFolder temp;
  auto file = OpenOrFail(temp.Write("svd_sys.sav", bytes));
  ASSERT_TRUE(file);
  CharacterRecord buffer{};
  std::vector<std::int32_t> listed;
  ScanSlots(*file, buffer, [&](std::int32_t slot) {
    listed.push_back(slot);
    EXPECT_EQ(buffer, RecordFrom(bytes, Offset(slot)));
    CharacterRecord other{};
    ReadSlot(*file, 127 - slot, other);
  });
  ASSERT_EQ(listed.size(), 43u);
  for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], static_cast<int>(3 * i));
}

// ---- finding and opening the file ------------------------------------------------------

// kSpecial is a FIFO, or on Windows a device name ("NUL"): a name that no file stands for.
enum class Place { kMissing, kFile, kFolder, kSpecial };

struct OpenCase {
  const char* what;
  std::vector<Place> candidates;
  std::optional<Place> chosen;  // nothing: the player cancels
  int opened;                   // index of the candidate that opens; 4 = the chosen file; -1 none
};

fs::path MakePlace(const TempFolder& temp, const std::string& name, Place place) {
#ifdef _WIN32
  const fs::path path = temp.path() / name / (place == Place::kSpecial ? "NUL" : "svd_sys.sav");
#else
  const fs::path path = temp.path() / name / "svd_sys.sav";
#endif
  fs::create_directories(path.parent_path());
  switch (place) {
    case Place::kMissing:
      break;
    case Place::kFile:
      temp.Write(fs::path(name) / "svd_sys.sav", std::vector<std::uint8_t>(kSlotAreaEnd, 0));
      break;
    case Place::kFolder:
      fs::create_directory(path);
      break;
    case Place::kSpecial:
#ifndef _WIN32
      ::mkfifo(path.c_str(), 0600);
#endif
      break;
  }
  return path;
}

TEST(OpenCharacterFile, TriesTheCandidatesInOrderThenAsksOnce) {
  using P = Place;
  const OpenCase cases[] = {
      {"first candidate", {P::kFile, P::kFile, P::kFile, P::kFile}, P::kFile, 0},
      {"second candidate", {P::kMissing, P::kFile, P::kFile, P::kMissing}, std::nullopt, 1},
      {"a folder of that name is skipped",
       {P::kFolder, P::kFile, P::kMissing, P::kMissing},
       std::nullopt,
       1},
      {"a FIFO (a device on Windows) of that name is skipped",
       {P::kSpecial, P::kFolder, P::kMissing, P::kFile},
       std::nullopt,
       3},
      {"none, the player chooses a file",
       {P::kMissing, P::kMissing, P::kFolder, P::kMissing},
       P::kFile,
       4},
      {"none, the player cancels",
       {P::kMissing, P::kMissing, P::kMissing, P::kMissing},
       std::nullopt,
       -1},
      {"none, the player chooses a folder",
       {P::kMissing, P::kMissing, P::kMissing, P::kMissing},
       P::kFolder,
       -1},
      {"none, the player chooses a FIFO (a device on Windows)",
       {P::kMissing, P::kMissing, P::kMissing, P::kMissing},
       P::kSpecial,
       -1},
      {"no candidates at all, the player cancels", {}, std::nullopt, -1},
      {"none, the player names a missing file",
       {P::kMissing, P::kMissing, P::kMissing, P::kMissing},
       P::kMissing,
       -1},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    std::vector<fs::path> candidates;
    for (std::size_t i = 0; i < c.candidates.size(); ++i) {
      candidates.push_back(MakePlace(temp, "candidate" + std::to_string(i), c.candidates[i]));
    }
    std::optional<fs::path> choice;
    if (c.chosen) choice = MakePlace(temp, "chosen", *c.chosen);
    FakeFileChooser chooser(choice);

    // A file from before is closed whatever comes of the new attempt.
    std::unique_ptr<CharacterFile> file =
        CharacterFile::Open(MakePlace(temp, "earlier", Place::kFile));
    ASSERT_TRUE(file);
    OpenCharacterFile(file, chooser, candidates);

    if (c.opened < 0) {
      EXPECT_EQ(file, nullptr);
    } else {
      ASSERT_NE(file, nullptr);
      EXPECT_EQ(file->path(), c.opened == 4 ? *choice : candidates[c.opened]);
    }
    EXPECT_EQ(chooser.asked(), c.opened >= 0 && c.opened < 4 ? 0 : 1);
  }
}

TEST(OpenCharacterFile, AReadOnlyFirstCandidateIsSkipped) {
  TempFolder temp;
  const fs::path first = MakePlace(temp, "c", Place::kFile);
  const fs::path second = MakePlace(temp, "d", Place::kFile);
  fs::permissions(first, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (std::fstream(first, std::ios::in | std::ios::out | std::ios::binary).is_open()) {
    GTEST_SKIP() << "this user may write read-only files (root); the folder and FIFO cases "
                    "cover a first candidate that does not open";
  }
  FakeFileChooser chooser;
  std::unique_ptr<CharacterFile> file;
  OpenCharacterFile(file, chooser, {first, second});
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->path(), second);
  EXPECT_EQ(chooser.asked(), 0);
}

}  // namespace
}  // namespace san8
