/*
 * Turns a readable sample character into record values, encoding its names as Big5.
 */
#include "SampleCharacter.h"

#include "Encoding.h"

namespace san8 {

CharacterValues SampleCharacter::Values() const {
  CharacterValues values;
  values.surname = Encoding::Big5(surname);
  values.given_name = Encoding::Big5(givenName);
  values.courtesy_name = Encoding::Big5(courtesyName);
  values.abilities = abilities;
  // Skill 1 goes to index 0; at() throws for numbers out of range.
  for (int skill : skills) values.skills.at(static_cast<std::size_t>(skill - 1)) = true;
  values.tactics = tactics;
  return values;
}

}  // namespace san8
