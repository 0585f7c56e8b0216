#pragma once

#include <memory>

#include "TextCollation.h"

class QCollator;

namespace san8 {

// Names in the order of the window's script as the system's dictionary has it (QCollator over
// ICU): pinyin for simplified Chinese (zh_CN), stroke count for traditional (zh_TW).
class QtCollation : public TextCollation {
 public:
  QtCollation();
  ~QtCollation() override;
  int Compare(std::string_view a, std::string_view b) const override;

 private:
  // Made once per script: making one costs more than a sort's worth of comparisons.
  mutable std::unique_ptr<QCollator> collator_;
  mutable bool traditional_ = false;
};

}  // namespace san8
