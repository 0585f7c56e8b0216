#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "FileChooser.h"

namespace san8::win {

// The Windows window's file-open dialog, for when none of the usual places has the game's file:
// Windows' own, starting on drive C where the game is installed, offering again what was chosen
// last.
class OpenFileDialog : public FileChooser {
 public:
  void SetOwner(HWND owner) { owner_ = owner; }
  std::optional<std::filesystem::path> ChooseFile() override;

 private:
  HWND owner_ = nullptr;
  std::wstring offered_;
};

}  // namespace san8::win
