#pragma once

#include <filesystem>

#include "EditorView.h"

class QWidget;

namespace san8 {

// Asks in a modal message box what to do with a read-only file the player named:
// 取消只读并打开, 只读查看 and 取消 (the default; also Esc and the box's close button).
class ReadOnlyQuestionBox {
 public:
  static ReadOnlyAnswer Ask(QWidget* parent, const std::filesystem::path& file);

  // The box's object name, for finding it while it shows.
  static constexpr const char* kObjectName = "ReadOnlyQuestion";
};

}  // namespace san8
