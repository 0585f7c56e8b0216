/*
 * Tests which kinds of path CharacterFile opens, how its stream reads and writes in place, and
 * whether an open file still knows that its path leads to it. Two tables drive most of the work:
 * one builds something at a path and tries to open it, the other opens a real file, changes the
 * folder behind its back and then asks StillAtItsPath. Each test works in its own TempFolder, so
 * the fixed file names never collide between cases. The stream can be used only while a
 * CharacterFile::Held lives.
 */
#include "CharacterFile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "BinaryFile.h"
#include "HostSystem.h"
#include "OpenWithoutHanging.h"
#include "TempFolder.h"

namespace san8 {
namespace {

namespace fs = std::filesystem;
using test::BinaryFile;
using test::HostSystem;
using test::OpenWithoutHanging;
using test::TempFolder;

// kFifo and kDevice are, on Windows, a serial port's and the null device's names.
enum class Kind { kRegular, kMissing, kFolder, kFifo, kDevice, kLinkToRegular, kLinkToFolder };

// The label also becomes the last part of the generated test's name, so it must be unique in the
// table and hold only letters, digits and underscores.
struct Case {
  const char* what;
  Kind kind;
  bool opens;
};

// GoogleTest finds this through the argument's namespace and prints the label in a failure instead
// of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

// Why a case cannot be made on this system, or null.
const char* NotOnThisSystem(Kind kind) {
#ifdef _WIN32
  if (kind == Kind::kLinkToRegular || kind == Kind::kLinkToFolder) {
    return "symbolic links need a privilege on Windows, and MinGW's library does not make them";
  }
#endif
  (void)kind;
  return nullptr;
}

// Puts the wanted kind of thing in the temp folder and returns the path to open. Nothing is
// created for a missing file, for the null device or for the serial port's name.
fs::path Make(const TempFolder& temp, Kind kind) {
  const fs::path path = temp.path() / "svd_sys.sav";
  switch (kind) {
    case Kind::kRegular:
      return temp.Write("svd_sys.sav", std::vector<std::uint8_t>(200, 0x11));
    case Kind::kMissing:
      return path;
    case Kind::kFolder:
      fs::create_directory(path);
      return path;
#ifdef _WIN32
    case Kind::kFifo:
      return temp.path() / "COM1";
    case Kind::kDevice:
      return "NUL";
#else
    case Kind::kFifo:
      // Mode 0600 lets this user open the FIFO, so its permissions are not what makes the open
      // fail. A failed mkfifo throws, since a missing FIFO would give a null result too.
      if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
      return path;
    case Kind::kDevice:
      return "/dev/null";
#endif
    case Kind::kLinkToRegular:
      temp.Write("real.sav", std::vector<std::uint8_t>(200, 0x22));
      // The relative target is resolved from the folder the link stands in, so it finds real.sav
      // beside it.
      fs::create_symlink("real.sav", path);
      return path;
    case Kind::kLinkToFolder:
      fs::create_directory(temp.path() / "folder");
      fs::create_symlink("folder", path);
      return path;
  }
  // Each enumerator returns inside the switch; this only gives the function an end for any other
  // value.
  return path;
}

class OpenKindTest : public ::testing::TestWithParam<Case> {};

TEST_P(OpenKindTest, OpensOnlyAnExistingRegularFileWithoutBlocking) {
  const Case& c = GetParam();
  if (const char* reason = NotOnThisSystem(c.kind)) GTEST_SKIP() << reason;
  TempFolder temp;
  const fs::path path = Make(temp, c.kind);
  // A plain open of a FIFO for reading blocks until a writer comes, and none ever does here, so
  // the open goes through the helper.
  const std::unique_ptr<CharacterFile> file = OpenWithoutHanging(path);
  EXPECT_EQ(file != nullptr, c.opens);
  if (file) {
    // The path is kept as it was given: for a link it is the link's own name, not real.sav.
    EXPECT_EQ(file->path(), path);
  }
  const bool device = c.kind == Kind::kDevice;
#ifdef _WIN32
  // Windows' device names stand for no file in the folder.
  if (c.kind == Kind::kFifo) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << "opening must not create a file";
    return;
  }
#endif
  // For a missing file both sides must be false, so an open that created one fails here. The
  // device counts as present without being looked up as a file.
  EXPECT_EQ(fs::exists(path) || device, c.kind != Kind::kMissing)
      << "opening must not create the file";
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenKindTest,
                         ::testing::Values(Case{"RegularFile", Kind::kRegular, true},
                                           Case{"MissingFile", Kind::kMissing, false},
                                           Case{"Folder", Kind::kFolder, false},
                                           Case{"Fifo", Kind::kFifo, false},
                                           Case{"Device", Kind::kDevice, false},
                                           Case{"LinkToARegularFile", Kind::kLinkToRegular, true},
                                           Case{"LinkToAFolder", Kind::kLinkToFolder, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.what);
                         });

TEST(CharacterFile, TheStreamReadsAndWritesInPlace) {
  TempFolder temp;
  std::vector<std::uint8_t> bytes(64);
  // Each byte holds its own offset, so a value read back tells where it came from: the fourth byte
  // read must be 3.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  const fs::path path = temp.Write("svd_sys.sav", bytes);
  {
    const std::unique_ptr<CharacterFile> file = CharacterFile::Open(path);
    ASSERT_TRUE(file);
    // The stream is null outside a hold, so this must outlive each use of it below.
    const CharacterFile::Held held(*file);
    std::uint8_t got[4] = {};
    ASSERT_EQ(std::fread(got, 1, 4, file->stream()), 4u);
    EXPECT_EQ(got[3], 3);
    // C requires a seek between reading and writing on one update stream; this one also moves from
    // offset 4 to 10.
    ASSERT_EQ(std::fseek(file->stream(), 10, SEEK_SET), 0);
    ASSERT_EQ(std::fputc(0xAB, file->stream()), 0xAB);
#ifndef _WIN32
    // Still blocking after the non-blocking open: a plain read from the start works.
    EXPECT_EQ(::fcntl(::fileno(file->stream()), F_GETFL) & O_NONBLOCK, 0);
#endif
  }
  // The block above has ended the hold, so the written byte is in the file by now. Only offset 10
  // differs, and the length must still be 64.
  bytes[10] = 0xAB;
  EXPECT_EQ(BinaryFile::Read(path), bytes) << "neither truncated nor lengthened";
}

TEST(CharacterFile, AReadOnlyFileDoesNotOpen) {
  TempFolder temp;
  const fs::path path = temp.Write("svd_sys.sav", std::vector<std::uint8_t>(200, 0x11));
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Tries whether the permission bits bind this user at all. Opening with in and out neither
  // creates nor truncates, and the temporary stream is closed before the test goes on.
  if (std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).is_open()) {
    GTEST_SKIP() << "this user may write read-only files (root, also under Wine); covered by "
                    "the folder cases";
  }
  EXPECT_EQ(CharacterFile::Open(path), nullptr);
}

// What may happen to the file while the editor holds it open, and whether its path still
// names the file the stream writes into.
enum class Change {
  kNone,
  kDeleted,
  kRenamedAway,
  kRenamedAwayAndBack,
  kReplacedByACopy,
  kDeletedAndMadeAnew,
  kMadeReadOnly,
  kWrittenInPlace,
  kLinkPointedElsewhere,
};

// A case with kLinkPointedElsewhere must set openedThroughLink: that change removes the opened
// path, which would otherwise be the real file and not a link.
struct PathCase {
  const char* what;
  Change change;
  bool openedThroughLink;
  bool stillThere;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.what; }

// A case opened through a link is decided by the link check alone; the Wine check is for the
// others.
const char* NotOnThisSystem(const PathCase& c) {
  if (c.openedThroughLink) return NotOnThisSystem(Kind::kLinkToRegular);
  if (HostSystem::IsWine() &&
      (c.change == Change::kDeleted || c.change == Change::kDeletedAndMadeAnew)) {
    return HostSystem::kWineKeepsDeletedFiles;
  }
  return nullptr;
}

class PathChangeTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathChangeTest, KnowsWhetherItsPathStillNamesTheOpenedFile) {
  const PathCase& c = GetParam();
  if (const char* reason = NotOnThisSystem(c)) GTEST_SKIP() << reason;
  TempFolder temp;
  const std::vector<std::uint8_t> bytes(400, 0x3C);
  const fs::path real = temp.Write("real.sav", bytes);
  fs::path path = real;
  if (c.openedThroughLink) {
    path = temp.path() / "svd_sys.sav";
    fs::create_symlink("real.sav", path);
  }
  // No hold is taken, so the file has no open handle while the changes below are made.
  const std::unique_ptr<CharacterFile> file = CharacterFile::Open(path);
  ASSERT_TRUE(file);
  const fs::path aside = temp.path() / "aside.sav";
  switch (c.change) {
    case Change::kNone:
      break;
    case Change::kDeleted:
      fs::remove(real);
      break;
    case Change::kRenamedAway:
      fs::rename(real, aside);
      break;
    case Change::kRenamedAwayAndBack:
      fs::rename(real, aside);
      // The same file is back under its name, so the answer must be yes although the path was
      // empty in between.
      fs::rename(aside, real);
      break;
    case Change::kReplacedByACopy:
      HostSystem::ReplaceByACopy(real, aside);
      break;
    case Change::kDeletedAndMadeAnew:
      fs::remove(real);
      // Same name, same 400 bytes, yet another file: comparing contents could not tell them apart.
      temp.Write("real.sav", bytes);
      break;
    case Change::kMadeReadOnly:
      // The path still names the file, so the answer must not depend on being able to write to it.
      fs::permissions(real, fs::perms::owner_read | fs::perms::group_read);
      break;
    // The braces keep the stream's initialization out of reach of the later case label, and close
    // it before the check. It overwrites the first byte, 0x3C, with 0x77 and leaves the length
    // alone.
    case Change::kWrittenInPlace: {
      std::fstream other(real, std::ios::in | std::ios::out | std::ios::binary);
      ASSERT_TRUE(other.is_open());
      other.put(0x77);
      break;
    }
    case Change::kLinkPointedElsewhere:
      temp.Write("other.sav", bytes);
      // Removes the link itself; real.sav stays, but the path no longer leads to it.
      fs::remove(path);
      fs::create_symlink("other.sav", path);
      break;
  }
  EXPECT_EQ(file->StillAtItsPath(), c.stillThere);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PathChangeTest,
    ::testing::Values(
        PathCase{"Untouched", Change::kNone, false, true},
        PathCase{"Deleted", Change::kDeleted, false, false},
        PathCase{"RenamedAway", Change::kRenamedAway, false, false},
        PathCase{"RenamedAwayAndBack", Change::kRenamedAwayAndBack, false, true},
        PathCase{"ReplacedByACopyOfTheSameBytes", Change::kReplacedByACopy, false, false},
        PathCase{"DeletedAndWrittenAnew", Change::kDeletedAndMadeAnew, false, false},
        PathCase{"MadeReadOnly", Change::kMadeReadOnly, false, true},
        PathCase{"WrittenInPlaceByAnotherProgram", Change::kWrittenInPlace, false, true},
        PathCase{"OpenedThroughALink", Change::kNone, true, true},
        PathCase{"TheLinkNowPointsAtAnotherFile", Change::kLinkPointedElsewhere, true, false}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace san8
