// Why a path does not open as the game's file: one fixture per reason, made for real on this
// system (Linux, or Windows under Wine), and the VirtualStore rule as text.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CharacterFileAccess.h"
#include "FileError.h"
#include "FileFaults.h"
#include "NativeFile.h"
#include "OpenAttempt.h"
#include "TempFolder.h"
#include "VirtualStore.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;
#endif

namespace san8::test {
namespace {

namespace fs = std::filesystem;
using Kind = OpenProblem::Kind;
using Access = OpenAttempt::Access;

std::vector<std::uint8_t> WholeFile() {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(layout::kSlotAreaEnd), 0x21);
}

// A path made to be opened, and whatever keeps it so until the test is done.
struct Fixture {
  fs::path path;
  std::shared_ptr<void> keep;
  // Why the fixture cannot be made here; the case is skipped.
  std::string skip;
  // The attempt has to run as a user without root's right to pass over permissions.
  bool asOrdinaryUser = false;
  // The owner the problem names, for a read-only file of another user's.
  std::string owner;
};

struct OpenReasonCase {
  const char* label;
  std::function<Fixture(const TempFolder&)> make;
  Access access;
  Kind kind;
};

void PrintTo(const OpenReasonCase& c, std::ostream* out) { *out << c.label; }

Fixture Plain(const TempFolder& folder) { return {folder.Write("svd_sys.sav", WholeFile())}; }

Fixture ReadOnlyFile(const TempFolder& folder) {
  Fixture fixture = Plain(folder);
#ifdef _WIN32
  ::SetFileAttributesW(fixture.path.c_str(), FILE_ATTRIBUTE_READONLY);
  // Taken off again, so that the scratch folder can go.
  const fs::path path = fixture.path;
  fixture.keep = std::shared_ptr<void>(
      nullptr, [path](void*) { ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); });
#else
  fs::permissions(fixture.path,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
#endif
  return fixture;
}

#ifdef _WIN32

// The game holding its file without sharing it, as a running program may.
Fixture HeldByAnother(const TempFolder& folder) {
  Fixture fixture = Plain(folder);
  const HANDLE held = ::CreateFileW(fixture.path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    fixture.skip = "the file could not be held";
    return fixture;
  }
  fixture.keep = std::shared_ptr<void>(held, [](void* handle) { ::CloseHandle(handle); });
  return fixture;
}

#else

// A file the system calls busy: a program that is running. Writing into it is refused with
// ETXTBSY, which is what "in use" is on Linux.
Fixture HeldByAnother(const TempFolder& folder) {
  Fixture fixture;
  fixture.path = folder.path() / "svd_sys.sav";
  fs::copy_file("/bin/sleep", fixture.path);
  if (fs::file_size(fixture.path) < static_cast<std::uintmax_t>(layout::kSlotAreaEnd)) {
    fixture.skip = "/bin/sleep is too small to pass for a save file";
    return fixture;
  }
  const std::string program = fixture.path.string();
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("60"), nullptr};
  pid_t child = 0;
  // posix_spawn returns once the program runs.
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    fixture.skip = "the program could not be started";
    return fixture;
  }
  fixture.keep = std::shared_ptr<void>(nullptr, [child](void*) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
  });
  return fixture;
}

// A file system mounted read-only, with a whole file on it.
Fixture OnReadOnlyDisk(const TempFolder& folder) {
  Fixture fixture;
  const fs::path disk = folder.path() / "disk";
  fs::create_directory(disk);
  fixture.path = disk / "svd_sys.sav";
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) {
    fixture.skip = "this user cannot mount a file system here";
    return fixture;
  }
  fixture.keep =
      std::shared_ptr<void>(nullptr, [disk](void*) { ::umount2(disk.c_str(), MNT_DETACH); });
  folder.Write("disk/svd_sys.sav", WholeFile());
  if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m") != 0) {
    fixture.skip = "the file system could not be made read-only";
  }
  return fixture;
}

Fixture Unreadable(const TempFolder& folder) {
  Fixture fixture = Plain(folder);
  fs::permissions(fixture.path, fs::perms::owner_read | fs::perms::owner_write);
  // Others may look into the folder, as into a real home's, but not into the file.
  fs::permissions(folder.path(), fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add);
  fixture.asOrdinaryUser = true;
  return fixture;
}

// The plain file, mode 0644, in a folder others may look into: what an ordinary user finds of
// root's file.
Fixture OthersMayRead(const TempFolder& folder) {
  Fixture fixture = Plain(folder);
  fs::permissions(fixture.path, fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder.path(), fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add);
  fixture.asOrdinaryUser = true;
  return fixture;
}

// A file of root's, mode 0644, that the user nobody may write all the same through an access
// list entry (as setfacl -m u:nobody:rw gives), which the permission bits do not show.
Fixture WritableThroughAnAccessList(const TempFolder& folder) {
  Fixture fixture = OthersMayRead(folder);
  // The kernel's form of an access list: a version, then tag, permissions and id for each entry,
  // in the order of the tags.
  struct Entry {
    std::uint16_t tag, perm;
    std::uint32_t id;
  };
  constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  const Entry entries[] = {
      {0x01, 6, kNoId}, {0x02, 6, 65534}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 4, kNoId}};
  std::vector<std::uint8_t> acl(4 + sizeof entries);
  const std::uint32_t version = 2;
  std::memcpy(acl.data(), &version, 4);
  std::memcpy(acl.data() + 4, entries, sizeof entries);
  if (::setxattr(fixture.path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    fixture.skip = "this file system keeps no access lists";
  }
  return fixture;
}

// Read-only for nobody because it is root's: only root could change that.
Fixture AnotherUsersFile(const TempFolder& folder) {
  Fixture fixture = OthersMayRead(folder);
  fixture.owner = "root";
  return fixture;
}

struct FoundAs {
  Kind kind;
  std::string owner;
};

// What the attempt finds, made as the user nobody when the tests run as root.
std::optional<FoundAs> ProblemAsOrdinaryUser(const fs::path& path, Access access) {
  if (::geteuid() != 0) {
    const OpenProblem problem = OpenAttempt::Make(path, access).problem;
    return FoundAs{problem.kind, problem.owner};
  }
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const uid_t nobody = 65534;
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
    const OpenProblem problem = OpenAttempt::Make(path, access).problem;
    const std::string answer = static_cast<char>(problem.kind) + problem.owner;
    ::_exit(::write(pipe[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size())
                ? 0
                : 3);
  }
  ::close(pipe[1]);
  char answer[256] = {};
  const ssize_t got = ::read(pipe[0], answer, sizeof answer);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (got < 1) return std::nullopt;
  return FoundAs{static_cast<Kind>(answer[0]),
                 std::string(answer + 1, static_cast<std::size_t>(got - 1))};
}

#endif

class OpenReasonTest : public ::testing::TestWithParam<OpenReasonCase> {};

TEST_P(OpenReasonTest, TellsWhyAndOpensOnlyWhenNothingStandsInTheWay) {
  const OpenReasonCase& c = GetParam();
  TempFolder folder;
  const Fixture fixture = c.make(folder);
  if (!fixture.skip.empty()) GTEST_SKIP() << fixture.skip;

#ifndef _WIN32
  if (fixture.asOrdinaryUser) {
    const std::optional<FoundAs> found = ProblemAsOrdinaryUser(fixture.path, c.access);
    ASSERT_TRUE(found) << "the child did not answer";
    EXPECT_EQ(found->kind, c.kind);
    EXPECT_EQ(found->owner, fixture.owner);
    return;
  }
#endif
  const OpenAttempt attempt = OpenAttempt::Make(fixture.path, c.access);
  EXPECT_EQ(attempt.problem.kind, c.kind);
  EXPECT_EQ(attempt.file != nullptr, c.kind == Kind::None);
  EXPECT_EQ(attempt.problem.path, fixture.path);
  EXPECT_FALSE(attempt.redirected);
  if (attempt.file) {
    EXPECT_EQ(attempt.file->writable(), c.access == Access::Update);
  }
  if (c.kind == Kind::TooShort) {
    EXPECT_EQ(attempt.problem.size, layout::kSlotAreaEnd - 1);
  }
  if (c.kind == Kind::InUse || c.kind == Kind::NoPermission) {
    EXPECT_FALSE(attempt.problem.reason.empty());
  }
  // In the player's words, not the system's English.
  if (c.kind == Kind::InUse) EXPECT_EQ(attempt.problem.reason, "文件正被其他程序使用");
}

// Another program's lock that does not pass while the open waits: on Linux a lease (as Samba's
// oplocks take) answers EWOULDBLOCK, on Windows a sharing violation.
Fixture LockedMeanwhile(const TempFolder& folder) {
  Fixture fixture = Plain(folder);
  auto faults = std::make_shared<FileFaults>();
  faults->Fail(NativeFile::Call::OpenGameFile, FileFaults::kForever, FileFaults::kLock);
  fixture.keep = faults;
  return fixture;
}

const OpenReasonCase kReasons[] = {
    {"Opens", Plain, Access::Update, Kind::None},
    {"OpensForReading", Plain, Access::Reading, Kind::None},
    {"Missing", [](const TempFolder& f) { return Fixture{f.path() / "nothing.sav"}; },
     Access::Update, Kind::Missing},
    {"MissingFolderOnTheWay",
     [](const TempFolder& f) { return Fixture{f.path() / "no" / "svd_sys.sav"}; }, Access::Reading,
     Kind::Missing},
    {"Folder",
     [](const TempFolder& f) {
       fs::create_directory(f.path() / "svd_sys.sav");
       return Fixture{f.path() / "svd_sys.sav"};
     },
     Access::Update, Kind::Folder},
#ifdef _WIN32
    {"DeviceName", [](const TempFolder& f) { return Fixture{f.path() / "com1.sav"}; },
     Access::Update, Kind::Device},
    {"NoPermission",
     [](const TempFolder&) {
       Fixture fixture;
       fixture.skip = "Wine run as root refuses no file; the refusal is given in ProtectedGame";
       return fixture;
     },
     Access::Update, Kind::NoPermission},
    {"ReadOnlyDisk",
     [](const TempFolder&) {
       Fixture fixture;
       fixture.skip = "Wine gives a test program no read-only disk";
       return fixture;
     },
     Access::Update, Kind::ReadOnlyDisk},
#else
    {"Device", [](const TempFolder&) { return Fixture{"/dev/null"}; }, Access::Update,
     Kind::Device},
    {"Fifo",
     [](const TempFolder& f) {
       const fs::path fifo = f.path() / "svd_sys.sav";
       ::mkfifo(fifo.c_str(), 0600);
       return Fixture{fifo};
     },
     Access::Reading, Kind::Device},
    {"NoPermission", Unreadable, Access::Update, Kind::NoPermission},
    {"NoPermissionToRead", Unreadable, Access::Reading, Kind::NoPermission},
    {"ReadOnlyDisk", OnReadOnlyDisk, Access::Update, Kind::ReadOnlyDisk},
    // Whether the player may write is the system's answer, not the permission bits'.
    {"WritableThroughAnAccessList", WritableThroughAnAccessList, Access::Update, Kind::None},
    {"AnotherUsersFile", AnotherUsersFile, Access::Update, Kind::ReadOnly},
    {"ReadOnlyDiskServesReading", OnReadOnlyDisk, Access::Reading, Kind::None},
#endif
    {"TooShort",
     [](const TempFolder& f) {
       std::vector<std::uint8_t> bytes = WholeFile();
       bytes.pop_back();
       return Fixture{f.Write("svd_sys.sav", bytes)};
     },
     Access::Reading, Kind::TooShort},
    // Read-only by the attribute or the bits, even where the open itself would go through.
    {"ReadOnly", ReadOnlyFile, Access::Update, Kind::ReadOnly},
    {"ReadOnlyServesReading", ReadOnlyFile, Access::Reading, Kind::None},
    {"InUse", HeldByAnother, Access::Update, Kind::InUse},
    {"LockedMeanwhile", LockedMeanwhile, Access::Update, Kind::InUse},
};

INSTANTIATE_TEST_SUITE_P(Reasons, OpenReasonTest, ::testing::ValuesIn(kReasons),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(MakeWritable, ClearsTheAttributeOrAddsTheOwnersWriteBitAndNothingElse) {
  TempFolder folder;
  const Fixture fixture = ReadOnlyFile(folder);
  ASSERT_EQ(OpenAttempt::Make(fixture.path, Access::Update).problem.kind, Kind::ReadOnly);
  ASSERT_TRUE(NativeFile::MakeWritable(fixture.path));
  const OpenAttempt attempt = OpenAttempt::Make(fixture.path, Access::Update);
  EXPECT_EQ(attempt.problem.kind, Kind::None);
  ASSERT_TRUE(attempt.file);
#ifndef _WIN32
  // The owner's write bit only: the group and the others stay as they were.
  EXPECT_EQ(fs::status(fixture.path).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::group_read |
                                                        fs::perms::others_read);
#endif
  EXPECT_FALSE(NativeFile::MakeWritable(folder.path() / "nothing.sav"));
}

// ---- VirtualStore, the rule as text -----------------------------------------------------------

VirtualStore::Lookup Windows64(std::optional<std::string> localAppData) {
  return [localAppData](const std::string& name) -> std::optional<std::string> {
    if (name == "ProgramFiles") return "C:\\Program Files";
    if (name == "ProgramFiles(x86)") return "C:\\Program Files (x86)\\";
    if (name == "ProgramW6432") return "C:\\Program Files";
    if (name == "SystemRoot") return "C:\\Windows";
    if (name == "windir") return "C:\\WINDOWS";
    if (name == "LOCALAPPDATA") return localAppData;
    return std::nullopt;
  };
}

TEST(VirtualStoreRule, CopiesOnlyWhatLiesInsideAProtectedFolder) {
  const VirtualStore store(Windows64("C:\\Users\\刘备\\AppData\\Local"));
  struct Case {
    const char* path;
    const char* copy;  // empty: not protected
  };
  const Case cases[] = {
      {"C:\\Program Files\\Koei\\San8\\svd_sys.sav",
       "C:\\Users\\刘备\\AppData\\Local\\VirtualStore\\Program Files\\Koei\\San8\\svd_sys.sav"},
      {"c:\\PROGRAM FILES (X86)\\三国志8\\svd_sys.sav",
       "C:\\Users\\刘备\\AppData\\Local\\VirtualStore\\PROGRAM FILES (X86)\\三国志8\\svd_sys.sav"},
      {"C:/Windows/san8/svd_sys.sav",
       "C:\\Users\\刘备\\AppData\\Local\\VirtualStore\\Windows\\san8\\svd_sys.sav"},
      // Beside a protected folder, not in it.
      {"C:\\Program Files Games\\san8\\svd_sys.sav", ""},
      {"C:\\sango8\\svd_sys.sav", ""},
      {"D:\\Program Files\\san8\\svd_sys.sav", ""},
      {"C:\\Program Files", ""},
      {"\\\\server\\Program Files\\svd_sys.sav", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(store.Protects(c.path), *c.copy != '\0');
    EXPECT_EQ(store.CopyOf(c.path), c.copy);
  }
  // Without the player's folder there is no copy to look for; the folder is still protected.
  const VirtualStore noProfile(Windows64(std::nullopt));
  EXPECT_TRUE(noProfile.Protects("C:\\Program Files\\san8\\svd_sys.sav"));
  EXPECT_EQ(noProfile.CopyOf("C:\\Program Files\\san8\\svd_sys.sav"), "");
  // A variable set to a bare drive would protect the whole drive: it is not taken.
  const VirtualStore bare([](const std::string& name) -> std::optional<std::string> {
    if (name == "ProgramFiles") return "C:\\";
    return std::nullopt;
  });
  EXPECT_FALSE(bare.Protects("C:\\sango8\\svd_sys.sav"));
}

#ifdef _WIN32

// ---- VirtualStore under Windows: the folders and variables as Wine sets them -----------------

std::string Variable(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH);
  return PathText(fs::path(std::wstring(value, length)));
}

// The game installed under "Program Files", and where Windows keeps its copy.
class ProtectedGame : public ::testing::Test {
 protected:
  ProtectedGame() {
    const std::string folder = "San8Test-" + std::to_string(::GetCurrentProcessId());
    installed_ = PathFromText(Variable(L"ProgramFiles")) / PathFromText(folder);
    copyFolder_ = PathFromText(Variable(L"LOCALAPPDATA")) / "VirtualStore" /
                  fs::path(PathFromText(Variable(L"ProgramFiles"))).relative_path() /
                  PathFromText(folder);
    fs::create_directories(installed_);
    original_ = installed_ / "svd_sys.sav";
    copy_ = copyFolder_ / "svd_sys.sav";
    Write(original_, 0x11);
  }
  ~ProtectedGame() override {
    std::error_code ec;
    fs::remove_all(installed_, ec);
    fs::remove_all(copyFolder_, ec);
  }

  static void Write(const fs::path& path, std::uint8_t mark) {
    fs::create_directories(path.parent_path());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(layout::kSlotAreaEnd), mark);
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
  }

  // An open refused as Windows refuses a program that declares itself current under a
  // protected folder; Wine, run as root, lets everything through.
  static std::unique_ptr<CharacterFile> Refused(const fs::path&, OpenAttempt::Access) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }

  fs::path installed_;
  fs::path copyFolder_;
  fs::path original_;
  fs::path copy_;
};

TEST_F(ProtectedGame, TheGamesCopyIsOpenedWhereThereIsOne) {
  Write(copy_, 0x22);
  for (const Access access : {Access::Update, Access::Reading}) {
    const OpenAttempt attempt = OpenAttempt::Make(original_, access);
    ASSERT_TRUE(attempt.file);
    EXPECT_TRUE(attempt.redirected);
    EXPECT_EQ(attempt.named, original_);
    EXPECT_TRUE(fs::equivalent(attempt.used, copy_));
    EXPECT_EQ(ReadWhole(*attempt.file).front(), 0x22);
  }
  // Named in another case and with the other slash, it is still the same place.
  std::wstring other = original_.wstring();
  for (wchar_t& c : other) c = c == L'\\' ? L'/' : static_cast<wchar_t>(::towupper(c));
  EXPECT_TRUE(OpenAttempt::Make(fs::path(other), Access::Update).redirected);
}

TEST_F(ProtectedGame, WithoutACopyARefusedWriteIsTheProtectedFolder) {
  const OpenAttempt plain = OpenAttempt::Make(original_, Access::Update);
  ASSERT_TRUE(plain.file);  // Wine as root: nothing refuses
  EXPECT_FALSE(plain.redirected);

  const OpenAttempt refused =
      OpenAttempt::Make(original_, Access::Update, VirtualStore::OfThisProcess(), Refused);
  EXPECT_EQ(refused.problem.kind, Kind::ProtectedFolder);
  EXPECT_EQ(refused.problem.path, original_);

  // The same refusal elsewhere is the player's permission, not the folder.
  TempFolder elsewhere;
  const fs::path file = elsewhere.Write("svd_sys.sav", WholeFile());
  EXPECT_EQ(
      OpenAttempt::Make(file, Access::Update, VirtualStore::OfThisProcess(), Refused).problem.kind,
      Kind::NoPermission);
  // And with the game's copy there, the copy is what is opened and refused.
  Write(copy_, 0x22);
  const OpenAttempt copyRefused =
      OpenAttempt::Make(original_, Access::Update, VirtualStore::OfThisProcess(), Refused);
  EXPECT_EQ(copyRefused.problem.kind, Kind::NoPermission);
  EXPECT_TRUE(fs::equivalent(copyRefused.problem.path, copy_));
}

#endif

}  // namespace
}  // namespace san8::test
