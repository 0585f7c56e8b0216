// san8roster: the characters of svd_sys.sav as a table, out to a spreadsheet and back.
#include <iostream>
#include <optional>

#include "LanguageChoice.h"
#include "NativeFile.h"
#include "ProgramArguments.h"
#include "RosterCommand.h"
#include "StandardOutput.h"
#include "SystemClock.h"

int main(int argc, char** argv) {
  san8::NativeFile::QuietDriveErrors();
  san8::SetUpStandardOutput();
  san8::KeepRunningWhenOutputCloses();
  // The messages follow the language the user chose in the editor, else the system's.
  san8::LanguageChoice::AtStart(std::nullopt);
  return san8::RosterCommand(std::cout, std::cerr, san8::SystemClock::Instance())
      .Main(san8::ProgramArguments(argc, argv));
}
