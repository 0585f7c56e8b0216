#pragma once

#include <string>

#include "Texts.h"

namespace san8 {

// The question every window asks before a changed character is dropped (UTF-8), and its answers.
inline std::string UnsavedQuestionText(const std::string& characterName) {
  return Tr(TextId::UnsavedQuestion, {characterName});
}
// Its answers are the texts UnsavedSave, UnsavedDontSave and Cancel.

}  // namespace san8
