// san8editor.exe: the editor's window on Windows.
#include <windows.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>

#include "CodeTables.h"
#include "Dpi.h"
#include "ErrorText.h"
#include "LanguageChoice.h"
#include "MessageDisplay.h"
#include "NativeFile.h"
#include "ProgramArguments.h"
#include "ProgramTitle.h"
#include "TAbout_Form.h"
#include "TMainForm.h"
#include "resource.h"

namespace {

// A code table the program carries as a resource; its bytes live as long as the program.
std::span<const std::uint8_t> TableResource(HINSTANCE instance, int id) {
  HRSRC found = ::FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return {};
  HGLOBAL loaded = ::LoadResource(instance, found);
  const void* bytes = loaded == nullptr ? nullptr : ::LockResource(loaded);
  if (bytes == nullptr) return {};
  return {static_cast<const std::uint8_t*>(bytes), ::SizeofResource(instance, found)};
}

std::string ProgramName() {
  wchar_t exe[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
  return san8::ProgramTitle(std::filesystem::path(exe));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  san8::NativeFile::QuietDriveErrors();
  // A table beside the program, or in the working folder, comes first; the carried ones make
  // the single .exe work wherever it is put.
  san8::SetBuiltInCodeTables(TableResource(instance, IDR_BIG5_TO_GBK),
                             TableResource(instance, IDR_GBK_TO_BIG5));
  const san8::win::ProgramArguments arguments = san8::win::ProgramArguments::OfProcess();
  // Before any answer too, and before the window is made: the language named for this run,
  // else the one remembered, else the system's.
  san8::LanguageChoice::AtStart(arguments.language());
  if (arguments.action() != san8::win::ProgramArguments::Action::kOpenWindow) {
    return arguments.Answer(ProgramName());
  }

  san8::win::Dpi::MakeThreadAware();
  san8::win::MessageBoxes display;
  try {
    san8::win::TMainForm::Register(instance);
    san8::win::TMainForm window(instance, display);
    window.QuitOnDestroy();
    window.Show(show);
    if (arguments.file()) window.OpenFile(*arguments.file());
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (window.TakeKeys(message)) continue;
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
  } catch (const std::exception& error) {
    display.ShowError(nullptr, ProgramName(), san8::ErrorDisplayText(error.what()));
  } catch (...) {
    display.ShowError(nullptr, ProgramName(), san8::UnknownErrorText());
  }
  return 1;
}
