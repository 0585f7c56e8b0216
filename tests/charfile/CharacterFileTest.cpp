#include "CharacterFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "BinaryFile.h"
#include "TempFolder.h"

namespace san8 {
namespace {

namespace fs = std::filesystem;
using test::BinaryFile;
using test::TempFolder;

enum class Kind { kRegular, kMissing, kFolder, kFifo, kDevice, kLinkToRegular, kLinkToFolder };

struct Case {
  const char* what;
  Kind kind;
  bool opens;
};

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
    case Kind::kFifo:
      if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
      return path;
    case Kind::kDevice:
      return "/dev/null";
    case Kind::kLinkToRegular:
      temp.Write("real.sav", std::vector<std::uint8_t>(200, 0x22));
      fs::create_symlink("real.sav", path);
      return path;
    case Kind::kLinkToFolder:
      fs::create_directory(temp.path() / "folder");
      fs::create_symlink("folder", path);
      return path;
  }
  return path;
}

// Opens on another thread so that a blocking open fails the test instead of hanging it.
std::unique_ptr<CharacterFile> OpenWithoutHanging(const fs::path& path, bool& blocked) {
  auto opening = std::async(std::launch::async, [&] { return CharacterFile::Open(path); });
  blocked = opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
  if (blocked) {
    // Give a waiting reader its writer so the thread can end.
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  return opening.get();
}

TEST(CharacterFile, OpensOnlyAnExistingRegularFileWithoutBlocking) {
  const Case cases[] = {
      {"regular file", Kind::kRegular, true},
      {"missing file", Kind::kMissing, false},
      {"folder", Kind::kFolder, false},
      {"FIFO", Kind::kFifo, false},
      {"device", Kind::kDevice, false},
      {"link to a regular file", Kind::kLinkToRegular, true},
      {"link to a folder", Kind::kLinkToFolder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const fs::path path = Make(temp, c.kind);
    bool blocked = false;
    const std::unique_ptr<CharacterFile> file = OpenWithoutHanging(path, blocked);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(file != nullptr, c.opens);
    if (file) {
      EXPECT_EQ(file->path(), path);
    }
    EXPECT_EQ(fs::exists(path) || c.kind == Kind::kDevice, c.kind != Kind::kMissing)
        << "opening must not create the file";
  }
}

TEST(CharacterFile, TheStreamReadsAndWritesInPlace) {
  TempFolder temp;
  std::vector<std::uint8_t> bytes(64);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  const fs::path path = temp.Write("svd_sys.sav", bytes);
  {
    const std::unique_ptr<CharacterFile> file = CharacterFile::Open(path);
    ASSERT_TRUE(file);
    std::uint8_t got[4] = {};
    ASSERT_EQ(std::fread(got, 1, 4, file->stream()), 4u);
    EXPECT_EQ(got[3], 3);
    ASSERT_EQ(std::fseek(file->stream(), 10, SEEK_SET), 0);
    ASSERT_EQ(std::fputc(0xAB, file->stream()), 0xAB);
    // Still blocking after the non-blocking open: a plain read from the start works.
    EXPECT_EQ(::fcntl(::fileno(file->stream()), F_GETFL) & O_NONBLOCK, 0);
  }
  bytes[10] = 0xAB;
  EXPECT_EQ(BinaryFile::Read(path), bytes) << "neither truncated nor lengthened";
}

TEST(CharacterFile, AReadOnlyFileDoesNotOpen) {
  TempFolder temp;
  const fs::path path = temp.Write("svd_sys.sav", std::vector<std::uint8_t>(200, 0x11));
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int probe = ::open(path.c_str(), O_RDWR);
  if (probe >= 0) {
    ::close(probe);
    GTEST_SKIP() << "this user may write read-only files (root); covered by the folder cases";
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

TEST(CharacterFile, KnowsWhetherItsPathStillNamesTheOpenedFile) {
  struct Case {
    const char* what;
    Change change;
    bool openedThroughLink;
    bool stillThere;
  };
  const Case cases[] = {
      {"untouched", Change::kNone, false, true},
      {"deleted", Change::kDeleted, false, false},
      {"renamed away", Change::kRenamedAway, false, false},
      {"renamed away and back", Change::kRenamedAwayAndBack, false, true},
      {"replaced by a copy of the same bytes", Change::kReplacedByACopy, false, false},
      {"deleted and written anew", Change::kDeletedAndMadeAnew, false, false},
      {"made read-only", Change::kMadeReadOnly, false, true},
      {"written in place by another program", Change::kWrittenInPlace, false, true},
      {"opened through a link", Change::kNone, true, true},
      {"the link now points at another file", Change::kLinkPointedElsewhere, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const std::vector<std::uint8_t> bytes(400, 0x3C);
    const fs::path real = temp.Write("real.sav", bytes);
    fs::path path = real;
    if (c.openedThroughLink) {
      path = temp.path() / "svd_sys.sav";
      fs::create_symlink("real.sav", path);
    }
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
        fs::rename(aside, real);
        break;
      case Change::kReplacedByACopy:
        fs::copy_file(real, aside);
        fs::rename(aside, real);
        break;
      case Change::kDeletedAndMadeAnew:
        fs::remove(real);
        temp.Write("real.sav", bytes);
        break;
      case Change::kMadeReadOnly:
        fs::permissions(real, fs::perms::owner_read | fs::perms::group_read);
        break;
      case Change::kWrittenInPlace: {
        std::FILE* other = std::fopen(real.c_str(), "r+b");
        ASSERT_NE(other, nullptr);
        std::fputc(0x77, other);
        std::fclose(other);
        break;
      }
      case Change::kLinkPointedElsewhere:
        temp.Write("other.sav", bytes);
        fs::remove(path);
        fs::create_symlink("other.sav", path);
        break;
    }
    EXPECT_EQ(file->StillAtItsPath(), c.stillThere);
  }
}

}  // namespace
}  // namespace san8
