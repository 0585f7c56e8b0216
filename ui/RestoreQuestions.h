#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "BackupCatalog.h"
#include "OpenProblem.h"

class QWidget;

namespace san8 {

// Where the window lets the player choose a backup to go back to and confirm it. The program
// shows a dialog and a small question box; tests answer in their place so nothing blocks.
class RestoreQuestions {
 public:
  virtual ~RestoreQuestions() = default;
  // The index of the entry chosen over `parent`, or nothing.
  virtual std::optional<std::size_t> Choose(QWidget* parent,
                                            const std::vector<BackupEntry>& entries) = 0;
  // Whether the file is to go back to `entry`.
  virtual bool Confirm(QWidget* parent, const BackupEntry& entry) = 0;
  // Whether to choose one of the `copies` backups of the damaged file `problem` tells of.
  virtual bool Offer(QWidget* parent, const OpenProblem& problem, std::size_t copies) = 0;
};

}  // namespace san8
