#pragma once

#include "TextCollation.h"

namespace san8 {

// Names in the order of the window's script as the system's dictionary has it (QCollator over
// ICU): pinyin for simplified Chinese (zh_CN), stroke count for traditional (zh_TW).
class QtCollation : public TextCollation {
 public:
  int Compare(std::string_view a, std::string_view b) const override;
};

}  // namespace san8
