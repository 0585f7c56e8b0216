#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "RestoreFormLayout.h"

namespace san8 {

// What the player chose in the dialog of backups (or of another file): the entry, and which of
// its characters come over, whole records; nothing for the whole file.
struct BackupChoice {
  using Purpose = form::RestoreFormLayout::Purpose;

  std::size_t entry = 0;
  std::optional<std::vector<std::int32_t>> characters;  // their slots
};

}  // namespace san8
