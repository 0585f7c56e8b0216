#pragma once

#include <QString>

#include "EditorView.h"

class QWidget;

namespace san8 {

// Where the window asks whether a changed character is to be saved before it is dropped. The
// program shows a small box; tests answer in its place so nothing blocks.
class UnsavedQuestion {
 public:
  virtual ~UnsavedQuestion() = default;
  // Asks over `parent` about the character the list names `characterName`.
  virtual UnsavedAnswer Ask(QWidget* parent, const QString& characterName) = 0;
};

}  // namespace san8
