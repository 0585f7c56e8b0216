#pragma once

#include <cstdint>
#include <string>

namespace san8 {

// How one character of a file differs in another: what FileComparison says of a slot.
struct CharacterDifference {
  enum class Kind {
    Changed,  // in both, not the same
    Added,    // only in the other file: "新人物"
    Removed,  // only in this one: "已删除"
  };
  std::int32_t slot = 0;
  Kind kind = Kind::Changed;
  // As the character list shows it (UTF-8): this file's name, the other's when only it has it.
  std::string name;
  // What the editor shows that differs, "武力 97 → 100；技能 +猛将", this file's first; empty
  // when only other bytes do.
  std::string fields;
  // Bytes of the record the editor does not show differ: the game's own data.
  bool otherData = false;
};

}  // namespace san8
