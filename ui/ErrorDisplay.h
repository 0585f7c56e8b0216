#pragma once

#include <QString>

namespace san8 {

// Where the program tells the player something went wrong. The application shows a message
// box; tests put a recorder in its place so nothing blocks.
class ErrorDisplay {
 public:
  virtual ~ErrorDisplay() = default;
  // An error: critical icon, a single OK, modal.
  virtual void ShowError(const QString& title, const QString& text) = 0;
  // Something the player should know that is no error of theirs (a missing code table).
  virtual void ShowNotice(const QString& title, const QString& text) = 0;
};

}  // namespace san8
