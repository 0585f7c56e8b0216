/*
 * Runs the page's list of copies as a loop of question and answer: each turn sends the visible
 * state as JSON, waits for one answer and changes the chosen row or its ticks by it. Choose drives
 * the loop, ShowRow fills the lines and ticks for a row, and State turns them into what the page
 * draws. ShowRow sets the row, lines, ticks and reason flag together, so a tick number from the
 * page is an index into the lines last sent.
 */
#include "PageRestoreDialog.h"

#include <charconv>

#include "FileComparison.h"
#include "FormJson.h"
#include "JsonText.h"
#include "PageCalls.h"
#include "RestoreFormLayout.h"
#include "RestoreTexts.h"
#include "Texts.h"

namespace san8::web {

using form::RestoreFormLayout;

namespace {

// The number after `prefix` in an answer of the page ("row:2"), or -1.
int NumberAfter(const std::string& answer, std::string_view prefix) {
  // Reading stops at the first character that is no digit: "row:2" gives 2, "row:" gives -1. A
  // negative number comes back as it is, so callers take only results from 0 up.
  if (!answer.starts_with(prefix)) return -1;
  int number = -1;
  const char* begin = answer.data() + prefix.size();
  if (std::from_chars(begin, answer.data() + answer.size(), number).ec != std::errc()) return -1;
  return number;
}

}  // namespace

bool PageRestoreDialog::Choosable(int row) const {
  // The range is checked before the index, since row_ is -1 while nothing is chosen and the page's
  // number may lie past the end.
  return row >= 0 && static_cast<std::size_t>(row) < entries_.size() &&
         entries_[static_cast<std::size_t>(row)].refusal.empty();
}

void PageRestoreDialog::ShowRow(int row) {
  row_ = row;
  lines_.clear();
  ticks_.clear();
  reasonOnly_ = false;
  if (!Choosable(row)) return;
  const BackupEntry& entry = entries_[static_cast<std::size_t>(row)];
  for (const CharacterDifference& difference : entry.differences) {
    lines_.push_back(FileComparison::Line(difference));
  }
  ticks_.assign(lines_.size(), true);
  if (lines_.empty()) {
    // Nothing to tick: the reason, without a box.
    reasonOnly_ = true;
    // Added after ticks_ was sized, so ticks_ stays empty beside one line; reasonOnly_ keeps State
    // from indexing into it.
    lines_.emplace_back(Tr(BackupCatalog::FileDamaged(entry) ? TextId::RestoreOnlyWhole
                                                             : TextId::RestoreNoCharacterDiffers));
  }
}

std::string PageRestoreDialog::State(bool first) const {
  JsonText json;
  json.Add("ask", "backups").Add("first", first);
  if (first) {
    std::vector<std::string> rows;
    std::vector<std::string> refused;
    for (const BackupEntry& entry : entries_) {
      rows.push_back(JsonText::Texts(
          {RestoreTexts::Named(entry, purpose_), RestoreTexts::Differs(entry, purpose_)}));
      refused.push_back(entry.refusal.empty() ? "false" : "true");
    }
    json.Add("title", RestoreFormLayout::Title(purpose_))
        .AddJson("controls",
                 FormJson::Controls(RestoreFormLayout::Controls(!entries_.empty(), purpose_)))
        .AddJson("tabOrder", FormJson::Names(RestoreFormLayout::TabOrder(purpose_)))
        .AddJson("rows", JsonText::Array(rows))
        .AddJson("refused", JsonText::Array(refused));
  }
  std::vector<std::string> ticks;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    ticks.push_back(reasonOnly_ ? "null" : ticks_[i] ? "true" : "false");
  }
  const bool chosen = Choosable(row_);
  json.Add("row", row_)
      .AddJson("lines", JsonText::Texts(lines_))
      .AddJson("ticks", JsonText::Array(ticks))
      .Add("takes", chosen && BackupChoice::Takes(entries_[static_cast<std::size_t>(row_)], ticks_))
      .Add("whole", chosen);
  return json.Done();
}

std::optional<BackupChoice> PageRestoreDialog::Choose() {
  // The newest copy that can be restored is chosen at first.
  int first = -1;
  for (std::size_t i = 0; i < entries_.size() && first < 0; ++i) {
    if (Choosable(static_cast<int>(i))) first = static_cast<int>(i);
  }
  // When no copy can be chosen, first is still -1: the lines stay empty, and State sends both
  // takes and whole as false.
  ShowRow(first);
  bool firstCall = true;
  for (;;) {
    const std::string answer = PageCalls::Ask(State(firstCall));
    firstCall = false;
    if (const int row = NumberAfter(answer, "row:"); row >= 0) {
      // A refused copy stays in the list with its reason, but is not chosen.
      if (Choosable(row)) ShowRow(row);
    } else if (const int tick = NumberAfter(answer, "tick:"); tick >= 0) {
      if (!reasonOnly_ && static_cast<std::size_t>(tick) < ticks_.size()) {
        ticks_[static_cast<std::size_t>(tick)] = !ticks_[static_cast<std::size_t>(tick)];
      }
    } else if (answer == "restore" || answer == "whole") {
      const bool whole = answer == "whole";
      // Enter with nothing ticked does nothing.
      if (!Choosable(row_)) continue;
      const BackupEntry& entry = entries_[static_cast<std::size_t>(row_)];
      if (!whole && !BackupChoice::Takes(entry, ticks_)) continue;
      PageCalls::Tell(JsonText().Add("do", "closeDialog").Done());
      return BackupChoice::Of(static_cast<std::size_t>(row_), entry, ticks_, whole);
    } else {
      // Every other answer cancels, and so does "row:" or "tick:" without a usable number.
      PageCalls::Tell(JsonText().Add("do", "closeDialog").Done());
      return std::nullopt;
    }
  }
}

}  // namespace san8::web
