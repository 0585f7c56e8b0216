/*
 * Checks how a 148-byte character record is turned into CharacterValues and back, byte by byte. A
 * test typically fills a record with a known byte, lets EncodeRecord write values over it, and
 * then compares raw bytes, or plants raw bytes and looks at what DecodeRecord returns. The prefill
 * matters because encoding works on top of an existing record: bytes that belong to no value must
 * survive, and owned bits must be cleared as well as set. Early tests take one kind of field at a
 * time, while the last two build a complete expected record from random input. The tests share
 * only constant tables and helper functions, so they can run in any order.
 */
#include "RecordCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace san8 {
namespace {

// The game's layout, written out here from the file format so the codec is checked against
// the format and not against itself.
struct SkillPlace {
  // Offset from the start of the record; the table uses 117 to 119 only.
  std::size_t byte;
  std::uint8_t mask;
};
// Entry k belongs to values.skills[k], which messages call skill k + 1. The order follows no
// formula: the fifth entry sits in byte 118 between entries of byte 119, and the last two return
// to byte 119. Together the masks cover bytes 118 and 119 completely and leave the bits 0x02 and
// 0x01 of byte 117 unused.
const SkillPlace kSkills[22] = {
    {119, 0x80}, {119, 0x40}, {119, 0x20}, {119, 0x10}, {118, 0x10}, {119, 0x02},
    {119, 0x01}, {118, 0x80}, {118, 0x40}, {118, 0x20}, {118, 0x08}, {118, 0x04},
    {118, 0x02}, {118, 0x01}, {117, 0x80}, {117, 0x40}, {117, 0x20}, {117, 0x10},
    {117, 0x08}, {117, 0x04}, {119, 0x04}, {119, 0x08},
};
// Tactic k (0-based) lives in byte 120 + k/2, low nibble for even k, high nibble for odd k.
std::size_t TacticByte(std::size_t k) { return 120 + k / 2; }
// With k = 14 this gives the low nibble of byte 127. There is no sixteenth tactic, so that byte's
// high nibble belongs to nobody and is expected to be written as 0.
unsigned TacticShift(std::size_t k) { return k % 2 == 0 ? 0 : 4; }

// The fill value decides what a test can notice: 0xFF shows bits that were not cleared, while 0xEE
// shows bytes that were touched without need. Any value but 0 also makes the record count as
// occupied, since its first byte is then not 0.
CharacterRecord Filled(std::uint8_t value) {
  CharacterRecord record;
  record.fill(value);
  return record;
}

// The distribution draws int and is narrowed afterwards, because the standard does not allow
// uniform_int_distribution over 8-bit types.
CharacterRecord RandomRecord(std::mt19937& random) {
  CharacterRecord record;
  std::uniform_int_distribution<int> byte(0, 255);
  for (auto& b : record) b = static_cast<std::uint8_t>(byte(random));
  return record;
}

// Appends byte by byte, so a 0 in the list becomes part of the string. Building the text from a C
// string would end it there, and the cases with embedded zeros would test nothing.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (int b : bytes) text.push_back(static_cast<char>(b));
  return text;
}

// Takes the raw bytes and does not stop at a zero, so expectations can include terminators and
// leftovers. The caller must keep offset + length within the 148 bytes.
std::string FieldText(const CharacterRecord& record, std::size_t offset, std::size_t length) {
  return std::string(record.begin() + offset, record.begin() + offset + length);
}

// A valid base for tests that vary one thing. The surname must not be empty, or the encoded record
// would start with 0 and DecodeRecord would return nothing. Skills and tactics are left at their
// defaults.
CharacterValues SomeValues() {
  CharacterValues values;
  values.surname = Bytes({0xB1, 0x69});
  values.given_name = Bytes({0xB6, 0xBA});
  values.courtesy_name = Bytes({0xA6, 0x72});
  values.abilities = {90, 80, 70, 60};
  return values;
}

// ---- emptiness and the full-name field -------------------------------------------------

TEST(RecordCodec, FirstByteAloneDecidesEmptiness) {
  // Two opposite records: one has data everywhere but in byte 0 and is empty, the other has
  // nothing but byte 0 and is occupied.
  CharacterRecord record = Filled(0xFF);
  record[0] = 0;
  EXPECT_TRUE(IsEmptyRecord(record));
  EXPECT_FALSE(DecodeRecord(record).has_value());

  record = Filled(0);
  record[0] = 0x41;
  EXPECT_FALSE(IsEmptyRecord(record));
  EXPECT_TRUE(DecodeRecord(record).has_value());
}

// Names are read up to a zero, not up to their field's width. A surname with its first zero at
// offset 7 is seven bytes long and takes in two bytes of the given name's field. Without any zero
// the full name gets 148 - 26 = 122 bytes, and the read has to stop at the end of the record.
TEST(RecordCodec, TextFieldsRunToTheirFirstZeroButNeverPastTheRecord) {
  struct Case {
    const char* what;
    std::size_t field;
    std::size_t zeroAt;  // 148: no zero anywhere after the field
  };
  const Case cases[] = {
      {"full name ends at once", 26, 26},
      {"full name of two characters", 26, 30},
      {"full name running past offset 34", 26, 40},
      {"full name with no zero up to the last byte", 26, 148},
      {"surname within its field", 0, 4},
      {"surname running into the given name", 0, 7},
      {"courtesy name running into the preserved bytes", 10, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 0xA5 is not 0, so the only terminator is the one planted next, and the record stays occupied
    // for DecodeRecord.
    CharacterRecord record = Filled(0xA5);
    if (c.zeroAt < record.size()) record[c.zeroAt] = 0;
    const std::string expected = FieldText(record, c.field, c.zeroAt - c.field);
    if (c.field == 26) {
      EXPECT_EQ(RecordFullName(record), expected);
    } else {
      const CharacterValues values = DecodeRecord(record).value();
      const std::string& name = c.field == 0   ? values.surname
                                : c.field == 5 ? values.given_name
                                               : values.courtesy_name;
      EXPECT_EQ(name, expected);
    }
  }
}

// ---- tactics ---------------------------------------------------------------------------

TEST(RecordCodec, NibblesOutsideSevenToThirteenDecodeAsLevelZero) {
  struct Case {
    int nibble;
    int level;
  };
  // Level is nibble minus 7 for 7 to 13, so 10 gives 3. The values 6 and 14 lie just outside that
  // range and must give 0, not -1 or 7.
  const Case cases[] = {{0, 0},  {6, 0},  {7, 0},  {8, 1}, {10, 3},
                        {12, 5}, {13, 6}, {14, 0}, {15, 0}};
  for (std::size_t k = 0; k < 15; ++k) {
    for (const Case& c : cases) {
      SCOPED_TRACE("tactic " + std::to_string(k + 1) + ", nibble " + std::to_string(c.nibble));
      // Every other tactic holds level 4 (nibble 11), so a misplaced nibble shows.
      CharacterRecord record = Filled(0xBB);
      record[0] = 0x41;
      const std::size_t byte = TacticByte(k);
      const unsigned shift = TacticShift(k);
      // Replaces one nibble and keeps its neighbour. For k = 1 and nibble 13 the shift is 4: 0xBB
      // becomes 0x0B, then 0xDB.
      record[byte] =
          static_cast<std::uint8_t>((record[byte] & ~(0x0F << shift)) | (c.nibble << shift));
      const CharacterValues values = DecodeRecord(record).value();
      for (std::size_t other = 0; other < 15; ++other) {
        EXPECT_EQ(values.tactics[other], other == k ? c.level : 4) << "tactic " << other + 1;
      }
    }
  }
}

TEST(RecordCodec, TacticExamplesOfTheFileFormat) {
  CharacterRecord record = Filled(0);
  record[0] = 0x41;
  // The low nibble comes first: 0xA is 10, level 3 for the first tactic, and 0x9 is level 2 for
  // the second. In byte 127 only the low nibble counts, so the 3 in 0x3A is ignored when decoding
  // and gone after encoding.
  record[120] = 0x9A;
  record[127] = 0x3A;
  const CharacterValues decoded = DecodeRecord(record).value();
  EXPECT_EQ(decoded.tactics[0], 3);
  EXPECT_EQ(decoded.tactics[1], 2);
  EXPECT_EQ(decoded.tactics[14], 3);

  CharacterRecord encoded = Filled(0x55);
  EncodeRecord(decoded, encoded);
  EXPECT_EQ(encoded[120], 0x9A);
  EXPECT_EQ(encoded[127], 0x0A);

  struct Case {
    int level;
    std::uint8_t pairByte;
    std::uint8_t lastByte;
  };
  // Each level is stored plus 7, twice per byte: level 3 gives nibble 10 and so 0xAA. Level -1, no
  // level chosen, gives nibble 6, which is outside the valid range and therefore reads back as 0.
  const Case cases[] = {{0, 0x77, 0x07}, {6, 0xDD, 0x0D}, {-1, 0x66, 0x06}, {3, 0xAA, 0x0A}};
  for (const Case& c : cases) {
    SCOPED_TRACE("all tactics at level " + std::to_string(c.level));
    CharacterValues values = SomeValues();
    values.tactics.fill(c.level);
    CharacterRecord r = Filled(0xFF);
    EncodeRecord(values, r);
    for (std::size_t b = 120; b <= 126; ++b) EXPECT_EQ(r[b], c.pairByte) << "byte " << b;
    EXPECT_EQ(r[127], c.lastByte);
    // No level chosen is stored, and read back as level 0.
    const CharacterValues back = DecodeRecord(r).value();
    for (int level : back.tactics) EXPECT_EQ(level, std::max(c.level, 0));
  }
}

TEST(RecordCodec, EachTacticIsEncodedIntoItsOwnNibble) {
  for (std::size_t k = 0; k < 15; ++k) {
    for (int level = -1; level <= 6; ++level) {
      SCOPED_TRACE("tactic " + std::to_string(k + 1) + " at level " + std::to_string(level));
      CharacterValues values = SomeValues();
      // Level 2 is the background, so a level written to a wrong nibble spoils a neighbour's
      // expected 9. When level itself is 2, only the plain encoding is checked.
      values.tactics.fill(2);
      values.tactics[k] = level;
      CharacterRecord record = Filled(0xFF);
      EncodeRecord(values, record);
      for (std::size_t other = 0; other < 15; ++other) {
        const int nibble = (record[TacticByte(other)] >> TacticShift(other)) & 0x0F;
        EXPECT_EQ(nibble, (other == k ? level : 2) + 7) << "tactic " << other + 1;
      }
      // The record started as 0xFF, so a 0 here means the encoder cleared the unused nibble
      // itself.
      EXPECT_EQ(record[127] >> 4, 0);
    }
  }
}

// ---- skills ----------------------------------------------------------------------------

TEST(RecordCodec, EachSkillUsesItsOwnBitBothWays) {
  for (std::size_t k = 0; k < 22; ++k) {
    SCOPED_TRACE("skill " + std::to_string(k + 1));
    CharacterValues values = SomeValues();
    values.skills[k] = true;
    CharacterRecord record = Filled(0xFF);
    EncodeRecord(values, record);
    // All three skill bytes start as 0xFF. Exactly one bit may be left, which proves that the
    // encoder clears the bits of skills not held.
    for (std::size_t b = 117; b <= 119; ++b) {
      EXPECT_EQ(record[b], b == kSkills[k].byte ? kSkills[k].mask : 0) << "byte " << b;
    }

    // The other direction starts from zeros with a single bit set, so one shared or swapped bit in
    // the decoder would show as a wrong index.
    CharacterRecord single = Filled(0);
    single[0] = 0x41;
    single[kSkills[k].byte] = kSkills[k].mask;
    const CharacterValues decoded = DecodeRecord(single).value();
    for (std::size_t other = 0; other < 22; ++other) {
      EXPECT_EQ(decoded.skills[other], other == k) << "skill " << other + 1;
    }
  }
}

TEST(RecordCodec, SkillBytesOfTheFileFormat) {
  CharacterValues all = SomeValues();
  all.skills.fill(true);
  CharacterRecord record = Filled(0);
  EncodeRecord(all, record);
  EXPECT_EQ(record[117], 0xFC);
  EXPECT_EQ(record[118], 0xFF);
  EXPECT_EQ(record[119], 0xFF);

  CharacterRecord none = Filled(0xFF);
  EncodeRecord(SomeValues(), none);
  EXPECT_EQ(none[117], 0);
  EXPECT_EQ(none[118], 0);
  EXPECT_EQ(none[119], 0);

  // Byte 117 = 0xFF holds skills 15..20; its two spare bits are dropped on the way back.
  CharacterRecord r = Filled(0);
  r[0] = 0x41;
  r[117] = 0xFF;
  const CharacterValues decoded = DecodeRecord(r).value();
  for (std::size_t k = 0; k < 22; ++k) EXPECT_EQ(decoded.skills[k], k >= 14 && k <= 19) << k + 1;
  EncodeRecord(decoded, r);
  EXPECT_EQ(r[117], 0xFC);
}

// ---- abilities -------------------------------------------------------------------------

TEST(RecordCodec, AbilitiesAreCappedAtHundredThenCutToTheirLowByte) {
  struct Case {
    std::int32_t value;
    std::uint8_t stored;
  };
  // The cap works only upwards; negative values are not limited but lose their upper bytes. So -56
  // is stored as 256 - 56 = 200, and -129 as 127, which reads back as a positive number. INT_MIN
  // has a low byte of 0.
  const Case cases[] = {
      {100, 100}, {101, 100},      {999, 100},   {INT_MAX, 100}, {0, 0},
      {50, 50},   {-1, 255},       {-56, 200},   {-128, 128},    {-129, 127},
      {-256, 0},  {INT_MIN, 0x00}, {-200, 0x38},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    for (const Case& c : cases) {
      SCOPED_TRACE("ability " + std::to_string(i) + " = " + std::to_string(c.value));
      CharacterValues values = SomeValues();
      values.abilities = {1, 2, 3, 4};
      values.abilities[i] = c.value;
      CharacterRecord record = Filled(0xEE);
      EncodeRecord(values, record);
      for (std::size_t j = 0; j < 4; ++j) {
        // The other three abilities hold 1 to 4 by position, so a value written to the wrong place
        // shows. Both places, 37 to 40 and the copy at 62 to 65, must agree.
        const int expected = j == i ? c.stored : static_cast<int>(j + 1);
        EXPECT_EQ(record[37 + j], expected) << "byte " << 37 + j;
        EXPECT_EQ(record[62 + j], expected) << "copy byte " << 62 + j;
      }
    }
  }
}

TEST(RecordCodec, AbilityBytesReadAsSigned) {
  struct Case {
    std::uint8_t stored;
    std::int32_t value;
  };
  // From 128 on the byte stands for itself minus 256, so 200 reads as -56. Values of 101 to 127
  // come back as they are: the cap belongs to encoding, not to decoding.
  const Case cases[] = {{0, 0}, {100, 100}, {127, 127}, {128, -128}, {200, -56}, {255, -1}};
  for (std::size_t i = 0; i < 4; ++i) {
    for (const Case& c : cases) {
      CharacterRecord record = Filled(0x05);
      record[37 + i] = c.stored;
      record[62 + i] = 0x33;  // the copy is never read
      const CharacterValues values = DecodeRecord(record).value();
      for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(values.abilities[j], j == i ? c.value : 5)
            << "ability " << j << " with byte " << int(c.stored) << " at " << 37 + i;
      }
    }
  }
}

// ---- names -----------------------------------------------------------------------------

TEST(RecordCodec, FullNameIsSurnameThenGivenNameThenZero) {
  struct Case {
    const char* what;
    std::string surname;
    std::string given;
  };
  const Case cases[] = {
      {"two-byte surname, four-byte given name", Bytes({0xB1, 0x69}),
       Bytes({0xB8, 0xDB, 0xA8, 0xA5})},
      {"both four bytes fill offsets 26 to 34", Bytes({0xBD, 0xD1, 0xB8, 0xAF}),
       Bytes({0xAB, 0x47, 0xA4, 0xF5})},
      {"empty given name", Bytes({0xB1, 0x69}), ""},
      {"empty surname", "", Bytes({0xB6, 0xBA})},
      {"both empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterValues values = SomeValues();
    values.surname = c.surname;
    values.given_name = c.given;
    const CharacterRecord before = Filled(0xEE);
    CharacterRecord record = before;
    EncodeRecord(values, record);

    const std::string full = c.surname + c.given;
    EXPECT_EQ(FieldText(record, 26, full.size()), full);
    EXPECT_EQ(record[26 + full.size()], 0);
    // Bytes between the new terminator and the abilities at 37 are not padded. With the longest
    // names, 4 + 4 bytes, the zero falls on offset 34 and only 35 and 36 are left to check.
    for (std::size_t b = 27 + full.size(); b <= 36; ++b) EXPECT_EQ(record[b], 0xEE) << b;
    EXPECT_EQ(RecordFullName(record), full);
    // An empty surname puts its terminator in byte 0, the very byte that marks an empty record.
    // The given name is still written, and RecordFullName still finds it, but DecodeRecord returns
    // nothing.
    EXPECT_EQ(IsEmptyRecord(record), c.surname.empty());
    EXPECT_EQ(DecodeRecord(record).has_value(), !c.surname.empty());
  }
}

TEST(RecordCodec, AShortNameOverALongOneKeepsTheBytesBehindItsZero) {
  CharacterValues values = SomeValues();
  values.surname = Bytes({0xBD, 0xD1, 0xB8, 0xAF});
  values.given_name = Bytes({0xA4, 0xF5});
  values.courtesy_name = Bytes({0xA4, 0xB8, 0xA9, 0xFB});
  CharacterRecord record = Filled(0xEE);
  EncodeRecord(values, record);
  const CharacterRecord longNames = record;

  values.surname = Bytes({0xB1, 0x69});
  values.given_name = Bytes({0xB6});
  values.courtesy_name = "";
  EncodeRecord(values, record);

  // Old fields: BD D1 B8 AF 00 | A4 F5 00 EE EE | A4 B8 A9 FB 00.
  EXPECT_EQ(FieldText(record, 0, 5), Bytes({0xB1, 0x69, 0, 0xAF, 0}));
  EXPECT_EQ(FieldText(record, 5, 5), Bytes({0xB6, 0, 0, 0xEE, 0xEE}));
  EXPECT_EQ(FieldText(record, 10, 5), Bytes({0, 0xB8, 0xA9, 0xFB, 0}));
  // The full name is rebuilt; what stood after its new zero stays.
  EXPECT_EQ(FieldText(record, 26, 4), Bytes({0xB1, 0x69, 0xB6, 0}));
  // The old full name had six bytes, so 30 and 31 still hold A4 F5 and 32 holds its zero. They are
  // compared with the earlier record, not with a fixed fill.
  for (std::size_t b = 30; b <= 34; ++b) EXPECT_EQ(record[b], longNames[b]) << b;
}

TEST(RecordCodec, LongNamesAreCutAtACharacterBoundary) {
  struct Case {
    const char* what;
    std::string name;
    std::string stored;
  };
  // A field keeps at most four bytes plus a zero, and a lead byte must not be kept without its
  // second byte. In "a byte then two characters" one single byte and one pair make three; the next
  // pair would end at five, so it is dropped whole and the name is stored in three bytes. The
  // bytes 0x80 count as singles, so four of them fit.
  const Case cases[] = {
      {"five single bytes", "ABCDE", "ABCD"},
      {"three characters", Bytes({0xA4, 0x40, 0xA4, 0x41, 0xA4, 0x42}),
       Bytes({0xA4, 0x40, 0xA4, 0x41})},
      {"a byte then two characters", Bytes({'A', 0xA4, 0x40, 0xA4, 0x41}),
       Bytes({'A', 0xA4, 0x40})},
      {"character, byte, character", Bytes({0xA4, 0x40, 'A', 0xA4, 0x41}),
       Bytes({0xA4, 0x40, 'A'})},
      {"three bytes then a character", Bytes({'A', 'B', 'C', 0x81, 0x40}), "ABC"},
      {"0x80 is no lead byte", Bytes({0x80, 0x80, 0x80, 0x80, 0x80}),
       Bytes({0x80, 0x80, 0x80, 0x80})},
      {"four bytes are kept as they are", Bytes({'A', 'B', 0x81, 0x40}),
       Bytes({'A', 'B', 0x81, 0x40})},
      {"a name ends at its first zero", Bytes({'A', 0, 'B', 'C'}), "A"},
      {"a zero beyond the fifth byte", Bytes({0xA4, 0x40, 0xA4, 0x41, 0xA4, 0}),
       Bytes({0xA4, 0x40, 0xA4, 0x41})},
  };
  const std::size_t fields[] = {0, 5, 10};
  for (std::size_t f = 0; f < 3; ++f) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in field " + std::to_string(fields[f]));
      CharacterValues values = SomeValues();
      std::string* names[] = {&values.surname, &values.given_name, &values.courtesy_name};
      *names[f] = c.name;
      const CharacterRecord before = Filled(0xEE);
      CharacterRecord record = before;
      EncodeRecord(values, record);

      const std::size_t at = fields[f];
      EXPECT_EQ(FieldText(record, at, c.stored.size()), c.stored);
      EXPECT_EQ(record[at + c.stored.size()], 0);
      for (std::size_t b = at + c.stored.size() + 1; b < at + 5; ++b) EXPECT_EQ(record[b], 0xEE);
      // Nothing past the field itself: the next field and the preserved bytes keep their own.
      if (f < 2) {
        // The cast is needed where char is signed: a name byte such as 0xB6 would otherwise be
        // negative and never equal the stored unsigned byte.
        EXPECT_EQ(record[at + 5], static_cast<std::uint8_t>((*names[f + 1])[0]));
      } else {
        EXPECT_EQ(record[15], 0xEE);
      }
      // Two names of at most four bytes put the full name's zero at offset 34 at the latest, so 35
      // must stay untouched whatever the names were.
      EXPECT_EQ(record[35], 0xEE);
      // Every case stores at least one byte, so the record is occupied even when the surname is
      // the field being tested.
      const CharacterValues back = DecodeRecord(record).value();
      const std::string* backNames[] = {&back.surname, &back.given_name, &back.courtesy_name};
      EXPECT_EQ(*backNames[f], c.stored);
    }
  }
}

// ---- the whole record ------------------------------------------------------------------

CharacterValues RandomValues(std::mt19937& random) {
  // Names stay within four bytes and contain no zero, so nothing is cut. ExpectedAfterEncode
  // relies on this: it copies names whole and knows no rule for cutting, and a longer name would
  // spill into the next field.
  std::uniform_int_distribution<int> nameLength(0, 4);
  std::uniform_int_distribution<int> nameByte(1, 255);
  std::uniform_int_distribution<int> pick(0, 3);
  std::uniform_int_distribution<std::int32_t> wide(INT_MIN, INT_MAX);
  std::uniform_int_distribution<std::int32_t> near(-300, 300);
  std::uniform_int_distribution<int> level(-1, 6);
  std::bernoulli_distribution coin;

  auto name = [&] {
    std::string text(static_cast<std::size_t>(nameLength(random)), ' ');
    for (char& ch : text) ch = static_cast<char>(nameByte(random));
    return text;
  };
  CharacterValues values;
  values.surname = name();
  values.given_name = name();
  values.courtesy_name = name();
  // One draw in four covers the full 32-bit range; the rest stay within 300 of zero, because the
  // full range would hardly ever hit the interesting edges at 100 and -128.
  for (auto& a : values.abilities) a = pick(random) == 0 ? wide(random) : near(random);
  for (auto&& s : values.skills) s = coin(random);
  for (auto& t : values.tactics) t = level(random);
  return values;
}

// What every one of the 148 bytes must hold after encoding `values` over `before`.
CharacterRecord ExpectedAfterEncode(const CharacterValues& values, const CharacterRecord& before) {
  CharacterRecord expected = before;  // preserved unless a rule below says otherwise
  const std::string* names[] = {&values.surname, &values.given_name, &values.courtesy_name};
  for (std::size_t f = 0; f < 3; ++f) {
    std::copy(names[f]->begin(), names[f]->end(), expected.begin() + 5 * f);
    expected[5 * f + names[f]->size()] = 0;
  }
  const std::string full = values.surname + values.given_name;
  std::copy(full.begin(), full.end(), expected.begin() + 26);
  expected[26 + full.size()] = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::int64_t v = std::min<std::int64_t>(values.abilities[i], 100);
    // The remainder of a negative number is negative in C++, so 256 is added before the second
    // remainder. For -300 this goes -44, then 212. The low byte is found by arithmetic here, not
    // by a plain cast.
    expected[37 + i] = expected[62 + i] = static_cast<std::uint8_t>(((v % 256) + 256) % 256);
  }
  expected[117] = expected[118] = expected[119] = 0;
  for (std::size_t k = 0; k < 22; ++k) {
    if (values.skills[k]) expected[kSkills[k].byte] |= kSkills[k].mask;
  }
  for (std::size_t b = 120; b <= 127; ++b) expected[b] = 0;
  for (std::size_t k = 0; k < 15; ++k) {
    // Level -1 becomes 6, so the shifted number is never negative. The bytes were set to 0 just
    // before, which lets the two nibbles of a pair be combined with an or.
    expected[TacticByte(k)] |= static_cast<std::uint8_t>((values.tactics[k] + 7) << TacticShift(k));
  }
  return expected;
}

TEST(RecordCodec, EncodeOverRandomBytesChangesOnlyWhatItOwns) {
  // A fixed seed repeats the same sequence of records on each run, so the round named in a failure
  // can be found again.
  std::mt19937 random(20240611);
  for (int round = 0; round < 500; ++round) {
    const CharacterRecord before = RandomRecord(random);
    const CharacterValues values = RandomValues(random);
    CharacterRecord record = before;
    EncodeRecord(values, record);

    const CharacterRecord expected = ExpectedAfterEncode(values, before);
    for (std::size_t b = 0; b < record.size(); ++b) {
      // The casts make a failure print numbers instead of characters. The assertion ends the test
      // at the first wrong byte, since later rounds would only add noise.
      ASSERT_EQ(int(record[b]), int(expected[b])) << "round " << round << ", byte " << b;
    }
    // And what was written reads back, abilities as their stored signed byte.
    if (!values.surname.empty()) {
      // Only reached with a surname, because for an empty one DecodeRecord returns nothing and
      // value() would throw.
      const CharacterValues back = DecodeRecord(record).value();
      EXPECT_EQ(back.surname, values.surname);
      EXPECT_EQ(back.given_name, values.given_name);
      EXPECT_EQ(back.courtesy_name, values.courtesy_name);
      EXPECT_EQ(back.skills, values.skills);
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back.abilities[i], static_cast<std::int8_t>(record[37 + i]));
        // Only this range survives a round trip: 200 comes back as 100 because of the cap, and
        // -129 as 127 because of the cut to one byte.
        if (values.abilities[i] >= -128 && values.abilities[i] <= 100) {
          EXPECT_EQ(back.abilities[i], values.abilities[i]);
        }
      }
      for (std::size_t k = 0; k < 15; ++k)
        EXPECT_EQ(back.tactics[k], std::max(values.tactics[k], 0));
    }
  }
}

TEST(RecordCodec, DecodeThenEncodeKeepsTheRecordButForItsNormalisedBytes) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> zeroAt(1, 4);
  for (int round = 0; round < 300; ++round) {
    CharacterRecord record = RandomRecord(random);
    // Sets the lowest bit so that byte 0 cannot be 0 and the record always decodes.
    record[0] |= 0x01;
    // A zero 1 to 4 bytes into each field keeps the names within four bytes, so encoding neither
    // cuts them nor moves their terminators. An earlier random zero just makes the name shorter.
    for (std::size_t f : {0, 5, 10}) record[f + static_cast<std::size_t>(zeroAt(random))] = 0;
    const CharacterRecord before = record;
    EncodeRecord(DecodeRecord(record).value(), record);

    CharacterRecord expected = before;
    for (std::size_t i = 0; i < 4; ++i) {
      // Bytes 101 to 127 decode as numbers above the cap and are written back as 100. From 128 on
      // they decode as negative numbers and return to the same byte. The copy at 62 then follows
      // the result, whatever it held before.
      if (before[37 + i] > 100 && before[37 + i] < 128) expected[37 + i] = 100;
      expected[62 + i] = expected[37 + i];
    }
    for (std::size_t k = 0; k < 15; ++k) {
      const int nibble = (before[TacticByte(k)] >> TacticShift(k)) & 0x0F;
      if (nibble < 7 || nibble > 13) {
        // An invalid nibble decodes as level 0, and level 0 is written as 7. A byte 0xE9 thus
        // becomes 0x79: the high nibble changes and the valid low one stays.
        expected[TacticByte(k)] = static_cast<std::uint8_t>(
            (expected[TacticByte(k)] & ~(0x0F << TacticShift(k))) | (7 << TacticShift(k)));
      }
    }
    expected[127] &= 0x0F;
    // The two bits that belong to no skill are lost. The other bits of 117 to 119 each have a
    // skill and come back unchanged.
    expected[117] &= 0xFC;
    std::string full;
    for (std::size_t f : {0, 5}) {
      // Ends without a bounds check because each of these fields was given a zero above. The old
      // full name plays no part: the field at 26 is rebuilt from surname and given name.
      for (std::size_t b = f; before[b] != 0; ++b) full.push_back(static_cast<char>(before[b]));
    }
    std::copy(full.begin(), full.end(), expected.begin() + 26);
    expected[26 + full.size()] = 0;

    for (std::size_t b = 0; b < record.size(); ++b) {
      ASSERT_EQ(int(record[b]), int(expected[b])) << "round " << round << ", byte " << b;
    }
  }
}

}  // namespace
}  // namespace san8
