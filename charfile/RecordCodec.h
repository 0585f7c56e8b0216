#pragma once

#include <optional>
#include <string>

#include "CharacterRecord.h"
#include "CharacterValues.h"

namespace san8 {

// True when the slot holds no character: its first byte is zero.
bool IsEmptyRecord(const CharacterRecord& record);

// The Big5 full-name field at offset 26, up to its zero (never past offset 147).
std::string RecordFullName(const CharacterRecord& record);

// The record's values, or nothing for an empty record. Reads only.
std::optional<CharacterValues> DecodeRecord(const CharacterRecord& record);

// Stores the values into the record in place; every byte it does not own is left alone.
// Names longer than 4 bytes are cut at a Big5 character boundary.
void EncodeRecord(const CharacterValues& values, CharacterRecord& record);

}  // namespace san8
