#pragma once

#include "TextCollation.h"

namespace san8::win {

// Names in the order of the window's script as Windows' dictionary has it (CompareStringEx):
// "zh-CN" sorts by pinyin, "zh-TW" by stroke count.
class WinCollation : public TextCollation {
 public:
  int Compare(std::string_view a, std::string_view b) const override;
};

}  // namespace san8::win
