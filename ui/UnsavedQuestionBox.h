#pragma once

#include "UnsavedQuestion.h"

namespace san8 {

// Asks in a modal message box: "“刘备”的修改尚未保存，要保存吗？" with 保存 (the default, taken by
// Enter), 不保存 and 取消; Esc and the box's close button are 取消.
class UnsavedQuestionBox : public UnsavedQuestion {
 public:
  UnsavedAnswer Ask(QWidget* parent, const QString& characterName) override;

  // The question's text for a character.
  static QString Text(const QString& characterName);
  // The box's object name, for finding it while it shows.
  static constexpr const char* kObjectName = "UnsavedQuestion";
};

}  // namespace san8
