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
  // A warning box with 恢复备份… and 取消 (the default, also Esc and the close button).
  bool Offer(QWidget* parent, const OpenProblem& problem, std::size_t copies) override;

  // The question boxes' object names, for finding them while they show.
  static constexpr const char* kConfirmName = "RestoreConfirm";
  static constexpr const char* kOfferName = "RestoreOffer";
};

}  // namespace san8
