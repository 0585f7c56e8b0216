#pragma once

#include <filesystem>
#include <optional>

namespace san8 {

// Asks the player for the data file when none of the usual places has it.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen path, or nothing when the player cancels.
  virtual std::optional<std::filesystem::path> ChooseFile() = 0;
};

}  // namespace san8
