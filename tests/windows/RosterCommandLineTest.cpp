// san8roster started as a Windows player starts it: from a command line that names a folder
// and files in Chinese, which the system's narrow code page may not hold.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "TempFolder.h"
#include "Utf8Path.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
  wchar_t name[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, name, MAX_PATH);
  return fs::path(name).parent_path();
}

std::wstring Quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

// Runs san8roster with `arguments` and gives its exit status; its standard output and error go
// into `output` when one is given.
DWORD RunRoster(const std::wstring& arguments, HANDLE output = nullptr) {
  std::wstring line = Quoted(ProgramFolder() / L"san8roster.exe") + L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, output != nullptr, 0, nullptr,
                        nullptr, &startup, &process)) {
    ADD_FAILURE() << "san8roster.exe did not start: " << ::GetLastError();
    return 255;
  }
  ::WaitForSingleObject(process.hProcess, 60'000);
  DWORD status = 255;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return status;
}

TEST(RosterCommandLine, ChineseFolderAndFileNamesExportAndImport) {
  TempFolder scratch;
  const fs::path game =
      scratch.Write(Utf8Path("三国志8/svd_sys.sav"), std::string(layout::kSlotAreaEnd, '\0'));
  const fs::path table = game.parent_path() / Utf8Path("人物表.csv");

  ASSERT_EQ(RunRoster(L"export " + Quoted(game) + L" -o " + Quoted(table)), 0u);
  const std::vector<std::uint8_t> written = BinaryFile::Read(table);
  const std::string text(written.begin(), written.end());
  EXPECT_EQ(text.rfind("\xEF\xBB\xBFslot,", 0), 0u) << text;

  EXPECT_EQ(RunRoster(L"import --dry-run " + Quoted(game) + L" " + Quoted(table)), 0u);
}

TEST(RosterCommandLine, APipeGetsUtf8AndAConsoleUtf16WithItsCodePageLeftAsItWas) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ASSERT_TRUE(::CreatePipe(&read, &write, &inherit, 1 << 16));
    ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    EXPECT_EQ(RunRoster(L"--help", write), 0u);
    ::CloseHandle(write);
    std::string out;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0)
      out.append(buffer, got);
    ::CloseHandle(read);
    EXPECT_NE(out.find("san8roster export"), std::string::npos) << out;
    EXPECT_NE(out.find("\xE5\xAF\xBC\xE5\x87\xBA"), std::string::npos) << "导出, in UTF-8";
  }

  // A console of the test's own, which the program shares: what it shows is read back.
  // Wine gives a test run from a script a console that holds no screen: a new one is made.
  const auto newScreen = [&inherit] {
    return ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                       CONSOLE_TEXTMODE_BUFFER, nullptr);
  };
  HANDLE screen = newScreen();
  if (screen == INVALID_HANDLE_VALUE) {
    ::FreeConsole();
    if (!::AllocConsole()) GTEST_SKIP() << "no console can be made here: " << ::GetLastError();
    screen = newScreen();
  }
  if (screen == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no console screen: " << ::GetLastError();
  CONSOLE_SCREEN_BUFFER_INFO before{};
  if (!::GetConsoleScreenBufferInfo(screen, &before)) {
    GTEST_SKIP() << "the console screen made here does not answer: " << ::GetLastError();
  }
  // A Chinese Windows's console: code page 936, which cannot show UTF-8 bytes.
  const UINT codePage = ::GetConsoleOutputCP();
  ASSERT_NE(codePage, 0u) << ::GetLastError();
  ::SetConsoleOutputCP(936);
  EXPECT_EQ(RunRoster(L"--help", screen), 0u);
  EXPECT_EQ(::GetConsoleOutputCP(), 936u);
  ::SetConsoleOutputCP(codePage);

  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(::GetConsoleScreenBufferInfo(screen, &info));
  std::wstring shown(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
  DWORD read = 0;
  ::ReadConsoleOutputCharacterW(screen, shown.data(), static_cast<DWORD>(shown.size()), {0, 0},
                                &read);
  ::CloseHandle(screen);
  EXPECT_NE(shown.find(L"san8roster export"), std::wstring::npos);
  EXPECT_NE(shown.find(L"导出"), std::wstring::npos);
}

// A game under "Program Files" and the copy Windows keeps for it, each holding a file of empty
// slots; gone with the test.
struct GameUnderProgramFiles {
  GameUnderProgramFiles() {
    wchar_t programFiles[MAX_PATH] = {};
    wchar_t localAppData[MAX_PATH] = {};
    ::GetEnvironmentVariableW(L"ProgramFiles", programFiles, MAX_PATH);
    ::GetEnvironmentVariableW(L"LOCALAPPDATA", localAppData, MAX_PATH);
    const std::wstring name = L"San8Roster-" + std::to_wstring(::GetCurrentProcessId());
    installed = fs::path(programFiles) / name;
    copy = fs::path(localAppData) / "VirtualStore" / fs::path(programFiles).relative_path() / name;
    fs::create_directories(installed);
    fs::create_directories(copy);
    BinaryFile::Write(installed / "svd_sys.sav", std::string(layout::kSlotAreaEnd, '\0'));
    BinaryFile::Write(copy / "svd_sys.sav", std::string(layout::kSlotAreaEnd, '\0'));
  }
  ~GameUnderProgramFiles() {
    std::error_code ec;
    fs::remove_all(installed, ec);
    fs::remove_all(copy, ec);
  }
  // What san8roster writes to its standard output and error for `arguments`, and its status.
  std::pair<std::uint32_t, std::string> Said(const std::wstring& arguments) const {
    const fs::path said = scratch.path() / "said.txt";
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    const HANDLE written = ::CreateFileW(said.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(written, INVALID_HANDLE_VALUE);
    const std::uint32_t status = RunRoster(arguments, written);
    ::CloseHandle(written);
    const std::vector<std::uint8_t> bytes = BinaryFile::Read(said);
    return {status, std::string(bytes.begin(), bytes.end())};
  }

  TempFolder scratch;
  fs::path installed;
  fs::path copy;
};

// The roster works on the copy and says which file it used.
TEST(RosterCommandLine, TheGamesVirtualStoreCopyIsUsedAndNamed) {
  const GameUnderProgramFiles game;
  const fs::path& installed = game.installed;
  const fs::path& copy = game.copy;
  const fs::path table = game.scratch.path() / "roster.csv";
  const auto [exported, text] =
      game.Said(L"export " + Quoted(installed / "svd_sys.sav") + L" -o " + Quoted(table));
  EXPECT_EQ(exported, 0u);
  EXPECT_NE(text.find("使用的是游戏实际读写的副本"), std::string::npos) << text;
  EXPECT_NE(text.find("VirtualStore"), std::string::npos) << text;

  // The backups are the copy's, and a restore writes the copy; the original stays as it was.
  std::string older(layout::kSlotAreaEnd, '\0');
  older[0] = '\x01';
  BinaryFile::Write(copy / "svd_sys.sav.bak", older);
  const auto [listedStatus, listText] = game.Said(L"backups " + Quoted(installed / "svd_sys.sav"));
  EXPECT_EQ(listedStatus, 0u);
  EXPECT_NE(listText.find("VirtualStore"), std::string::npos) << listText;
  EXPECT_NE(listText.find("svd_sys.sav.bak"), std::string::npos) << listText;
  EXPECT_EQ(RunRoster(L"restore " + Quoted(installed / "svd_sys.sav") + L" " +
                      Quoted(copy / "svd_sys.sav.bak") + L" --force"),
            0u);
  const std::vector<std::uint8_t> restored = BinaryFile::Read(copy / "svd_sys.sav");
  EXPECT_EQ(std::string(restored.begin(), restored.end()), older);
  const std::vector<std::uint8_t> original = BinaryFile::Read(installed / "svd_sys.sav");
  EXPECT_EQ(std::string(original.begin(), original.end()), std::string(layout::kSlotAreaEnd, '\0'));
}

// The file itself written after the copy (the game run as administrator): both are named with
// their times, the copy still used; --real-file takes the file itself.
TEST(RosterCommandLine, AFileItselfNewerThanTheCopyIsNamedAndTakenWithRealFile) {
  const GameUnderProgramFiles game;
  const fs::path real = game.installed / "svd_sys.sav";
  fs::last_write_time(real, fs::last_write_time(game.copy / "svd_sys.sav") + std::chrono::hours(1));
  const auto [exported, text] = game.Said(L"export " + Quoted(real));
  EXPECT_EQ(exported, 0u);
  EXPECT_NE(text.find("比游戏读写的副本"), std::string::npos) << text;
  EXPECT_NE(text.find("--real-file"), std::string::npos) << text;
  EXPECT_NE(text.find("VirtualStore"), std::string::npos) << text;

  std::string older(layout::kSlotAreaEnd, '\0');
  older[0] = '\x01';
  const fs::path bak = game.scratch.path() / "older.bak";
  BinaryFile::Write(bak, older);
  const auto [restored, said] =
      game.Said(L"restore " + Quoted(real) + L" " + Quoted(bak) + L" --force --real-file");
  EXPECT_EQ(restored, 0u) << said;
  EXPECT_EQ(said.find("VirtualStore"), std::string::npos) << said;
  const std::vector<std::uint8_t> now = BinaryFile::Read(real);
  EXPECT_EQ(std::string(now.begin(), now.end()), older);
  const std::vector<std::uint8_t> copy = BinaryFile::Read(game.copy / "svd_sys.sav");
  EXPECT_EQ(std::string(copy.begin(), copy.end()), std::string(layout::kSlotAreaEnd, '\0'));
}

}  // namespace
}  // namespace san8::test
