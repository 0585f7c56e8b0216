/*
 * Tests NativeFile's replacing, creating, reading and removing of names against whatever may
 * already stand there. Replace has its own table of sources and targets, with the system's reason
 * checked on failure. The other calls share the list from Occupants, which puts a file, a folder
 * or, outside Windows, a link, hard link or FIFO at the name under test. A separate game.sav
 * stands beside it, so a call that reaches through a link shows up as damage to that file.
 */
#include "NativeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "BinaryFile.h"
#include "SystemReason.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

enum class Target { kMissing, kFile, kFolder };

// A move that fails on one system for the same cause as on another, told in that system's words.
std::string FolderInTheWayReason() {
#ifdef _WIN32
  return WindowsReason(ERROR_ACCESS_DENIED);
#else
  // POSIX rename reports EISDIR when a file is to be moved onto a folder, where Windows denies
  // access.
  return SystemReason(EISDIR);
#endif
}

TEST(NativeFileReplace, MovesOverWhatStandsThereOrSaysWhyNot) {
  struct Case {
    const char* what;
    bool sourceThere;
    Target target;
    bool moved;
  };
  const Case cases[] = {
      {"nothing at the target", true, Target::kMissing, true},
      // Windows' own rename refuses this one.
      {"a file at the target is replaced", true, Target::kFile, true},
      {"a folder at the target", true, Target::kFolder, false},
      {"no source", false, Target::kFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::vector<std::uint8_t> source{1, 2, 3, 4};
    const std::vector<std::uint8_t> old{9, 9};
    // Both names lie in one folder, so the move never has to cross file systems.
    const fs::path from = folder.path() / "svd_sys.sav.bak.tmp";
    const fs::path to = folder.path() / "svd_sys.sav.bak";
    if (c.sourceThere) BinaryFile::Write(from, source);
    if (c.target == Target::kFile) BinaryFile::Write(to, old);
    if (c.target == Target::kFolder) fs::create_directory(to);

    // An error left by the setup could otherwise pass for Replace's own. The reason is likewise
    // fetched right after the call, before the checks can overwrite it.
    ClearLastError();
    const bool moved = NativeFile::Replace(from, to);
    const std::string reason = LastErrorReason(EIO);
    EXPECT_EQ(moved, c.moved);
    if (moved) {
      // The source has four bytes and the old target two, so leftovers or a short copy would show.
      EXPECT_EQ(BinaryFile::Read(to), source);
      EXPECT_FALSE(fs::exists(from));
      continue;
    }
    // A failure leaves both as they were, and has its reason.
    EXPECT_EQ(fs::exists(from), c.sourceThere);
    if (c.target == Target::kFile) {
      EXPECT_EQ(BinaryFile::Read(to), old);
    }
    EXPECT_TRUE(c.target != Target::kFolder || fs::is_directory(to));
    // The failing rows have two causes: with a source there it is the folder in the way, without
    // one it is the missing source.
    EXPECT_EQ(reason, c.sourceThere ? FolderInTheWayReason() : "文件或文件夹不存在");
  }
}

// What stands at a name where a new file is to be made, or a file to be read.
struct Occupant {
  // The place function returns whether it could set up the occupant at the first path; links lead
  // to the second. For a link, regular speaks of the file it leads to.
  const char* what;
  bool (*place)(const fs::path& at, const fs::path& other);
  bool regular;  // a file that can be read
};

const std::vector<Occupant>& Occupants() {
  static const std::vector<Occupant> occupants = {
      {"file",
       [](const fs::path& at, const fs::path&) {
         BinaryFile::Write(at, "old");
         return true;
       },
       true},
      {"folder", [](const fs::path& at, const fs::path&) { return fs::create_directory(at); },
       false},
#ifndef _WIN32
      {"link",
       [](const fs::path& at, const fs::path& other) {
         fs::create_symlink(other, at);
         return true;
       },
       true},
      {"hard link",
       [](const fs::path& at, const fs::path& other) {
         // A second name for the same file: writing through it would change game.sav, though no
         // link is there to be followed.
         fs::create_hard_link(other, at);
         return true;
       },
       true},
      {"FIFO", [](const fs::path& at, const fs::path&) { return ::mkfifo(at.c_str(), 0600) == 0; },
       false},
#endif
  };
  return occupants;
}

TEST(NativeFileCreateNew, NeverWritesThroughANameThatIsTaken) {
  for (const Occupant& occupant : Occupants()) {
    SCOPED_TRACE(occupant.what);
    TempFolder temp;
    const fs::path other = temp.Write("game.sav", "game");
    const fs::path at = temp.path() / "copy.tmp";
    ASSERT_TRUE(occupant.place(at, other));
    std::FILE* stream = NativeFile::CreateNew(at);
    EXPECT_EQ(stream, nullptr);
    if (stream != nullptr) std::fclose(stream);
    // For the link and the hard link, an open that truncated or wrote would have changed these
    // four bytes.
    EXPECT_EQ(BinaryFile::Read(other), std::vector<std::uint8_t>({'g', 'a', 'm', 'e'}));
  }
  TempFolder temp;
  // A free name must work, or a CreateNew that refused everything would pass the loop above.
  std::FILE* stream = NativeFile::CreateNew(temp.path() / "new.tmp");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(std::fwrite("x", 1, 1, stream), 1u);
  // Closing flushes the buffered byte, so it comes before the read, and a write error may only
  // show in its result.
  EXPECT_EQ(std::fclose(stream), 0);
  EXPECT_EQ(BinaryFile::Read(temp.path() / "new.tmp"), std::vector<std::uint8_t>{'x'});
}

TEST(NativeFileOpenRegularForReading, OpensFilesOnlyAndNeverWaits) {
  for (const Occupant& occupant : Occupants()) {
    SCOPED_TRACE(occupant.what);
    TempFolder temp;
    const fs::path other = temp.Write("game.sav", "game");
    const fs::path at = temp.path() / "copy.bak";
    ASSERT_TRUE(occupant.place(at, other));
    // The FIFO has no writer, so an open that waited for one would hang the test here.
    std::FILE* stream = NativeFile::OpenRegularForReading(at);
    EXPECT_EQ(stream != nullptr, occupant.regular);
    if (stream != nullptr) std::fclose(stream);
  }
}

TEST(NativeFileRemoveName, RemovesTheNameOnlyAndNeverAFolder) {
  for (const Occupant& occupant : Occupants()) {
    SCOPED_TRACE(occupant.what);
    TempFolder temp;
    const fs::path other = temp.Write("game.sav", "game");
    const fs::path at = temp.path() / "copy.tmp";
    ASSERT_TRUE(occupant.place(at, other));
    // Looks at the name itself without following a link, and must come before the removal, after
    // which only a folder is still there to ask about.
    const bool folder = fs::is_directory(fs::symlink_status(at));
    EXPECT_EQ(NativeFile::RemoveName(at), !folder);
    EXPECT_EQ(fs::exists(fs::symlink_status(at)), folder);
    // Removing a link or one of two hard links must leave the file under its other name whole.
    EXPECT_EQ(BinaryFile::Read(other), std::vector<std::uint8_t>({'g', 'a', 'm', 'e'}));
  }
}

}  // namespace
}  // namespace san8::test
