#pragma once

#include <filesystem>

namespace san8 {

// Windows takes some file names for devices wherever they stand: "CON", "NUL", "COM1",
// "LPT1", "CONIN$" and the like, in any case, with or without an extension and a folder in
// front ("c:\sango8\nul.sav"). Opening one reaches the device, not a file. Paths in the
// device namespace ("\\.\COM1") count too. The rule is plain text, so it holds on every system.
class WindowsDeviceName {
 public:
  static bool Names(const std::filesystem::path& path);
};

}  // namespace san8
