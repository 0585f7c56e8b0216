#pragma once

#include <string_view>

namespace san8 {

// How names sort in the window's script, as the system's dictionary orders them: by pinyin for
// simplified Chinese, by stroke count for traditional. Each window asks its toolkit or system.
class TextCollation {
 public:
  virtual ~TextCollation() = default;
  // Less than zero when `a` comes first (UTF-8 texts).
  virtual int Compare(std::string_view a, std::string_view b) const = 0;
};

}  // namespace san8
