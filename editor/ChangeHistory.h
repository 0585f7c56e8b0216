#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CharacterRecord.h"

namespace san8 {

// The changes written to the open file in this run, to undo and do again in order. A step holds
// the bytes of each slot it wrote, before and after, so undoing writes exactly those slots back.
class ChangeHistory {
 public:
  struct SlotChange {
    std::int32_t slot;
    CharacterRecord before;
    CharacterRecord after;
  };
  struct Step {
    enum class Kind { Save, Paste, Cell, Batch, Restore, RestoreSome, Bring };
    // What the step did, for the menu: a save of the character of that Big5 name, a paste onto
    // the characters it wrote (named when it is one), a cell of the table (`field`: the
    // ability), a batch change, characters restored from a backup or brought from another file
    // (named when it is one).
    Kind kind = Kind::Save;
    std::string big5Name;
    std::vector<SlotChange> writes;
    int field = -1;
    // A restore: the whole file before and after it.
    std::vector<std::uint8_t> wholeBefore{};
    std::vector<std::uint8_t> wholeAfter{};

    // "保存「关羽」", "粘贴人物（12 个人物）", in the window's script.
    std::string Text() const;
  };

  // A new change: the steps undone before it can no longer be done again.
  void Add(Step step);
  // The step 撤销 undoes next, or nullptr; the one 重做 does again next, or nullptr.
  const Step* NextUndo() const;
  const Step* NextRedo() const;
  // After the step was written back, or written again.
  void Undone();
  void Redone();
  // Another file, or the same file opened anew: its history starts empty.
  void Clear();

 private:
  std::vector<Step> steps_;
  std::size_t done_ = 0;  // the steps before this one are in the file
};

}  // namespace san8
