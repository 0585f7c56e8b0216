/*
 * Turns the ticks in a dialog of backups into what to restore, and tells whether there is anything
 * to take.
 */
#include "BackupChoice.h"

#include <algorithm>

namespace san8 {

BackupChoice BackupChoice::Of(std::size_t index, const BackupEntry& entry,
                              const std::vector<bool>& ticks, bool whole) {
  BackupChoice choice{index, std::nullopt};
  // A damaged file is restored whole, as is the whole file when asked for.
  if (whole || BackupCatalog::FileDamaged(entry)) return choice;
  std::vector<std::int32_t> ticked;
  // Ticks and differences pair by position, and the shorter list ends the loop: differences in
  // slots 4, 9 and 12 with ticks off, on, on give 9 and 12. No ticks give an empty list, not the
  // whole file.
  for (std::size_t i = 0; i < entry.differences.size() && i < ticks.size(); ++i) {
    if (ticks[i]) ticked.push_back(entry.differences[i].slot);
  }
  choice.characters = std::move(ticked);
  return choice;
}

bool BackupChoice::Takes(const BackupEntry& entry, const std::vector<bool>& ticks) {
  if (!entry.refusal.empty()) return false;
  if (BackupCatalog::FileDamaged(entry)) return true;
  const std::size_t lines = std::min(entry.differences.size(), ticks.size());
  return std::any_of(ticks.begin(), ticks.begin() + static_cast<std::ptrdiff_t>(lines),
                     [](bool tick) { return tick; });
}

}  // namespace san8
