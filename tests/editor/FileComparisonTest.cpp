// Two files compared character by character, said as the restore dialog, 比较 and
// `san8roster diff` say it, in both scripts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CodeTables.h"
#include "FileComparison.h"
#include "PlayerFlows.h"
#include "RecordBytes.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Characters 0, 1 and 2 of the flow file sit in slots 3, 7 and 9, so At(7) is where 关羽's record
// starts.
std::size_t At(std::int32_t slot) { return static_cast<std::size_t>(layout::SlotOffset(slot)); }

// The flow file with one character's shown values changed, its other bytes kept.
void Change(Bytes& bytes, std::size_t character, const std::function<void(CharacterValues&)>& how) {
  // The values start from FlowCharacters(), not from what the bytes hold now, so a second Change
  // to the same character would undo the first.
  const FlowCharacter flow = FlowCharacters()[character];
  CharacterValues values = flow.values;
  how(values);
  SaveFileMaker::Put(bytes, flow.slot, values);
}

// The wording follows the current language, so call this while the wanted ScopedLanguage is alive.
std::vector<std::string> Lines(const Bytes& from, const Bytes& to) {
  std::vector<std::string> lines;
  for (const CharacterDifference& difference : FileComparison::Between(from, to)) {
    lines.push_back(FileComparison::Line(difference));
  }
  return lines;
}

class FileComparisonTest : public ::testing::Test {
 protected:
  // The tables stay open for the whole test body; the destructor opens an empty list so that this
  // folder is not left set for later tests in the same program.
  FileComparisonTest() { OpenCodeTables({SAN8_TABLE_DIR}); }
  ~FileComparisonTest() override { OpenCodeTables({}); }
};

TEST_F(FileComparisonTest, SaysPerCharacterWhatDiffersInEitherScript) {
  // Each change is made to the second file only. A row sets outside when bytes that belong to no
  // character differ; a changed byte inside a used record is told in that character's line
  // instead, and outside stays false.
  const struct {
    const char* what;
    std::function<void(Bytes&)> change;
    std::vector<std::string> simplified, traditional;
    bool outside = false;
  } cases[] = {
      {"identical", [](Bytes&) {}, {}, {}},
      {"an ability",
       [](Bytes& b) { Change(b, 1, [](CharacterValues& v) { v.abilities[0] = 100; }); },
       {"关羽：武力 97 → 100"},
       {"關羽：武力 97 → 100"}},
      {"a skill gained and one lost",
       [](Bytes& b) {
         // Both skill changes share one line, the gained one first with + and the lost one after
         // it with －.
         Change(b, 1, [](CharacterValues& v) {
           v.skills[0] = true;
           v.skills[2] = false;
         });
       },
       {"关羽：技能 +猛将 －智略"},
       {"關羽：技能 +猛將 －智略"}},
      {"a tactic's level",
       [](Bytes& b) { Change(b, 0, [](CharacterValues& v) { v.tactics[0] = 3; }); },
       {"刘备：战法 突击 未 → 叁"},
       {"劉備：戰法 突擊 未 → 參"}},
      {"a name, named as this file has it",
       [](Bytes& b) {
         // The line is headed by the name in the first file, 张飞, although the second file now has
         // the surname 刘.
         Change(b, 2, [](CharacterValues& v) { v.surname = FlowCharacters()[0].values.surname; });
       },
       {"张飞：姓 张 → 刘"},
       {"張飛：姓 張 → 劉"}},
      {"a courtesy name cleared",
       [](Bytes& b) { Change(b, 1, [](CharacterValues& v) { v.courtesy_name.clear(); }); },
       {"关羽：字 云 → （空）"},
       {"關羽：字 雲 → （空）"}},
      {"a character only in the other file",
       [](Bytes& b) { SaveFileMaker::Put(b, 20, FlowCharacters()[0].values); },
       {"新人物：刘备"},
       {"新人物：劉備"}},
      {"a character only in this one",
       [](Bytes& b) { b[At(9)] = 0; },
       {"已删除：张飞"},
       {"已刪除：張飛"}},
      {"the game's own bytes of a record",
       [](Bytes& b) { b[At(3) + 50] ^= 0xFF; },
       {"刘备：其他资料不同"},
       {"劉備：其他資料不同"}},
      {"a field and the game's bytes",
       [](Bytes& b) {
         Change(b, 1, [](CharacterValues& v) { v.abilities[3] = 1; });
         b[At(7) + 130] ^= 0x01;
       },
       {"关羽：魅力 79 → 1；其他资料不同"},
       {"關羽：魅力 79 → 1；其他資料不同"}},
      // No character's: the file's other bytes.
      {"what an empty slot leaves", [](Bytes& b) { b[At(30) + 5] ^= 0x10; }, {}, {}, true},
      {"the header only", [](Bytes& b) { b[2] ^= 0x01; }, {}, {}, true},
      {"the length only", [](Bytes& b) { b.push_back(0); }, {}, {}, true},
      {"three at once, in slot order",
       [](Bytes& b) {
         // A zero in a record's first byte empties the slot. The edits are made in slots 9, 3 and
         // 8, yet the lines must come out as 3, 8, 9.
         b[At(9)] = 0;
         Change(b, 0, [](CharacterValues& v) { v.abilities[1] = 1; });
         SaveFileMaker::Put(b, 8, FlowCharacters()[1].values);
       },
       {"刘备：智力 78 → 1", "新人物：关羽", "已删除：张飞"},
       {"劉備：智力 78 → 1", "新人物：關羽", "已刪除：張飛"}},
  };
  const Bytes from = FlowFileBytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each row, so that changes do not pile up.
    Bytes to = from;
    c.change(to);
    {
      const ScopedLanguage simplified(Language::Simplified);
      EXPECT_EQ(Lines(from, to), c.simplified);
    }
    {
      const ScopedLanguage traditional(Language::Traditional);
      EXPECT_EQ(Lines(from, to), c.traditional);
    }
    EXPECT_EQ(FileComparison::OutsideDiffers(from, to), c.outside);
  }
}

TEST_F(FileComparisonTest, TheOtherWayRoundSaysTheOpposite) {
  const ScopedLanguage simplified(Language::Simplified);
  const Bytes from = FlowFileBytes();
  Bytes to = from;
  to[At(9)] = 0;
  Change(to, 1, [](CharacterValues& v) { v.abilities[0] = 100; });
  // With the arguments swapped, the changed file is the starting point: 武力 goes from 100 back to
  // 97, and 张飞, whose slot is empty there, counts as new.
  EXPECT_EQ(Lines(to, from), (std::vector<std::string>{"关羽：武力 100 → 97", "新人物：张飞"}));
  // A file cut short: the slots it does not hold whole are empty.
  const Bytes cut(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(At(7) + 10));
  // The cut leaves slot 3 whole, so 刘备 matches and gets no line. Slot 7 keeps only ten bytes and
  // slot 9 none, so both characters count as new.
  EXPECT_EQ(Lines(cut, from), (std::vector<std::string>{"新人物：关羽", "新人物：张飞"}));
}

}  // namespace
}  // namespace san8::test
