#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "BatchChange.h"

namespace san8::web {

// 批量修改's dialog in the page: its controls from the dialog's description. The page answers
// with the dialog's state each time 全选 or a button is pressed; 全选 is the editor's rule
// (BatchChange::TickAll), shown back to the page.
class PageBatchDialog {
 public:
  explicit PageBatchDialog(std::size_t characters) : characters_(characters) {}
  // What to change, or nothing when the player cancels. Throws FileError, as
  // BatchChange::FromChoices does, for a value that is no number.
  std::optional<BatchChange> Ask();

 private:
  std::size_t characters_;
};

}  // namespace san8::web
