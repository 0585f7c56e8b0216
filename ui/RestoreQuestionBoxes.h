#pragma once

#include "RestoreQuestions.h"

namespace san8 {

// Chooses in a TRestore_Form, and confirms in a modal question box with 恢复 and 取消 (the
// default, also Esc and the close button).
class RestoreQuestionBoxes : public RestoreQuestions {
 public:
  std::optional<std::size_t> Choose(QWidget* parent,
                                    const std::vector<BackupEntry>& entries) override;
  bool Confirm(QWidget* parent, const BackupEntry& entry) override;

  // The question box's object name, for finding it while it shows.
  static constexpr const char* kConfirmName = "RestoreConfirm";
};

}  // namespace san8
