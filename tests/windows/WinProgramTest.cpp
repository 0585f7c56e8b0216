// san8editor.exe itself, started as a player or a script starts it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "Utf8Path.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// The null module handle stands for the running test program, so this is the folder the tests were
// built into, whatever the current directory is. The tests look for san8editor.exe there.
fs::path ProgramFolder() {
  wchar_t name[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, name, MAX_PATH);
  return fs::path(name).parent_path();
}

struct ProgramRun {
  // Stays 255 when the pipe or the process could not be made, so a run that never happened cannot
  // pass for the status 0 of a success.
  DWORD status = 255;
  std::string out;  // UTF-8, as the program writes into a pipe
};

// Runs `program` with `arguments` in `folder`, its output into a pipe.
ProgramRun RunProgram(const fs::path& program, const std::wstring& arguments,
                      const fs::path& folder) {
  // TRUE makes both pipe ends inheritable. The read end is taken back straight after the pipe is
  // made, so the child receives the write end alone.
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  ProgramRun run;
  if (!::CreatePipe(&read, &write, &inherit, 0)) return run;
  ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  // Both streams share one pipe, so `out` holds a message whether the program prints it as output
  // or as an error.
  startup.hStdOutput = write;
  startup.hStdError = write;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  // The quotes keep a folder with a space in its name from splitting the program's path. The
  // string is not const because CreateProcessW may write into its command line.
  std::wstring line = L"\"" + program.wstring() + L"\" " + arguments;
  const std::wstring in = folder.wstring();
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, in.c_str(),
                        &startup, &process)) {
    ADD_FAILURE() << "cannot start " << program << ": " << ::GetLastError();
    ::CloseHandle(read);
    ::CloseHandle(write);
    return run;
  }
  ::CloseHandle(write);
  // Our copy of the write end had to be closed before this loop: while it is open the pipe never
  // reports its end, and ReadFile would wait on after the child has gone.
  char buffer[4096];
  DWORD got = 0;
  // Reading comes before waiting, since a child that fills the pipe blocks until someone empties
  // it. The output can end a little before the process does, so the exit code is asked for after
  // the wait, which gives up after 60 seconds.
  while (::ReadFile(read, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
    // Appended by count, so a UTF-8 character cut in two by the 4096-byte buffer is whole again in
    // `out`.
    run.out.append(buffer, got);
  }
  ::WaitForSingleObject(process.hProcess, 60'000);
  ::GetExitCodeProcess(process.hProcess, &run.status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(read);
  return run;
}

TEST(WinProgram, AloneInAFolderItUsesTheTablesItCarriesAndSaysSo) {
  // A folder named in Chinese, without the tables, as a player unpacks a download.
  TempFolder scratch;
  const fs::path folder = scratch.path() / Utf8Path("三国志8编辑器");
  fs::create_directories(folder);
  // Nothing but the program goes into the new folder, so it has no table files beside it to find.
  fs::copy_file(ProgramFolder() / "san8editor.exe", folder / "san8editor.exe");

  const ProgramRun run = RunProgram(folder / "san8editor.exe", L"--version", folder);

  EXPECT_EQ(run.status, 0u);
  // rfind from position 0 can match at the very start and nowhere else, so this asks whether the
  // output begins with the name.
  EXPECT_EQ(run.out.rfind("san8editor ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("码表 pureBig52GBKSbyOrder.txt：程序内置"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("码表 pureGBK2Big5byOrder.txt：程序内置"), std::string::npos) << run.out;

  // Beside the tables it names their folder.
  const ProgramRun beside = RunProgram(ProgramFolder() / "san8editor.exe", L"-v", scratch.path());
  // The colon follows 码表 directly here. The built-in lines have a space and a file name in
  // between, so they would not satisfy this search. The working folder is the scratch one, so the
  // tables are found by where the program lies.
  EXPECT_NE(beside.out.find("码表："), std::string::npos) << beside.out;
}

TEST(WinProgram, HelpAndRefusalsAnswerWithoutAWindow) {
  TempFolder scratch;
  const fs::path program = ProgramFolder() / "san8editor.exe";
  const ProgramRun help = RunProgram(program, L"--help", scratch.path());
  EXPECT_EQ(help.status, 0u);
  for (const char* words : {"-h, --help", "显示这段说明后退出", "-v, --version", "[文件]",
                            "svd_sys.sav", "--language <语言>", "zh_TW 繁体"}) {
    EXPECT_NE(help.out.find(words), std::string::npos) << words << "\n" << help.out;
  }
  // Neither file exists in the scratch folder, yet the answer expected is about their number.
  const ProgramRun two = RunProgram(program, L"a.sav b.sav", scratch.path());
  EXPECT_NE(two.status, 0u);
  EXPECT_NE(two.out.find("只能打开一个文件，却给出了 2 个。"), std::string::npos) << two.out;
  const ProgramRun unknown = RunProgram(program, L"--frobnicate", scratch.path());
  EXPECT_NE(unknown.status, 0u);
  EXPECT_NE(unknown.out.find("--frobnicate"), std::string::npos) << unknown.out;
  // One file is named, as is allowed, so the language is what the refusal has to be about.
  const ProgramRun language = RunProgram(program, L"--language fr a.sav", scratch.path());
  EXPECT_NE(language.status, 0u);
  EXPECT_NE(language.out.find("不认识的语言“fr”"), std::string::npos) << language.out;
}

TEST(WinProgram, CarriesItsIconVersionAndManifest) {
  // Mapped as data and image resource, the program's resources can be searched without running any
  // of its code.
  HMODULE program = ::LoadLibraryExW((ProgramFolder() / "san8editor.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  // Type 14 is RT_GROUP_ICON, the directory that lists an icon's sizes, rather than one single
  // picture.
  EXPECT_NE(::FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)), nullptr);  // icon
  EXPECT_NE(::FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16)),
            nullptr);  // version
  // Type 24 is RT_MANIFEST, and 1 is the id under which Windows looks for the manifest of an
  // executable.
  HRSRC manifest = ::FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(manifest, nullptr);
  // A resource has no terminating zero, so its size is passed along. The text is a copy and does
  // not depend on the module staying loaded.
  const std::string text(
      static_cast<const char*>(::LockResource(::LoadResource(program, manifest))),
      ::SizeofResource(program, manifest));
  EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(text.find("PerMonitorV2"), std::string::npos);
  ::FreeLibrary(program);
}

// Explorer's details show the block of the user's language: both forms of Chinese are there, and
// both are listed as translations.
TEST(WinProgram, NamesItselfInBothFormsOfChinese) {
  const std::wstring program = (ProgramFolder() / "san8editor.exe").wstring();
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(::GetFileVersionInfoW(program.c_str(), 0, size, info.data()));

  // Laid over the raw bytes of the version block, so the order and the width of the two fields
  // must stay as they are.
  struct Translation {
    WORD language;
    WORD codePage;
  };
  // Will point into `info` and not to a copy, so `info` has to live as long as it is read.
  void* found = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &found, &length));
  std::vector<std::pair<WORD, WORD>> listed;
  // `length` counts bytes: two translations of 4 bytes each give 8, and 8 / 4 makes two rounds.
  for (UINT i = 0; i < length / sizeof(Translation); ++i) {
    const Translation& translation = static_cast<const Translation*>(found)[i];
    listed.emplace_back(translation.language, translation.codePage);
  }
  // The order counts too: simplified Chinese (0x0804) first, then traditional (0x0404), both with
  // code page 1200, which is UTF-16.
  EXPECT_EQ(listed, (std::vector<std::pair<WORD, WORD>>{{0x0804, 1200}, {0x0404, 1200}}));

  // A block is named by its language and code page in hexadecimal: 0x0804 and 1200, which is
  // 0x04B0, make 080404B0.
  const struct {
    std::wstring block;
    std::wstring description;
  } blocks[] = {
      {L"080404B0", L"三国志 8 中文版人物编辑器"},
      {L"040404B0", L"三國志 8 中文版人物編輯器"},
  };
  for (const auto& [block, description] : blocks) {
    for (const auto& [key, expected] :
         {std::pair<std::wstring, std::wstring>{L"FileDescription", description},
          {L"ProductName", L"san8editor"},
          {L"OriginalFilename", L"san8editor.exe"}}) {
      // The first round asks for \StringFileInfo\080404B0\FileDescription.
      const std::wstring query = L"\\StringFileInfo\\" + block + L"\\" + key;
      wchar_t* value = nullptr;
      UINT characters = 0;
      // An assertion and not an expectation, because `value` stays null when the key is missing
      // and the comparison below reads through it.
      ASSERT_TRUE(::VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value),
                                   &characters))
          << fs::path(query).string();
      EXPECT_EQ(std::wstring(value), expected) << fs::path(query).string();
    }
  }
}

}  // namespace
}  // namespace san8::test
