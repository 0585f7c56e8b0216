#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CharacterDifference.h"
#include "CharacterRecord.h"
#include "Language.h"

namespace san8 {

// Two data files compared character by character, in the player's words: for restoring a
// backup, bringing characters from another file, a character's history and `san8roster diff`.
class FileComparison {
 public:
  // How each character of `to` differs from the one in the same slot of `from`, in slot order;
  // slots alike, and slots empty in both, are left out. A slot a file is too short to hold is
  // empty there. Names and fields are in
  // `names`' script.
  static std::vector<CharacterDifference> Between(const std::vector<std::uint8_t>& from,
                                                  const std::vector<std::uint8_t>& to,
                                                  Language names = CurrentLanguage());
  // Bytes outside the characters differ: the header, what an empty slot leaves, what follows
  // the slots, the length.
  static bool OutsideDiffers(const std::vector<std::uint8_t>& from,
                             const std::vector<std::uint8_t>& to);

  // The record at `slot` of a file's bytes; zeros where the file does not hold it whole.
  static CharacterRecord RecordAt(const std::vector<std::uint8_t>& bytes, std::int32_t slot);
  // A character as the list names it; "位置 5 的人物" for one without a name.
  static std::string NameOf(const CharacterRecord& record, std::int32_t slot,
                            Language names = CurrentLanguage());

  // Whether any difference is in what the editor shows: a field, a character added or gone.
  static bool ShownDiffer(const std::vector<CharacterDifference>& differences);
  // The differences as a CSV table for a spreadsheet, a field a row: slot, 姓名, 字段 (the
  // roster's column), 旧, 新 in the roster's cells; a character added or gone, and the game's
  // own data of a record, a row each. UTF-8 with a byte-order mark, CRLF; headers in `names`'
  // script.
  static std::string Table(const std::vector<std::uint8_t>& from,
                           const std::vector<std::uint8_t>& to, Language names);

  // "关羽：武力 97 → 100；其他资料不同", "新人物：赵云", "已删除：貂蝉", in the window's script.
  static std::string Line(const CharacterDifference& difference);
  // What differs after the name: "武力 97 → 100；其他资料不同"; for a character in one file only,
  // "新人物" or "已删除".
  static std::string What(const CharacterDifference& difference);
};

}  // namespace san8
