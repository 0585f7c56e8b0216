/*
 * Filters typed or pasted text one character at a time, measuring the whole resulting text against
 * the box's limit.
 */
#include "EditLimit.h"

#include <utility>

#include "NameText.h"

namespace san8 {

EditLimit::EditLimit(std::size_t limit, Measure measure, Refusal refusal)
    : limit_(limit), measure_(std::move(measure)), refusal_(std::move(refusal)) {}

EditLimit EditLimit::NameBox(std::size_t limitBytes) {
  return EditLimit(
      limitBytes, [](std::string_view text) { return NameText::StoredBytes(text); },
      [](std::string_view character) { return NameText::RefusalOf(character); });
}

bool EditLimit::Fits(std::string_view text) const {
  const std::optional<std::size_t> length = measure_(text);
  return length && *length <= limit_;
}

EditLimit::Insert EditLimit::Take(std::string_view head, std::string_view incoming,
                                  std::string_view tail) const {
  Insert insert;
  // A character left out does not end the loop, so a shorter one after it may still fit. With
  // limit 4, one unit a letter, head "ab" and tail "c", incoming "xy" keeps "x" only.
  for (std::string_view next : NameText::Characters(incoming)) {
    std::string candidate(head);
    candidate += insert.kept;
    candidate += next;
    candidate += tail;
    if (Fits(candidate)) {
      insert.kept += next;
    } else if (!insert.refusal && refusal_) {
      insert.refusal = refusal_(next);
    }
  }
  return insert;
}

}  // namespace san8
