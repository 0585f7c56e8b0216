#include "RecordCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace san8 {
namespace {

struct BitPlace {
  std::size_t byte;
  std::uint8_t mask;
};

// Where the game keeps skill 1..22. The order is the game's own and does not follow the
// window's numbering.
constexpr std::array<BitPlace, record::kSkillCount> kSkillPlaces{{
    {119, 0x80},  // 1 猛将
    {119, 0x40},  // 2 智囊
    {119, 0x20},  // 3 智略
    {119, 0x10},  // 4 人德
    {118, 0x10},  // 5 威风
    {119, 0x02},  // 6 耕作
    {119, 0x01},  // 7 商才
    {118, 0x80},  // 8 筑城
    {118, 0x40},  // 9 警备
    {118, 0x20},  // 10 发明
    {118, 0x08},  // 11 辩才
    {118, 0x04},  // 12 反计
    {118, 0x02},  // 13 挑拨
    {118, 0x01},  // 14 混乱
    {117, 0x80},  // 15 造谣
    {117, 0x40},  // 16 步兵
    {117, 0x20},  // 17 骑兵
    {117, 0x10},  // 18 弩兵
    {117, 0x08},  // 19 水军
    {117, 0x04},  // 20 侦察
    {119, 0x04},  // 21 天文
    {119, 0x08},  // 22 医学
}};

struct NibblePlace {
  std::size_t byte;
  unsigned shift;  // 0 for the low nibble, 4 for the high one
};

// Tactic 2j+1 sits in the low nibble and tactic 2j+2 in the high nibble of byte 120 + j.
// The high nibble of byte 127 belongs to no tactic.
// clang-format off
constexpr std::array<NibblePlace, record::kTacticCount> kTacticNibbles{{
    {120, 0}, {120, 4},  // 突击 乱击
    {121, 0}, {121, 4},  // 搅乱 奇袭
    {122, 0}, {122, 4},  // 枪阵 车悬
    {123, 0}, {123, 4},  // 火箭 齐射
    {124, 0}, {124, 4},  // 乱射 箭岚
    {125, 0}, {125, 4},  // 激流 烈火
    {126, 0}, {126, 4},  // 落石 妖术
    {127, 0},            // 攻城
}};
// clang-format on

// A level is stored as level + 7, so only nibbles 7..13 carry one.
constexpr int kTacticBias = 7;
constexpr int kFirstLevelNibble = kTacticBias;
constexpr int kLastLevelNibble = kTacticBias + record::kTacticLevelMax;

constexpr std::size_t kSkillFirstByte = record::kSkillBits;
constexpr std::size_t kSkillByteCount = 3;
constexpr std::size_t kTacticByteCount = 8;

// Bytes >= 0x81 start a two-byte Big5 character.
constexpr std::uint8_t kBig5LeadMin = 0x81;

// A text field runs up to its first zero; with none in its own bytes it runs on into the
// following fields, but never past the record's last byte.
std::string ReadTextField(const CharacterRecord& record, std::size_t offset) {
  const auto begin = record.begin() + static_cast<std::ptrdiff_t>(offset);
  const auto end = std::find(begin, record.end(), std::uint8_t{0});
  return std::string(begin, end);
}

// The name as the field can hold it: up to its first zero, and at most 4 bytes without
// splitting a two-byte character.
std::string_view FittingName(const std::string& name) {
  std::string_view text(name);
  text = text.substr(0, text.find('\0'));
  if (text.size() <= record::kMaxNameBytes) return text;
  std::size_t kept = 0;
  while (kept < text.size()) {
    const std::size_t width = static_cast<std::uint8_t>(text[kept]) >= kBig5LeadMin ? 2 : 1;
    if (kept + width > record::kMaxNameBytes) break;
    kept += width;
  }
  return text.substr(0, kept);
}

void WriteName(const std::string& name, std::size_t offset, CharacterRecord& record) {
  const std::string_view text = FittingName(name);
  std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
  record[offset + text.size()] = 0;
}

// Names as stored by WriteName hold their zero within their own field.
std::string_view StoredName(const CharacterRecord& record, std::size_t offset) {
  const auto* first = reinterpret_cast<const char*>(record.data() + offset);
  const std::string_view field(first, record::kNameFieldSize);
  return field.substr(0, field.find('\0'));
}

int LevelOfNibble(int nibble) {
  return nibble >= kFirstLevelNibble && nibble <= kLastLevelNibble ? nibble - kTacticBias : 0;
}

}  // namespace

bool IsEmptyRecord(const CharacterRecord& record) { return record[record::kSurname] == 0; }

std::string RecordFullName(const CharacterRecord& record) {
  return ReadTextField(record, record::kFullName);
}

std::optional<CharacterValues> DecodeRecord(const CharacterRecord& record) {
  if (IsEmptyRecord(record)) return std::nullopt;
  CharacterValues values;
  for (std::size_t i = 0; i < record::kAbilityCount; ++i) {
    values.abilities[i] = static_cast<std::int8_t>(record[record::kAbilities + i]);
  }
  values.surname = ReadTextField(record, record::kSurname);
  values.given_name = ReadTextField(record, record::kGivenName);
  values.courtesy_name = ReadTextField(record, record::kCourtesyName);
  for (std::size_t k = 0; k < record::kTacticCount; ++k) {
    const NibblePlace place = kTacticNibbles[k];
    values.tactics[k] = LevelOfNibble((record[place.byte] >> place.shift) & 0x0F);
  }
  for (std::size_t k = 0; k < record::kSkillCount; ++k) {
    values.skills[k] = (record[kSkillPlaces[k].byte] & kSkillPlaces[k].mask) != 0;
  }
  return values;
}

void EncodeRecord(const CharacterValues& values, CharacterRecord& record) {
  // 1. Abilities: capped on the whole number, then cut to a byte; no lower bound.
  for (std::size_t i = 0; i < record::kAbilityCount; ++i) {
    const std::int32_t value = std::min<std::int32_t>(values.abilities[i], record::kMaxAbility);
    const auto stored = static_cast<std::uint8_t>(value);
    record[record::kAbilities + i] = stored;
    record[record::kAbilityCopy + i] = stored;
  }

  // 2. Tactics: whole bytes, so the spare high nibble of byte 127 ends up 0. A level outside
  // -1..6 is kept inside its own nibble.
  std::fill_n(record.begin() + record::kTactics, kTacticByteCount, std::uint8_t{0});
  for (std::size_t k = 0; k < record::kTacticCount; ++k) {
    const NibblePlace place = kTacticNibbles[k];
    const auto nibble = static_cast<unsigned>(values.tactics[k] + kTacticBias) & 0x0Fu;
    record[place.byte] = static_cast<std::uint8_t>(record[place.byte] | (nibble << place.shift));
  }

  // 3. Skills: the three bytes are cleared first, so bits that belong to no skill become 0.
  std::fill_n(record.begin() + kSkillFirstByte, kSkillByteCount, std::uint8_t{0});
  for (std::size_t k = 0; k < record::kSkillCount; ++k) {
    if (values.skills[k]) record[kSkillPlaces[k].byte] |= kSkillPlaces[k].mask;
  }

  // 4. Names, each with its zero; whatever follows the zero in the field stays.
  WriteName(values.surname, record::kSurname, record);
  WriteName(values.given_name, record::kGivenName, record);
  WriteName(values.courtesy_name, record::kCourtesyName, record);

  // 5. The full name from the names as they now stand in the record.
  const std::string_view surname = StoredName(record, record::kSurname);
  const std::string_view given = StoredName(record, record::kGivenName);
  auto out = record.begin() + record::kFullName;
  out = std::copy(surname.begin(), surname.end(), out);
  out = std::copy(given.begin(), given.end(), out);
  *out = 0;
}

}  // namespace san8
