#include "EditLimitValidator.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "EditLimit.h"

namespace san8 {

namespace {

// How `after` came from `before`: the first `prefix` and the last `suffix` characters are
// shared, what lies between them in `after` came in.
struct Edit {
  qsizetype prefix = 0;
  qsizetype suffix = 0;
};

Edit Compare(const QString& before, const QString& after) {
  Edit edit;
  const qsizetype shortest = std::min(before.size(), after.size());
  while (edit.prefix < shortest && before[edit.prefix] == after[edit.prefix]) ++edit.prefix;
  while (edit.suffix < shortest - edit.prefix &&
         before[before.size() - 1 - edit.suffix] == after[after.size() - 1 - edit.suffix]) {
    ++edit.suffix;
  }
  return edit;
}

}  // namespace

EditLimitValidator::EditLimitValidator(int limit, Measure measure, QObject* parent)
    : QValidator(parent), limit_(limit), measure_(std::move(measure)) {}

void EditLimitValidator::SetPrevious(const QString& text) { previous_ = text; }

void EditLimitValidator::SetRefusal(Refusal refusal, Notice notice) {
  refusal_ = std::move(refusal);
  notice_ = std::move(notice);
}

bool EditLimitValidator::Fits(const QString& text) const {
  const std::optional<int> length = measure_(text);
  return length && *length <= limit_;
}

QValidator::State EditLimitValidator::validate(QString& input, int& pos) const {
  // Folded as it arrives, so the limit and the save see what the player meant. Each character
  // stays one, so the cursor stays where it is.
  if (fold_) {
    const QString folded = fold_(input);
    if (folded != input) input = folded;
  }
  if (programWriting_ || Fits(input)) return Acceptable;

  const Edit edit = Compare(previous_, input);
  // Taking characters out never brings anything in, so it is always allowed: that is how an
  // over-long text the program put in gets shorter.
  if (edit.prefix + edit.suffix == input.size()) return Acceptable;

  // Keep, in order, what still fits of the characters that came in: the rule every window's
  // boxes share.
  const QString head = input.left(edit.prefix);
  const QString tail = input.right(edit.suffix);
  const QString incoming = input.mid(edit.prefix, input.size() - edit.prefix - edit.suffix);
  const EditLimit rule(
      static_cast<std::size_t>(limit_),
      [this](std::string_view text) -> std::optional<std::size_t> {
        const std::optional<int> length =
            measure_(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        if (!length || *length < 0) return std::nullopt;
        return static_cast<std::size_t>(*length);
      },
      [this](std::string_view character) -> std::optional<std::string> {
        if (!refusal_) return std::nullopt;
        const std::optional<QString> reason =
            refusal_(QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())));
        if (!reason) return std::nullopt;
        return reason->toStdString();
      });
  const EditLimit::Insert taken =
      rule.Take(head.toStdString(), incoming.toStdString(), tail.toStdString());
  const QString kept = QString::fromStdString(taken.kept);
  std::optional<QString> refused;
  if (taken.refusal) refused = QString::fromStdString(*taken.refusal);
  // The player is told why a character did not come in; one that merely did not fit is plain.
  if (refused && notice_) notice_(*refused);
  // Nothing came in: a refused key over a selection must not cost the player the selection.
  if (kept.isEmpty()) return Invalid;
  const QString result = head + kept + tail;
  if (result == previous_) return Invalid;
  const Edit left = Compare(previous_, result);
  const bool onlyRemoves = left.prefix + left.suffix == result.size();
  if (!Fits(result) && !onlyRemoves) return Invalid;
  input = result;
  pos = static_cast<int>(head.size() + kept.size());
  return Acceptable;
}

}  // namespace san8
