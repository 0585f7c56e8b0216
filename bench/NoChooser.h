#pragma once

#include <filesystem>
#include <optional>

#include "FileChooser.h"

// The player who cancels the dialog: the benchmarks measure the editor, never a dialog.
class NoChooser : public san8::FileChooser {
 public:
  std::optional<std::filesystem::path> ChooseFile() override { return std::nullopt; }
};
