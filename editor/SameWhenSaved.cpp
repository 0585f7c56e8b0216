#include "SameWhenSaved.h"

#include "CharacterRecord.h"
#include "RecordCodec.h"

namespace san8 {

bool SameWhenSaved(const CharacterValues& a, const CharacterValues& b) {
  // The codec itself decides, so this can never disagree with what a save stores. Every byte
  // it does not own is the same zero in both.
  CharacterRecord first{};
  CharacterRecord second{};
  EncodeRecord(a, first);
  EncodeRecord(b, second);
  return first == second;
}

}  // namespace san8
