#pragma once

#include <string_view>

#include "TextCollation.h"

namespace san8::web {

// Names in the order of the page's script, as the browser's own dictionary orders them
// (Intl.Collator: pinyin for simplified Chinese, strokes for traditional).
class PageCollation : public TextCollation {
 public:
  int Compare(std::string_view a, std::string_view b) const override;
};

}  // namespace san8::web
