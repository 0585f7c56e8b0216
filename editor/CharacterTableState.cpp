/*
 * Carries what the player does in the table window to the table, the editor's state and back. Rows
 * of the view are positions in table_.shown(), so a flow first turns the selection into slots or
 * entries, and a flow that reorders the table chooses the same slots again afterwards. Edits are
 * encoded over a copy of the record's bytes and handed to EditorState as one history step; the
 * change listener then calls Refresh, which reads the characters again. Each action of the player
 * runs inside RunGuarded, so a flow can stop by throwing a FileError with its message.
 */
#include "CharacterTableState.h"

#include <algorithm>
#include <set>

#include "BatchChange.h"
#include "CharacterClipboard.h"
#include "CharacterTableView.h"
#include "CsvWriter.h"
#include "EditorState.h"
#include "EditorView.h"
#include "FileError.h"
#include "FullWidthDigits.h"
#include "Guarded.h"
#include "IntegerText.h"
#include "PlayerQuestions.h"
#include "RecordCodec.h"
#include "RosterColumns.h"
#include "RosterExport.h"
#include "TableFile.h"
#include "Texts.h"
#include "Utf8Check.h"

namespace san8 {

// The listener holds this object's address, so the state must outlive this object, and the
// destructor takes the listener away again.
CharacterTableState::CharacterTableState(EditorState& state, CharacterTableView& view,
                                         EditorView& window, PlayerQuestions& questions)
    : state_(state), view_(view), window_(window), questions_(questions) {
  state_.SetChangeListener([this] { Refresh(); });
}

CharacterTableState::~CharacterTableState() { state_.SetChangeListener(nullptr); }

void CharacterTableState::Open() {
  RunGuarded(questions_, [this] {
    // Asked before ShowTable, which makes the answer true: the window's own texts are set when it
    // was not showing, not when it is merely brought to the front.
    const bool first = !view_.TableShown();
    view_.ShowTable();
    if (first) view_.ShowTableTexts();
    // Refresh does nothing while the window is hidden, so the entries may be out of date by now.
    Refresh();
    // The arrow keys start from the character of the main window.
    if (view_.SelectedTableRows().empty()) ShowChoosing({state_.ShownSlot()});
  });
}

void CharacterTableState::Refresh() {
  if (!view_.TableShown()) return;
  // The slots are read before SetEntries, because the view's row numbers point into the order that
  // SetEntries replaces.
  const std::vector<std::int32_t> chosen = SelectedSlots();
  table_.SetEntries(state_.ListedCharacters());
  ShowChoosing(chosen);
}

// Characters are matched by slot, since their rows may have moved. A slot the filter now hides is
// dropped from the selection and does not come back when the filter is cleared.
void CharacterTableState::ShowChoosing(const std::vector<std::int32_t>& chosen) {
  Show();
  // The same characters stay chosen, wherever they now stand.
  std::vector<int> rows;
  const std::vector<std::size_t>& shown = table_.shown();
  for (std::size_t row = 0; row < shown.size(); ++row) {
    const std::int32_t slot = table_.entries()[shown[row]].slot;
    if (std::find(chosen.begin(), chosen.end(), slot) != chosen.end()) {
      rows.push_back(static_cast<int>(row));
    }
  }
  view_.SelectTableRows(rows);
}

void CharacterTableState::Show() {
  std::vector<std::vector<std::string>> rows;
  int marked = -1;
  const std::int32_t shownSlot = state_.ShownSlot();
  for (std::size_t index : table_.shown()) {
    const CharacterTable::Entry& entry = table_.entries()[index];
    // The row count before the push is the row this entry is about to get. If the filter hides the
    // main window's character, the mark stays -1.
    if (entry.slot == shownSlot) marked = static_cast<int>(rows.size());
    rows.push_back(CharacterTable::Cells(entry));
  }
  view_.SetTable(CharacterTable::Headers(), rows);
  view_.SetSortMark(table_.sortColumn(), table_.ascending());
  view_.SetCountText(table_.CountText());
  view_.SetMarkedRow(marked);
}

void CharacterTableState::LanguageChanged() {
  if (!view_.TableShown()) return;
  view_.ShowTableTexts();
  // Names sort anew in the other script's dictionary.
  if (table_.sortColumn() >= 0) {
    // The column and direction stay as they were; the table only needs the collation of the new
    // script. Refresh below then makes the cells anew and sorts once more.
    table_.SortBy(table_.sortColumn(), table_.ascending(), view_.Collation());
  }
  Refresh();
}

void CharacterTableState::HeaderClicked(int column) {
  RunGuarded(questions_, [&] {
    const std::vector<std::int32_t> chosen = SelectedSlots();
    // A click on the column already sorted upwards turns it downwards; any other click sorts
    // upwards. Three clicks on one new heading give ascending, descending, ascending.
    const bool ascending = !(column == table_.sortColumn() && table_.ascending());
    table_.SortBy(column, ascending, view_.Collation());
    ShowChoosing(chosen);
  });
}

void CharacterTableState::FilterChanged(const std::string& text, int skill) {
  RunGuarded(questions_, [&] {
    const std::vector<std::int32_t> chosen = SelectedSlots();
    table_.SetFilter(text, skill);
    ShowChoosing(chosen);
  });
}

void CharacterTableState::RowActivated(int row) {
  RunGuarded(questions_, [&] {
    const std::vector<std::size_t>& shown = table_.shown();
    // A row that is no longer in the table is ignored.
    if (row < 0 || row >= static_cast<int>(shown.size())) return;
    state_.ShowSlot(table_.entries()[shown[static_cast<std::size_t>(row)]].slot);
  });
}

void CharacterTableState::CellEdited(int row, int column, const std::string& text) {
  RunGuarded(questions_, [&] {
    const int ability = CharacterTable::AbilityOf(column);
    const std::vector<std::size_t>& shown = table_.shown();
    if (ability < 0 || row < 0 || row >= static_cast<int>(shown.size())) return;
    // A copy, not a reference: Refresh replaces the table's entries, and a reference into them
    // would not outlive that.
    const CharacterTable::Entry entry = table_.entries()[shown[static_cast<std::size_t>(row)]];
    // Read as the ability boxes are read.
    std::int32_t value = 0;
    try {
      value = ParseInteger(FullWidthDigits::ToAscii(text));
    } catch (const IntegerTextError&) {
      Refresh();  // the cell shows the value again
      throw FileError(Tr(TextId::BadAbilityCell, {text}));
    }
    CharacterValues values = entry.values;
    values.abilities[static_cast<std::size_t>(ability)] = value;
    // The edit is written over the bytes the character was read from, so what the values do not
    // cover is carried along from the record.
    CharacterRecord after = entry.record;
    EncodeRecord(values, after);
    // Typing the value that is already there makes no history step. The refresh puts the cell's
    // own text back, say 97 where "097" was typed.
    if (after == entry.record) {
      Refresh();
      return;
    }
    ChangeHistory::Step step{ChangeHistory::Step::Kind::Cell,
                             RecordFullName(entry.record),
                             {{entry.slot, entry.record, after}},
                             ability};
    // The table is not updated here: the write comes back through the change listener.
    state_.WriteStep(std::move(step));
  });
}

std::vector<std::int32_t> CharacterTableState::SelectedSlots() {
  std::vector<std::int32_t> slots;
  for (const CharacterTable::Entry* entry : SelectedEntries()) slots.push_back(entry->slot);
  return slots;
}

// The pointers lead into table_'s entries, so they hold until the next SetEntries, and a caller
// must not keep them past a Refresh. They come in the order shown; row numbers outside the table
// are skipped, and a hidden window gives an empty list.
std::vector<const CharacterTable::Entry*> CharacterTableState::SelectedEntries() {
  std::vector<const CharacterTable::Entry*> entries;
  if (!view_.TableShown()) return entries;
  const std::vector<std::size_t>& shown = table_.shown();
  for (int row : view_.SelectedTableRows()) {
    if (row < 0 || row >= static_cast<int>(shown.size())) continue;
    entries.push_back(&table_.entries()[shown[static_cast<std::size_t>(row)]]);
  }
  return entries;
}

void CharacterTableState::CopyRows() {
  RunGuarded(questions_, [&] {
    std::vector<std::pair<std::int32_t, CharacterValues>> characters;
    // The characters go to the clipboard in the order shown, which need not be the order of their
    // slots.
    for (const CharacterTable::Entry* entry : SelectedEntries()) {
      characters.emplace_back(entry->slot, entry->values);
    }
    if (characters.empty()) throw FileError(std::string(Tr(TextId::NothingSelected)));
    window_.SetClipboardText(CharacterClipboard::Text(characters));
  });
}

void CharacterTableState::PasteRows() {
  RunGuarded(questions_, [&] {
    const std::vector<std::int32_t> slots = SelectedSlots();
    if (slots.empty()) throw FileError(std::string(Tr(TextId::NothingSelected)));
    // The slots are passed in the order shown, so the sort in force decides which comes first.
    state_.PasteOnto(window_.ClipboardText(), slots);
  });
}

void CharacterTableState::HistoryClick() {
  RunGuarded(questions_, [&] {
    const std::vector<std::int32_t> slots = SelectedSlots();
    if (slots.empty()) throw FileError(std::string(Tr(TextId::NothingSelected)));
    state_.CharacterHistoryClick(slots.front());
  });
}

void CharacterTableState::BatchClick() {
  RunGuarded(questions_, [&] {
    const std::vector<const CharacterTable::Entry*> entries = SelectedEntries();
    if (entries.empty()) throw FileError(std::string(Tr(TextId::NothingSelected)));
    const std::optional<BatchChange> change = questions_.AskBatch(entries.size());
    // No answer means the question was cancelled, which ends the flow without a notice.
    if (!change) return;
    if (change->Empty()) {
      questions_.ShowNotice(std::string(Tr(TextId::BatchNothing)));
      return;
    }
    ChangeHistory::Step step{ChangeHistory::Step::Kind::Batch, {}, {}};
    for (const CharacterTable::Entry* entry : entries) {
      CharacterRecord after = entry->record;
      EncodeRecord(change->Apply(entry->values), after);
      // Only records whose bytes really change join the step, so the count in the question below
      // can be less than the rows chosen: of five characters, two of which already have the new
      // value, three are written.
      if (after != entry->record) step.writes.push_back({entry->slot, entry->record, after});
    }
    if (step.writes.empty()) {
      questions_.ShowNotice(std::string(Tr(TextId::BatchNoChange)));
      return;
    }
    // Many characters at once: Enter alone does not write them.
    if (!questions_.ConfirmChange(
            Tr(TextId::BatchQuestion, {std::to_string(step.writes.size()), change->Text()}),
            TextId::BatchChangeButton, false)) {
      return;
    }
    // All the writes go in one step, so one undo takes the whole batch back.
    state_.WriteStep(std::move(step));
  });
}

void CharacterTableState::ExportSelectedClick() {
  RunGuarded(questions_, [&] {
    const std::vector<const CharacterTable::Entry*> entries = SelectedEntries();
    if (entries.empty()) throw FileError(std::string(Tr(TextId::NothingSelected)));
    // True asks for a file to write, false, as in the import, for one to read.
    const std::optional<std::filesystem::path> path = questions_.ChooseTableFile(true);
    if (!path) return;
    // As san8roster exports: UTF-8 with its mark, commas, headers in the window's script.
    std::string table(kUtf8ByteOrderMark);
    std::vector<std::string> headers;
    for (const RosterColumns::Column& column : RosterColumns::All()) {
      headers.push_back(column.HeaderIn(CurrentLanguage()));
    }
    table += CsvWriter::Row(headers);
    // The rows go out in the order shown. Their cells must keep the order of the headers made
    // above, as nothing here matches one to the other.
    for (const CharacterTable::Entry* entry : entries) {
      table += CsvWriter::Row(RosterExport::Cells(entry->slot, entry->values, CurrentLanguage()));
    }
    TableFile::Write(*path, table);
    questions_.ShowNotice(
        Tr(TextId::ExportedSelected, {std::to_string(entries.size()), PathText(*path)}));
  });
}

void CharacterTableState::ImportOntoClick() {
  RunGuarded(questions_, [&] {
    const std::vector<std::int32_t> slots = SelectedSlots();
    if (slots.empty()) throw FileError(std::string(Tr(TextId::NothingSelected)));
    const std::optional<std::filesystem::path> path = questions_.ChooseTableFile(false);
    if (!path) return;
    // The file's text takes the same path as the clipboard's in PasteRows, so both are read and
    // written by the same rules.
    state_.PasteOnto(TableFile::Read(*path), slots);
  });
}

}  // namespace san8
