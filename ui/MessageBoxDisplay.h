#pragma once

#include "ErrorDisplay.h"

namespace san8 {

// Shows errors and notices in modal message boxes with a single OK.
class MessageBoxDisplay : public ErrorDisplay {
 public:
  void ShowError(const QString& title, const QString& text) override;
  void ShowNotice(const QString& title, const QString& text) override;
};

}  // namespace san8
