/*
 * Lays out characters as a table parted by tabs, and words an import plan for the player: as a
 * question when it can be pasted, or as a list of problems when it cannot. It only builds text;
 * the plan is read and left as it is.
 */
#include "CharacterClipboard.h"

#include <optional>

#include "ChangeText.h"
#include "CharacterRecord.h"
#include "CsvWriter.h"
#include "RecordCodec.h"
#include "RosterColumns.h"
#include "RosterExport.h"
#include "Texts.h"

namespace san8 {

std::string CharacterClipboard::Text(
    const std::vector<std::pair<std::int32_t, CharacterValues>>& characters, Language names) {
  std::vector<std::string> headers;
  // Headers come from RosterColumns and cells from RosterExport, so both must keep the same
  // columns in the same order.
  for (const RosterColumns::Column& column : RosterColumns::All()) {
    headers.push_back(column.HeaderIn(names));
  }
  std::string text = CsvWriter::Row(headers, '\t');
  for (const auto& [slot, values] : characters) {
    text += CsvWriter::Row(RosterExport::Cells(slot, values, names), '\t');
  }
  return text;
}

std::string CharacterClipboard::Question(const ImportPlan& plan, std::size_t targets) {
  std::string text;
  // Five rows on three characters name both numbers, two rows on three name only the rows, and
  // equal numbers add no line.
  if (plan.rows > targets) {
    text += Tr(TextId::PasteMoreRows, {std::to_string(plan.rows), std::to_string(targets)}) + "\n";
  } else if (plan.rows < targets) {
    text += Tr(TextId::PasteFewerRows, {std::to_string(plan.rows)}) + "\n";
  }
  text += Tr(TextId::PasteQuestion, {std::to_string(plan.changes.size())});
  const std::size_t listed = std::min(plan.changes.size(), kListedChanges);
  for (std::size_t i = 0; i < listed; ++i) {
    const ImportChange& change = plan.changes[i];
    // The new values are encoded over the shown record and decoded again, so the line tells what
    // the record will hold, not merely what the row asked for.
    CharacterRecord after = change.shown;
    EncodeRecord(change.values, after);
    const std::optional<CharacterValues> before = DecodeRecord(change.shown);
    const std::optional<CharacterValues> stored = DecodeRecord(after);
    if (!before || !stored) continue;
    text +=
        "\n" + Tr(TextId::PasteChangeLine, {change.name, ChangeText::Between(*before, *stored)});
    for (const std::string& note : change.notes) text += Tr(TextId::ChangeNote, {note});
  }
  // With 15 changes, twelve are looked at above and this line counts the other 3.
  if (plan.changes.size() > listed) {
    text += "\n" + Tr(TextId::MoreChanges, {std::to_string(plan.changes.size() - listed)});
  }
  return text;
}

std::string CharacterClipboard::Problems(const ImportPlan& plan) {
  std::string text = Tr(TextId::PasteProblems, {std::to_string(plan.problemCount)});
  for (const ImportProblem& problem : plan.problems) {
    const std::string line = std::to_string(problem.line);
    // A problem without a column is told by its line alone.
    text += "\n" + (problem.column.empty()
                        ? Tr(TextId::RosterProblemAtLine, {line, problem.reason})
                        : Tr(TextId::RosterProblemAtCell, {line, problem.column, problem.reason}));
  }
  // The plan may count more problems than it keeps: 50 counted with 20 kept ends in 30 more.
  if (plan.problemCount > plan.problems.size()) {
    text +=
        "\n" + Tr(TextId::MoreProblems, {std::to_string(plan.problemCount - plan.problems.size())});
  }
  return text;
}

}  // namespace san8
