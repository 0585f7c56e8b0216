/*
 * Checks a table of path strings against WindowsDeviceName::Names, pairing device names with near
 * misses that must still count as ordinary files.
 */
#include "WindowsDeviceName.h"

#include <gtest/gtest.h>

#include <string>

#include "Utf8Path.h"

namespace san8 {
namespace {

using test::Utf8Path;

TEST(WindowsDeviceName, TellsDeviceNamesFromFileNames) {
  struct Case {
    const char* path;
    bool device;
  };
  const Case cases[] = {
      // Devices, bare, in any case, with an extension, behind a folder or a drive.
      {"CON", true},
      {"nul", true},
      {"Prn", true},
      {"aux", true},
      {"COM1", true},
      {"com9", true},
      {"COM0", true},
      {"LPT1", true},
      {"lpt3", true},
      {"CONIN$", true},
      {"conout$", true},
      {"CLOCK$", true},
      {"NUL.sav", true},
      {"nul.tar.gz", true},
      {"COM1.txt", true},
      {"NUL .sav", true},
      {"nul:", true},
      {"c:\\sango8\\nul.sav", true},
      {"c:\\sango8\\CON", true},
      {"d:/san8/lpt1.sav", true},
      {"c:nul", true},
      {"\\\\.\\COM1", true},
      {"\\\\.\\PhysicalDrive0", true},
      {"//./pipe/game", true},
      {"COM\xC2\xB9", true},  // COM¹
      // Names that only look alike.
      {"svd_sys.sav", false},
      {"c:\\sango8\\svd_sys.sav", false},
      {"console.sav", false},
      {"nul2", false},
      {"null", false},
      {"com10", false},
      {"lpt", false},
      {"COM", false},
      {"conin", false},
      {"x.nul", false},
      {"c:\\nul\\svd_sys.sav", false},
      {"c:\\con.d\\svd_sys.sav", false},
      {"\\\\server\\share\\svd_sys.sav", false},
      {"三国志8\\人物.sav", false},
      {"", false},
      {"c:\\sango8\\", false},
  };
  for (const Case& c : cases) {
    // The quotes keep the empty path visible in a failure message.
    EXPECT_EQ(WindowsDeviceName::Names(Utf8Path(c.path)), c.device) << "\"" << c.path << "\"";
  }
}

}  // namespace
}  // namespace san8
