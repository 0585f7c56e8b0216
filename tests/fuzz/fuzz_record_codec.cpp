// Decode then encode any record: every byte the editor does not own survives, and the values
// read back are the ones written.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "CharacterRecord.h"
#include "RecordCodec.h"

namespace {

using san8::CharacterRecord;

// Offsets EncodeRecord may change; everything else must come back untouched.
bool MayChange(std::size_t i) {
  // Bytes 0 to 14 are the three five-byte name fields, and 62 to 65 must repeat 37 to 40, as the
  // checks after encoding require. A wider range here would hide a byte lost by EncodeRecord.
  return i <= 14 || (i >= 26 && i <= 34) || (i >= 37 && i <= 40) || (i >= 62 && i <= 65) ||
         (i >= 117 && i <= 127);
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Tells whether a five-byte name field ends within itself; without a zero there, its text can run
// on into the bytes after it.
bool HasZero(const CharacterRecord& r, std::size_t field) {
  return std::find(r.begin() + field, r.begin() + field + 5, 0) != r.begin() + field + 5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CharacterRecord original{};
  // A short input leaves the rest of the record zero; bytes beyond the record are kept for the
  // edits below.
  std::memcpy(original.data(), data, std::min(size, original.size()));
  std::optional<san8::CharacterValues> values = san8::DecodeRecord(original);
  Check(values.has_value() == !san8::IsEmptyRecord(original));
  if (!values) return 0;

  // Extra input bytes pick edits, so values that never come from a decode are tried too.
  san8::CharacterValues edited = *values;
  if (size > original.size()) {
    const std::uint8_t* extra = data + original.size();
    std::size_t n = size - original.size();
    // An ability is edited only when all four of its bytes are there. Any bit pattern is allowed,
    // so negative and huge values reach the encoder.
    for (std::size_t i = 0; i < edited.abilities.size() && i * 4 + 3 < n; ++i) {
      std::uint32_t v = 0;
      std::memcpy(&v, extra + i * 4, 4);
      edited.abilities[i] = static_cast<std::int32_t>(v);
    }
    for (std::size_t k = 0; k < edited.tactics.size() && 16 + k < n; ++k) {
      edited.tactics[k] = static_cast<int>(extra[16 + k] % 8) - 1;  // -1..6
    }
  }

  CharacterRecord record = original;
  san8::EncodeRecord(edited, record);
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (!MayChange(i)) Check(record[i] == original[i]);
  }
  for (std::size_t i = 0; i < 4; ++i) Check(record[37 + i] == record[62 + i]);
  Check((record[117] & 0x03) == 0 && (record[127] & 0xF0) == 0);
  Check(std::count(record.begin() + 26, record.begin() + 35, 0) >= 1);
  // Encoding must close each name inside its own field, even where the original ran on.
  for (std::size_t field : {0u, 5u, 10u}) Check(HasZero(record, field));

  std::optional<san8::CharacterValues> again = san8::DecodeRecord(record);
  // The edits leave the names alone, so this case comes from the input. A record stored without a
  // surname must read as no character.
  if (edited.surname.empty() || edited.surname[0] == '\0') {
    Check(!again.has_value());
    return 0;
  }
  Check(again.has_value());
  Check(again->skills == edited.skills);
  for (std::size_t k = 0; k < edited.tactics.size(); ++k) {
    // The -1 made by the edits is stored as 0; 0 to 6 come back unchanged.
    Check(again->tactics[k] == std::max(edited.tactics[k], 0));
  }
  for (std::size_t i = 0; i < edited.abilities.size(); ++i) {
    // Only the upper end is capped; below that the low byte is kept and read as signed. So 300
    // gives 100, -7 gives -7, and -200 gives 56, since its low byte is 0x38.
    std::int32_t capped = std::min(edited.abilities[i], 100);
    Check(again->abilities[i] == static_cast<std::int8_t>(capped & 0xFF));
  }
  // Names are compared only if each one ended inside its field at the start; a longer one is cut
  // by encoding and would rightly differ.
  if (HasZero(original, 0) && HasZero(original, 5) && HasZero(original, 10)) {
    Check(again->surname == values->surname && again->given_name == values->given_name &&
          again->courtesy_name == values->courtesy_name);
    Check(san8::RecordFullName(record) == values->surname + values->given_name);
  }
  return 0;
}
