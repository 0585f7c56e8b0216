#pragma once

#include "CharacterValues.h"

namespace san8 {

// Whether a save would write the same bytes for `a` as for `b`: abilities as the byte they
// are stored as (so 150 and 100 agree), names as far as they fit, tactics within their nibble,
// skills. Tells a changed panel from one edited and set back.
bool SameWhenSaved(const CharacterValues& a, const CharacterValues& b);

}  // namespace san8
