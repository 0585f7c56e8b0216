// The game's file is the game's: the editor holds it only while an action reads or writes it,
// checks each time that it is still the file it opened, and waits a moment for a lock.

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFile.h"
#include "CharacterFileAccess.h"
#include "FileError.h"
#include "FileFaults.h"
#include "HostSystem.h"
#include "TempFolder.h"
#include "Texts.h"

namespace san8 {
namespace {

namespace fs = std::filesystem;
using test::BinaryFile;
using test::FileFaults;
using test::HostSystem;
using test::TempFolder;

using Bytes = std::vector<std::uint8_t>;

Bytes FileOfSlots(std::uint8_t fill) {
  Bytes bytes(static_cast<std::size_t>(layout::kSlotAreaEnd), fill);
  // Every slot a character, so the scan lists them.
  return bytes;
}

// Whether this process has `path` open. On Windows a program that shares nothing opens a file
// only while no other handle is open on it, as the game may.
bool OpenHere(const fs::path& path) {
#ifdef _WIN32
  const HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  ::CloseHandle(handle);
  return false;
#else
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code linkError;
    const fs::path target = fs::read_symlink(entry.path(), linkError);
    if (!linkError && fs::equivalent(target, path, linkError) && !linkError) return true;
  }
  return false;
#endif
}

// What each action does to the file, for the tables below.
struct Action {
  const char* name;
  std::function<void(CharacterFile&)> run;
};

std::vector<Action> Actions() {
  return {
      {"ScanSlots",
       [](CharacterFile& file) {
         CharacterRecord buffer{};
         ScanSlots(file, buffer, [](std::int32_t) {});
       }},
      {"ReadSlot",
       [](CharacterFile& file) {
         CharacterRecord buffer{};
         ReadSlot(file, 5, buffer);
       }},
      {"WriteSlot",
       [](CharacterFile& file) {
         CharacterRecord record{};
         record.fill(0x42);
         WriteSlot(file, 5, record);
       }},
      {"ReadWhole", [](CharacterFile& file) { ReadWhole(file); }},
      {"WriteWhole",
       [](CharacterFile& file) {
         const Bytes now = ReadWhole(file);
         WriteWhole(file, now, now);
       }},
  };
}

TEST(HeldFile, NoHandleIsLeftOpenBetweenActions) {
  TempFolder temp;
  const fs::path path = temp.Write("svd_sys.sav", FileOfSlots(1));
  for (const bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "read-write" : "read-only");
    std::unique_ptr<CharacterFile> file =
        writable ? CharacterFile::Open(path) : CharacterFile::OpenForReading(path);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(OpenHere(path)) << "after the open";
    {
      const CharacterFile::Held held(*file);
      EXPECT_TRUE(OpenHere(path)) << "while held";
      const CharacterFile::Held again(*file);
      EXPECT_NE(file->stream(), nullptr);
    }
    EXPECT_FALSE(OpenHere(path)) << "after the hold";
    EXPECT_EQ(file->stream(), nullptr);
    for (const Action& action : Actions()) {
      if (!writable && std::string(action.name).starts_with("Write")) continue;
      action.run(*file);
      EXPECT_FALSE(OpenHere(path)) << "after " << action.name;
    }
  }
}

struct Change {
  const char* label;
  void (*happen)(const fs::path& file, const fs::path& aside);
  bool gone;  // what stands at the path now is not the file opened
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.label; }

class ChangeBetweenActionsTest : public ::testing::TestWithParam<Change> {};

// A file the game deleted, moved away or replaced since the open is not read as if it were the
// file shown: every action says so, and nothing is written into what stands there now.
TEST_P(ChangeBetweenActionsTest, EveryActionSaysWhetherTheFileIsStillTheOneOpened) {
  const Change& c = GetParam();
  if (HostSystem::IsWine() && std::string(c.label) == "DeletedAndMadeAnew") {
    GTEST_SKIP() << HostSystem::kWineReusesFileNumbers;
  }
  for (const Action& action : Actions()) {
    SCOPED_TRACE(action.name);
    TempFolder temp;
    const fs::path path = temp.Write("svd_sys.sav", FileOfSlots(1));
    const fs::path aside = temp.path() / "svd_sys.old";
    const std::unique_ptr<CharacterFile> file = CharacterFile::Open(path);
    ASSERT_NE(file, nullptr);
    action.run(*file);  // an action before the change goes through

    c.happen(path, aside);
    const std::optional<Bytes> atPath =
        fs::exists(path) ? std::optional(BinaryFile::Read(path)) : std::nullopt;
    if (!c.gone) {
      action.run(*file);
      continue;
    }
    try {
      action.run(*file);
      ADD_FAILURE() << "the action used whatever stands at the path";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), Tr(TextId::FileGoneSinceOpen, {PathText(path)}));
    }
    if (atPath) {
      EXPECT_EQ(BinaryFile::Read(path), *atPath);
    }
    EXPECT_FALSE(OpenHere(path));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeBetweenActionsTest,
    ::testing::Values(
        Change{"WrittenInPlace",
               [](const fs::path& file, const fs::path&) {
                 Bytes bytes = BinaryFile::Read(file);
                 bytes[layout::SlotOffset(5)] ^= 0xFF;
                 BinaryFile::Write(file, bytes);
               },
               false},
        Change{"Deleted", [](const fs::path& file, const fs::path&) { fs::remove(file); }, true},
        Change{"MovedAway",
               [](const fs::path& file, const fs::path& aside) { fs::rename(file, aside); }, true},
        Change{"ReplacedByACopy", HostSystem::ReplaceByACopy, true},
        Change{"DeletedAndMadeAnew",
               [](const fs::path& file, const fs::path&) {
                 const Bytes bytes = BinaryFile::Read(file);
                 fs::remove(file);
                 BinaryFile::Write(file, bytes);
               },
               true}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.label); });

struct Lock {
  const char* label;
  int times;
  int error;
  bool opens;
};

void PrintTo(const Lock& c, std::ostream* out) { *out << c.label; }

class LockOnTheGameFileTest : public ::testing::TestWithParam<Lock> {};

// Another program holding the file for a moment (an antivirus, the indexer, a cloud drive, the
// game writing) is waited for, both at the open and for each action; a lock that does not pass,
// or a failure no waiting mends, is said with the system's own reason.
TEST_P(LockOnTheGameFileTest, IsWaitedForAsLongAsItMayPass) {
  const Lock& c = GetParam();
  TempFolder temp;
  const fs::path path = temp.Write("svd_sys.sav", FileOfSlots(1));
  FileFaults faults;

  faults.Fail(NativeFile::Call::OpenGameFile, c.times, c.error);
  std::unique_ptr<CharacterFile> file = CharacterFile::Open(path);
  EXPECT_EQ(file != nullptr, c.opens);
  if (c.error == FileFaults::kRefusal) {
    // Asked once, not waited for.
    EXPECT_EQ(NativeFileFaults::FailuresLeft(NativeFile::Call::OpenGameFile), c.times - 1);
  }

  faults.Fail(NativeFile::Call::OpenGameFile, 0, 0);
  file = CharacterFile::Open(path);
  ASSERT_NE(file, nullptr);
  faults.Fail(NativeFile::Call::OpenGameFile, c.times, c.error);
  CharacterRecord buffer{};
  if (c.opens) {
    EXPECT_TRUE(ReadSlot(*file, 5, buffer));
    EXPECT_EQ(buffer[0], 1);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  try {
    ReadSlot(*file, 5, buffer);
    ADD_FAILURE() << "read through a lock that did not pass";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              Tr(TextId::FileNotOpenedAgain, {PathText(path), FileFaults::Reason(c.error)}));
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  if (c.error == FileFaults::kLock) {
    EXPECT_GE(waited, FileFaults::kWait);
  } else {
    EXPECT_LT(waited, FileFaults::kWait);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockOnTheGameFileTest,
    ::testing::Values(Lock{"PassesAfterThreeTries", 3, FileFaults::kLock, true},
#ifdef _WIN32
                      Lock{"LockViolation", 2, ERROR_LOCK_VIOLATION, true},
                      Lock{"DeletePending", 2, ERROR_DELETE_PENDING, true},
                      // Denied on a file that is not read-only: held without sharing.
                      Lock{"AccessDeniedOnAWritableFile", 2, ERROR_ACCESS_DENIED, true},
#else
                      Lock{"Busy", 2, EBUSY, true},
#endif
                      Lock{"NeverLetsGo", FileFaults::kForever, FileFaults::kLock, false},
                      Lock{"NoWaitingMendsIt", 2, FileFaults::kRefusal, false}),
    [](const ::testing::TestParamInfo<Lock>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace san8
