// san8roster started as a Windows player starts it: from a command line that names a folder
// and files in Chinese, which the system's narrow code page may not hold.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

// Runs san8roster with `arguments` and gives its exit status.
DWORD RunRoster(const std::wstring& arguments) {
  std::wstring line = Quoted(ProgramFolder() / L"san8roster.exe") + L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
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
  const fs::path game = scratch.Write(Utf8Path("三国志8/svd_sys.sav"),
                                      std::string(layout::kSlotAreaEnd, '\0'));
  const fs::path table = game.parent_path() / Utf8Path("人物表.csv");

  ASSERT_EQ(RunRoster(L"export " + Quoted(game) + L" -o " + Quoted(table)), 0u);
  const std::vector<std::uint8_t> written = BinaryFile::Read(table);
  const std::string text(written.begin(), written.end());
  EXPECT_EQ(text.rfind("\xEF\xBB\xBFslot,", 0), 0u) << text;

  EXPECT_EQ(RunRoster(L"import --dry-run " + Quoted(game) + L" " + Quoted(table)), 0u);
}

}  // namespace
}  // namespace san8::test
