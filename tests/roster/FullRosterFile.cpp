/*
 * Builds a save file in memory, works out beside it what an export must show for each slot, and
 * writes the bytes to disk. The constructor starts from seeded noise, so the same seed gives the
 * same file, then derives names, skills and tactics from the slot number. Each record is encoded
 * first and then overwritten byte by byte with values the encoder is not asked for, so that order
 * must stay. Every such overwrite that changes the export also changes the expected values, which
 * Cells later turns into a row of text.
 */
#include "FullRosterFile.h"

#include <algorithm>
#include <random>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "Encoding.h"
#include "RecordBytes.h"
#include "RecordCodec.h"
#include "SaveFileMaker.h"

namespace san8::test {

namespace {

struct Pair {
  const char* traditional;
  const char* simplified;
};

// Characters of well-known names, with the simplified form the shipped tables give them.
constexpr Pair kPool[] = {
    {"劉", "刘"}, {"備", "备"}, {"關", "关"}, {"羽", "羽"}, {"張", "张"}, {"飛", "飞"},
    {"諸", "诸"}, {"葛", "葛"}, {"亮", "亮"}, {"曹", "曹"}, {"操", "操"}, {"孫", "孙"},
    {"權", "权"}, {"趙", "赵"}, {"雲", "云"}, {"周", "周"}, {"瑜", "瑜"}, {"司", "司"},
    {"馬", "马"}, {"懿", "懿"}, {"呂", "吕"}, {"布", "布"}, {"超", "超"}, {"貂", "貂"},
    {"蟬", "蝉"}, {"玄", "玄"}, {"德", "德"}, {"長", "长"}, {"翼", "翼"}, {"孔", "孔"},
    {"明", "明"}, {"孟", "孟"}, {"謀", "谋"}, {"仲", "仲"}, {"子", "子"}, {"龍", "龙"},
};
constexpr int kPoolSize = static_cast<int>(std::size(kPool));

// Ability bytes as the game may hold them, and what they read as.
constexpr std::uint8_t kAbilityBytes[] = {0x80, 0xC8, 0xFF, 0, 1, 50, 99, 100, 101, 127};

struct Name {
  std::string traditional;
  std::string simplified;
};

// Both spellings grow from the same picks, so they stay in step character by character. Picks wrap
// round the 36 entries, so pick 36 is 劉 again; a pick must not be negative.
Name PoolName(std::initializer_list<int> picks) {
  Name name;
  for (int pick : picks) {
    name.traditional += kPool[pick % kPoolSize].traditional;
    name.simplified += kPool[pick % kPoolSize].simplified;
  }
  return name;
}

// Adds no closing zero and checks no length: the caller supplies the zero and keeps the bytes
// inside the record.
void Put(CharacterRecord& record, std::size_t offset, const std::string& bytes) {
  std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

FullRosterFile::FullRosterFile(const std::filesystem::path& path, unsigned seed) : path_(path) {
  std::mt19937 random(seed);
  bytes_ = SaveFileMaker::Noise(61, random);
  std::uniform_int_distribution<int> byte(0, 255);

  for (int s = 0; s < layout::kSlotCount; ++s) {
    const Name surname = PoolName({s});
    const Name given = s % 3 == 0 ? PoolName({s * 5 + 1, s * 7 + 2}) : PoolName({s * 5 + 1});
    // Slots 0, 11, 22 and so on have no courtesy name, so empty cells are covered too.
    const Name courtesy = s % 11 == 0 ? Name{} : PoolName({s * 3 + 4, s + 9});

    CharacterValues values;
    values.surname = Encoding::Big5(surname.traditional);
    values.given_name = Encoding::Big5(given.traditional);
    values.courtesy_name = Encoding::Big5(courtesy.traditional);
    Expected expected{{surname.simplified, given.simplified, courtesy.simplified}, {}, {}, {}};
    for (std::size_t k = 0; k < values.skills.size(); ++k) {
      // Two skills in any five in a row are set. Slot 0 gives 0, 3, 1, 4, 2 for its first five, so
      // skills 0 and 2 are on.
      values.skills[k] = (s * 7 + static_cast<int>(k) * 3) % 5 < 2;
      expected.skills[k] = values.skills[k];
    }
    for (std::size_t k = 0; k < values.tactics.size(); ++k) {
      values.tactics[k] = (s + static_cast<int>(k)) % 7;
      expected.tactics[k] = values.tactics[k];
    }

    const auto at = static_cast<std::ptrdiff_t>(layout::SlotOffset(s));
    // The record is taken from the noise, so what EncodeRecord leaves alone stays random.
    CharacterRecord record = SlotRecord(bytes_, s);
    EncodeRecord(values, record);

    // What the game may hold and no save of the window writes.
    for (std::size_t i = 0; i < 4; ++i) {
      // The step of 3 gives a slot four different entries: slot 0 takes 0x80, 0, 99 and 127.
      const std::uint8_t stored = kAbilityBytes[(static_cast<std::size_t>(s) + 3 * i) % 10];
      record[record::kAbilities + i] = stored;
      // The copy is random and not in the expected values, so an export that read it would show
      // up.
      record[record::kAbilityCopy + i] = static_cast<std::uint8_t>(byte(random));
      // The byte reads as signed: 0x80 is -128, 0xC8 is -56 and 0xFF is -1.
      expected.abilities[i] = static_cast<std::int8_t>(stored);
    }
    if (s % 13 == 0) {
      // Nibble 15 carries no level: 突击 reads as 0.
      record[record::kTactics] = static_cast<std::uint8_t>(record[record::kTactics] | 0x0F);
      expected.tactics[0] = 0;
    }
    if (s == kRunOnSurnameSlot) {
      // No zero follows the X, so a reader goes on into the given name and stops at the zero put
      // there.
      Put(record, record::kSurname, Encoding::Big5("諸葛") + "X");
      Put(record, record::kGivenName, Encoding::Big5("亮") + std::string(1, '\0'));
      expected.names[0] = "诸葛X亮";
      expected.names[1] = "亮";
    }
    if (s == kBrokenSurnameSlot) {
      // The length 4 keeps the final zero, which a plain C string would lose. A4 40 is 一; the lone
      // A4 reads as U+FFFD.
      Put(record, record::kSurname, std::string("\xA4\x40\xA4\0", 4));
      expected.names[0] = "一\xEF\xBF\xBD";
    }
    std::copy(record.begin(), record.end(), bytes_.begin() + at);
    expected_.push_back(expected);
  }
  BinaryFile::Write(path_, bytes_);
}

std::vector<std::string> FullRosterFile::Cells(int slot) const {
  // A slot outside the file throws std::out_of_range here, from the vector's at().
  const Expected& e = expected(slot);
  std::vector<std::string> cells = {std::to_string(slot)};
  cells.insert(cells.end(), e.names.begin(), e.names.end());
  for (int ability : e.abilities) cells.push_back(std::to_string(ability));
  for (bool skill : e.skills) cells.push_back(skill ? "1" : "0");
  for (int level : e.tactics) cells.push_back(std::to_string(level));
  return cells;
}

}  // namespace san8::test
