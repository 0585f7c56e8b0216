/*
 * Compares two data files given as raw bytes, slot by slot, and words the result for a list or a
 * spreadsheet. Between cuts the same slot out of both files with RecordAt, skips equal records and
 * sorts the rest into added, removed or changed. OutsideDiffers covers the bytes Between passes
 * over, so the two together tell whether the files are alike. Table runs Between itself and
 * decodes the changed records again for their cells, while Line and What need only a finished
 * CharacterDifference. Nothing is kept between calls.
 */
#include "FileComparison.h"

#include <algorithm>

#include "ChangeText.h"
#include "CharacterFileAccess.h"
#include "CsvWriter.h"
#include "NameText.h"
#include "RecordCodec.h"
#include "RosterColumns.h"
#include "RosterExport.h"
#include "Texts.h"

namespace san8 {

using Bytes = std::vector<std::uint8_t>;

CharacterRecord FileComparison::RecordAt(const Bytes& bytes, std::int32_t slot) {
  CharacterRecord record{};
  const auto start = static_cast<std::size_t>(layout::SlotOffset(slot));
  // A record cut off by the end of the file counts as not there: one missing byte leaves the
  // result all zeros rather than half filled.
  if (start + record.size() <= bytes.size()) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), record.size(), record.begin());
  }
  return record;
}

std::string FileComparison::NameOf(const CharacterRecord& record, std::int32_t slot,
                                   Language names) {
  const std::string name = NameText::Show(RecordFullName(record), names);
  return name.empty() ? Tr(TextId::SlotCharacter, {std::to_string(slot)}) : name;
}

std::vector<CharacterDifference> FileComparison::Between(const Bytes& from, const Bytes& to,
                                                         Language names) {
  std::vector<CharacterDifference> differences;
  for (std::int32_t slot = 0; slot < layout::kSlotCount; ++slot) {
    const CharacterRecord was = RecordAt(from, slot);
    const CharacterRecord now = RecordAt(to, slot);
    if (was == now) continue;
    CharacterDifference difference;
    difference.slot = slot;
    const bool inFrom = !IsEmptyRecord(was);
    const bool inTo = !IsEmptyRecord(now);
    // No character in either: what an empty slot leaves is no character's (OutsideDiffers).
    if (!inFrom && !inTo) continue;
    // A character in both files goes by its old name, so a renamed one is listed under the name it
    // had in `from`.
    difference.name = NameOf(inFrom ? was : now, slot, names);
    if (inFrom && inTo) {
      // Both records are known to hold a character here, which the dereferenced decodes rely on.
      difference.fields = ChangeText::Between(*DecodeRecord(was), *DecodeRecord(now), names);
      // The other's values stored over this record: what is left different is the game's.
      CharacterRecord shown = was;
      EncodeRecord(*DecodeRecord(now), shown);
      // If only an ability went from 97 to 100, `shown` now equals `now` and this is false. It can
      // also be true with `fields` empty, when only bytes outside the decoded values changed.
      difference.otherData = shown != now;
    } else {
      difference.kind =
          inTo ? CharacterDifference::Kind::Added : CharacterDifference::Kind::Removed;
    }
    differences.push_back(std::move(difference));
  }
  return differences;
}

bool FileComparison::OutsideDiffers(const Bytes& from, const Bytes& to) {
  const auto header = static_cast<std::size_t>(layout::kHeaderSize);
  const auto slotsEnd = static_cast<std::size_t>(layout::kSlotAreaEnd);
  if (from.size() != to.size()) return true;
  // Too short for the offsets used below, so the files are compared whole; here a changed
  // character counts as a difference too.
  if (from.size() < slotsEnd) return from != to;
  for (std::int32_t slot = 0; slot < layout::kSlotCount; ++slot) {
    const CharacterRecord was = RecordAt(from, slot);
    // Between drops a slot that is empty on both sides, so leftover bytes that differ there are
    // reported only here.
    if (IsEmptyRecord(was) && IsEmptyRecord(RecordAt(to, slot)) && was != RecordAt(to, slot)) {
      return true;
    }
  }
  // The equal sizes checked above let both comparisons run without an end for `to`.
  return !std::equal(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(header),
                     to.begin()) ||
         !std::equal(from.begin() + static_cast<std::ptrdiff_t>(slotsEnd), from.end(),
                     to.begin() + static_cast<std::ptrdiff_t>(slotsEnd));
}

bool FileComparison::ShownDiffer(const std::vector<CharacterDifference>& differences) {
  return std::any_of(differences.begin(), differences.end(), [](const CharacterDifference& d) {
    // A changed record with no field text differs only in its other data, which does not count as
    // shown.
    return d.kind != CharacterDifference::Kind::Changed || !d.fields.empty();
  });
}

std::string FileComparison::Table(const Bytes& from, const Bytes& to, Language names) {
  // The whole table in one script, as the roster's export writes it.
  const auto said = [names](TextId id) {
    return std::string(TextIn(id, names == Language::Traditional));
  };
  // The UTF-8 byte-order mark, by which spreadsheet programs recognise the encoding.
  std::string table = "\xEF\xBB\xBF";
  const auto row = [&table](const std::vector<std::string>& cells) {
    table += CsvWriter::Row(cells);
  };
  row({std::string(RosterColumns::kSlotHeader), said(TextId::DiffNameColumn),
       said(TextId::DiffFieldColumn), said(TextId::DiffWasColumn), said(TextId::DiffNowColumn)});
  for (const CharacterDifference& difference : Between(from, to, names)) {
    const std::string slot = std::to_string(difference.slot);
    const std::string character = said(TextId::DiffCharacterField);
    switch (difference.kind) {
      case CharacterDifference::Kind::Added:
        row({slot, difference.name, character, "", said(TextId::DiffAdded)});
        // Goes on to the next difference, past the cell comparison, which needs a character on
        // both sides.
        continue;
      case CharacterDifference::Kind::Removed:
        row({slot, difference.name, character, said(TextId::DiffRemoved), ""});
        continue;
      case CharacterDifference::Kind::Changed:
        break;
    }
    const std::vector<std::string> was =
        RosterExport::Cells(difference.slot, *DecodeRecord(RecordAt(from, difference.slot)), names);
    const std::vector<std::string> now =
        RosterExport::Cells(difference.slot, *DecodeRecord(RecordAt(to, difference.slot)), names);
    const std::vector<RosterColumns::Column>& columns = RosterColumns::All();
    // Cell 0 is passed over, as each row already starts with the slot. A character with two
    // changed cells gets two rows.
    for (std::size_t c = 1; c < columns.size() && c < was.size(); ++c) {
      if (was[c] != now[c])
        row({slot, difference.name, columns[c].HeaderIn(names), was[c], now[c]});
    }
    if (difference.otherData) {
      // Follows any field rows of the same character; the old cell stays blank because these bytes
      // have no text to show.
      row({slot, difference.name, said(TextId::DiffOtherField), "", said(TextId::DiffOtherData)});
    }
  }
  return table;
}

std::string FileComparison::What(const CharacterDifference& difference) {
  switch (difference.kind) {
    case CharacterDifference::Kind::Added:
      return std::string(Tr(TextId::DiffAdded));
    case CharacterDifference::Kind::Removed:
      return std::string(Tr(TextId::DiffRemoved));
    case CharacterDifference::Kind::Changed:
      break;
  }
  std::string what = difference.fields;
  if (difference.otherData) {
    // The separator goes in only after field text, so a record with other data alone does not
    // start with one.
    what += (what.empty() ? "" : std::string(Tr(TextId::FieldSeparator))) +
            std::string(Tr(TextId::DiffOtherData));
  }
  return what;
}

std::string FileComparison::Line(const CharacterDifference& difference) {
  // One template serves both orders: the name leads for a change, the verdict leads for a
  // character added or removed.
  if (difference.kind == CharacterDifference::Kind::Changed) {
    return Tr(TextId::DiffLine, {difference.name, What(difference)});
  }
  return Tr(TextId::DiffLine, {What(difference), difference.name});
}

}  // namespace san8
