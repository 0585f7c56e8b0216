// san8roster: the characters of svd_sys.sav as a table, out to a spreadsheet and back.
#include <iostream>

#include "NativeFile.h"
#include "ProgramArguments.h"
#include "RosterCommand.h"
#include "StandardOutput.h"
#include "SystemClock.h"

int main(int argc, char** argv) {
  san8::NativeFile::QuietDriveErrors();
  san8::SetUpStandardOutput();
  san8::KeepRunningWhenOutputCloses();
  return san8::RosterCommand(std::cout, std::cerr, san8::SystemClock::Instance())
      .Main(san8::ProgramArguments(argc, argv));
}
