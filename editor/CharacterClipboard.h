#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CharacterValues.h"
#include "ImportPlan.h"
#include "Language.h"
#include "TableFile.h"

namespace san8 {

// Characters as text on the clipboard: the roster table's columns with its header line, parted
// by tabs, so that they paste into a spreadsheet as cells and into a post or a chat as they are;
// and what the player reads before a paste.
class CharacterClipboard {
 public:
  // More than this is no table of characters.
  static constexpr std::size_t kMaxBytes = TableFile::kMaxBytes;
  // Characters shown after this in a question are counted.
  static constexpr std::size_t kListedChanges = 12;

  // UTF-8, CRLF line ends, no byte-order mark; names and headers in `names`' script.
  static std::string Text(const std::vector<std::pair<std::int32_t, CharacterValues>>& characters,
                          Language names = CurrentLanguage());
  // The question before a paste of `plan` onto `targets` characters: how many rows were pasted
  // when they are not as many, then each character and what changes in it.
  static std::string Question(const ImportPlan& plan, std::size_t targets);
  // Why nothing can be pasted: every problem kept, by line and column.
  static std::string Problems(const ImportPlan& plan);
};

}  // namespace san8
