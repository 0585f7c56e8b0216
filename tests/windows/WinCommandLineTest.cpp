// The Windows program's command line, answered in a console or, without one, in a message box.
#include "WinWindowFixture.h"

namespace san8::test {
namespace {

// The message box that process `id` shows, once it shows.
HWND MessageBoxOf(DWORD id) {
  // The callback captures nothing, so it can convert to the plain function pointer that
  // EnumWindows takes; this struct, passed through LPARAM, carries the id in and the window out.
  struct Search {
    DWORD id;
    HWND found;
  } search{id, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        // A longer class name is cut to 15 characters, which still cannot equal the six of #32770.
        wchar_t type[16] = {};
        ::GetClassNameW(window, type, 16);
        // #32770 is the system's class for every standard dialog, so the owner's id is what tells
        // this program's box from another's.
        if (owner != search.id || std::wstring(type) != L"#32770" || !::IsWindowVisible(window)) {
          return TRUE;
        }
        // FALSE ends the enumeration at the first match; `found` stays null when no window
        // matches.
        search.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST(WinProgramArguments, TellTheLanguageOfTheRunOrRefuseIt) {
  using Action = win::ProgramArguments::Action;
  // Both spellings, zh_TW and zh-cn, are accepted, and after a bare `--` the word `--language` is
  // a file's name, no longer an option.
  const struct {
    std::vector<std::wstring> arguments;
    Action action;
    std::optional<Language> language;
    std::optional<fs::path> file;
    const char* error;
  } cases[] = {
      {{}, Action::kOpenWindow, std::nullopt, std::nullopt, ""},
      {{L"--language", L"zh_TW", L"a.sav"},
       Action::kOpenWindow,
       Language::Traditional,
       "a.sav",
       ""},
      {{L"a.sav", L"--language=zh-cn"}, Action::kOpenWindow, Language::Simplified, "a.sav", ""},
      {{L"--language", L"en"}, Action::kRefuse, std::nullopt, std::nullopt, "不认识的语言“en”"},
      {{L"--language"}, Action::kRefuse, std::nullopt, std::nullopt, "--language 后面缺少语言"},
      {{L"--", L"--language"}, Action::kOpenWindow, std::nullopt, "--language", ""},
  };
  for (const auto& c : cases) {
    const win::ProgramArguments parsed(c.arguments);
    EXPECT_EQ(parsed.action(), c.action);
    EXPECT_EQ(parsed.language(), c.language);
    EXPECT_EQ(parsed.file(), c.file);
    EXPECT_NE(parsed.ErrorText().find(c.error), std::string::npos) << parsed.ErrorText();
  }
}

TEST(WinProgramWithoutConsole, ItsAnswersShowInAMessageBox) {
  // Started as Explorer, a shortcut or a file association starts it: no console to attach to,
  // no output sent anywhere.
  EXPECT_EQ(win::PlaceOfAnswer(true, true), win::AnswerPlace::kRedirected);
  // With the first argument false the second decides: true gives the console, false the message
  // box.
  EXPECT_EQ(win::PlaceOfAnswer(false, true), win::AnswerPlace::kConsole);
  EXPECT_EQ(win::PlaceOfAnswer(false, false), win::AnswerPlace::kMessageBox);

  struct Case {
    const wchar_t* arguments;
    const char* words;
    DWORD status;
  };
  for (const Case c : {Case{L"--help", "显示这段说明后退出", 0}, Case{L"--version", "码表", 0},
                       Case{L"--frobnicate a.sav", "未知的选项：--frobnicate", 1}}) {
    SCOPED_TRACE(Utf8(c.arguments));
    // CreateProcessW may write into the command line it is given, so this must be a modifiable
    // string; the quotes keep a folder with spaces in one argument.
    std::wstring line =
        L"\"" + (ProgramFolder() / L"san8editor.exe").wstring() + L"\" " + c.arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                                 nullptr, nullptr, &startup, &process));
    ::WaitForInputIdle(process.hProcess, 30'000);
    HWND box = nullptr;
    // Until the box shows, or the program ends without one.
    while ((box = MessageBoxOf(process.dwProcessId)) == nullptr &&
           ::WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
    }
    if (box != nullptr) {
      // Text and title are read before IDOK is posted, because that answer closes the box.
      wchar_t text[4096] = {};
      ::GetDlgItemTextW(box, 0xFFFF, text, 4096);
      EXPECT_NE(Utf8(text).find(c.words), std::string::npos) << Utf8(text);
      EXPECT_EQ(Utf8(WindowText(box)), ProgramTitle("san8editor.exe"));
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    } else {
      // Not fatal, so the exit status is still checked and the handles are closed.
      ADD_FAILURE() << "no message box";
    }
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 30'000), WAIT_OBJECT_0);
    // Neither expected status is 255, so a failed query cannot pass for a right answer.
    DWORD status = 255;
    ::GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, c.status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
}

}  // namespace
}  // namespace san8::test
