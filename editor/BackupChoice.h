#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "BackupCatalog.h"
#include "RestoreFormLayout.h"

namespace san8 {

// What the player chose in the dialog of backups (or of another file): the entry, and which of
// its characters come over, whole records; nothing for the whole file.
struct BackupChoice {
  using Purpose = form::RestoreFormLayout::Purpose;

  std::size_t entry = 0;
  std::optional<std::vector<std::int32_t>> characters;  // their slots

  // The choice of entry `index` with `ticks`, one per line of its differences in order: their
  // slots, or the whole file when `whole` (恢复整个文件) or the file is damaged.
  static BackupChoice Of(std::size_t index, const BackupEntry& entry,
                         const std::vector<bool>& ticks, bool whole = false);
  // Whether 恢复 (拿过来) can take the entry so: one that can be used, with something ticked or
  // a damaged file (restored whole).
  static bool Takes(const BackupEntry& entry, const std::vector<bool>& ticks);
};

}  // namespace san8
