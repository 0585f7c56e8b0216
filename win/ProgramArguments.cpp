/*
 * Sorts the command line into an action and, for each action but opening the window, a text to
 * show and an exit status. The constructor reads the arguments once from left to right and stops
 * at the first help, version or refused option, so what stands after it has no effect. Answer then
 * builds the text and gives it to PrintToConsole, which reports false when there is neither a
 * redirected stream nor a console, and Answer shows a message box instead.
 */
#include "ProgramArguments.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdlib>

#include "CodeTables.h"
#include "CommandLineText.h"
#include "WideText.h"

namespace san8::win {

namespace {

constexpr std::wstring_view kLanguageSwitch = L"--language";

}  // namespace

ProgramArguments::ProgramArguments(const std::vector<std::wstring>& arguments) {
  std::vector<std::wstring> files;
  bool optionsEnd = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    // The "=" is part of the prefix, so "--languages" does not match and ends as an unknown
    // option.
    if (!optionsEnd && (argument == kLanguageSwitch ||
                        argument.starts_with(std::wstring(kLanguageSwitch) + L"="))) {
      // "--language zh_TW" or "--language=zh_TW"; a language the program does not speak is
      // refused like any bad option.
      std::wstring named;
      if (argument.size() > kLanguageSwitch.size()) {
        // The switch has 10 characters, so "--language=zh_TW" is cut at 11, past the "=", and
        // leaves "zh_TW".
        named = argument.substr(kLanguageSwitch.size() + 1);
      } else if (i + 1 < arguments.size()) {
        // Moves the loop on as well, or the language's name would be read again as a file.
        named = arguments[++i];
      } else {
        action_ = Action::kRefuse;
        error_ = command_line::MissingLanguage();
        return;
      }
      language_ = LanguageNamed(Utf8(named));
      if (!language_) {
        action_ = Action::kRefuse;
        error_ = command_line::UnknownLanguage(Utf8(named));
        return;
      }
    } else if (!optionsEnd && argument == L"--") {
      optionsEnd = true;
    } else if (!optionsEnd && (argument == L"-h" || argument == L"--help" || argument == L"/?")) {
      action_ = Action::kShowHelp;
      return;
    } else if (!optionsEnd && (argument == L"-v" || argument == L"--version")) {
      action_ = Action::kShowVersion;
      return;
    } else if (!optionsEnd && argument.size() > 1 && argument[0] == L'-') {
      action_ = Action::kRefuse;
      error_ = Tr(TextId::UnknownOption, {Utf8(argument)});
      return;
    } else {
      // Besides plain names, a lone "-" and an empty argument end here, and after "--" also names
      // that begin with a dash.
      files.push_back(argument);
    }
  }
  // Counted only after the loop, so that "a b -h" still shows the help instead of refusing two
  // files.
  if (files.size() > 1) {
    action_ = Action::kRefuse;
    error_ = command_line::TooManyFiles(files.size());
    return;
  }
  if (!files.empty()) file_ = std::filesystem::path(files.front());
}

ProgramArguments ProgramArguments::OfProcess() {
  int count = 0;
  // The list and its strings are one block owned by this function: they are copied into
  // `arguments` before LocalFree. If the call fails, the arguments stay empty and the action is to
  // open the window.
  wchar_t** list = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  for (int i = 1; list != nullptr && i < count; ++i) arguments.emplace_back(list[i]);
  if (list != nullptr) ::LocalFree(list);
  return ProgramArguments(arguments);
}

std::string ProgramArguments::HelpText() {
  const auto t = [](TextId id) { return std::string(Tr(id)); };
  return t(TextId::UsageWord) + "san8editor.exe " + t(TextId::OptionsSyntax) + " " +
         t(TextId::FileSyntax) + "\n" + t(TextId::HelpDescription) + "\n\n" +
         t(TextId::OptionsWord) + "\n  -h, --help             " + t(TextId::HelpOption) +
         "\n  -v, --version          " + t(TextId::VersionOption) + "\n  --language <" +
         t(TextId::LanguageValue) + ">    " + t(TextId::LanguageOption) + "\n\n" +
         t(TextId::ArgumentsWord) + "\n  " + t(TextId::FileArgument) + "  " +
         t(TextId::FileDescription) + "\n";
}

int ProgramArguments::Answer(const std::string& title) const {
  std::string text;
  bool refused = false;
  switch (action_) {
    case Action::kShowHelp:
      text = HelpText();
      break;
    case Action::kShowVersion:
      text = command_line::VersionText(CodeTableFolders());
      break;
    case Action::kRefuse:
      text = error_ + "\n\n" + HelpText();
      refused = true;
      break;
    case Action::kOpenWindow:
      return EXIT_SUCCESS;
  }
  if (!PrintToConsole(refused, text)) {
    ::MessageBoxW(nullptr, Wide(text).c_str(), Wide(title).c_str(),
                  MB_OK | (refused ? MB_ICONERROR : MB_ICONINFORMATION));
  }
  return refused ? EXIT_FAILURE : EXIT_SUCCESS;
}

AnswerPlace PlaceOfAnswer(bool outputRedirected, bool consoleAttached) {
  if (outputRedirected) return AnswerPlace::kRedirected;
  return consoleAttached ? AnswerPlace::kConsole : AnswerPlace::kMessageBox;
}

bool PrintToConsole(bool error, const std::string& text) {
  // A refusal goes to the error stream, so redirecting standard output alone does not catch it.
  HANDLE handle = ::GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  DWORD written = 0;
  // A handle that is neither a console nor anything at all (none was given) is no output.
  const bool redirected = handle != nullptr && handle != INVALID_HANDLE_VALUE &&
                          ::GetFileType(handle) != FILE_TYPE_UNKNOWN &&
                          !::GetConsoleMode(handle, &mode);
  // Attached only when nothing else takes the answer: attaching is no mere question.
  const bool attached = !redirected && (::AttachConsole(ATTACH_PARENT_PROCESS) ||
                                        ::GetLastError() == ERROR_ACCESS_DENIED);
  // ERROR_ACCESS_DENIED from AttachConsole means that the process already has a console, which
  // counts as attached.
  switch (PlaceOfAnswer(redirected, attached)) {
    case AnswerPlace::kRedirected:
      ::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
      return true;
    case AnswerPlace::kConsole:
      break;
    case AnswerPlace::kMessageBox:
      return false;
  }
  // CONOUT$ opens the attached console's own screen buffer, whatever the standard handle was.
  HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return false;
  const std::wstring wide = Wide(text);
  ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  ::CloseHandle(console);
  return true;
}

}  // namespace san8::win
