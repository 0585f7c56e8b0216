/*
 * Looks up texts by id and fills in their placeholders. The table and TextId both expand from
 * All.def, so an id's number is its row, and Tr picks the column from the current language at each
 * call.
 */
#include "Texts.h"

#include <array>

#include "Language.h"

namespace san8 {

namespace {

constexpr TextEntry kTexts[] = {
#define SAN8_TEXT(name, simplified, traditional) {#name, simplified, traditional},
#include "table/All.def"
#undef SAN8_TEXT
};

}  // namespace

std::span<const TextEntry> AllTexts() { return kTexts; }

std::string_view TextIn(TextId id, bool traditional) {
  const TextEntry& entry = kTexts[static_cast<std::size_t>(id)];
  return traditional ? entry.traditional : entry.simplified;
}

std::string_view Tr(TextId id) { return TextIn(id, CurrentLanguage() == Language::Traditional); }

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size() + 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // For "{2}" the index is 1, and i += 2 plus the loop's own step passes all three bytes. Values
    // go straight to the output, so a "{1}" inside a value is not filled again.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
        text[i + 2] == '}') {
      const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < values.size()) {
        out += values.begin()[index];
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string Tr(TextId id, std::initializer_list<std::string_view> values) {
  return Fill(Tr(id), values);
}

}  // namespace san8
