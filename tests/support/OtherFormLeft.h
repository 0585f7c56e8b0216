#pragma once

#include <string>
#include <string_view>

#include "Language.h"
#include "Texts.h"

namespace san8::test {

// The first text of the table, in the form `language` does not use, that `shown` holds, or
// nothing: a window in `language` shows none of them. Only texts whose two forms differ and
// the part of a text before its first placeholder is looked for.
inline std::string OtherFormLeftIn(std::string_view shown, Language language) {
  const bool traditional = language == Language::Traditional;
  for (const TextEntry& entry : AllTexts()) {
    if (entry.simplified == entry.traditional) continue;
    std::string_view other = traditional ? entry.simplified : entry.traditional;
    std::string_view same = traditional ? entry.traditional : entry.simplified;
    other = other.substr(0, other.find('{'));
    same = same.substr(0, same.find('{'));
    if (other.empty() || other == same) continue;
    // A single character is looked for as a whole text: it is part of many.
    const bool found =
        other.size() < 4 ? shown == other : shown.find(other) != std::string_view::npos;
    if (found) return std::string(other);
  }
  return {};
}

}  // namespace san8::test
