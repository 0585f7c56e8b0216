/*
 * Writes the characters of a data file as one CSV text. Table puts down the byte-order mark and
 * the headers, then scans the slots and adds a row from Cells for each record that decodes.
 * Headers and cells both walk RosterColumns::All, which keeps each value under its own header.
 */
#include "RosterExport.h"

#include "CharacterFileAccess.h"
#include "CharacterText.h"
#include "CsvWriter.h"
#include "FormulaGuard.h"
#include "RecordCodec.h"
#include "RosterColumns.h"
#include "Utf8Check.h"

namespace san8 {

std::vector<std::string> RosterExport::Cells(std::int32_t slot, const CharacterValues& values,
                                             Language names) {
  const CharacterText text = CharacterText::Of(values, names);
  std::vector<std::string> cells;
  for (const RosterColumns::Column& column : RosterColumns::All()) {
    switch (column.kind) {
      case RosterColumns::Kind::Slot:
        cells.push_back(std::to_string(slot));
        break;
      case RosterColumns::Kind::Name:
        // Only names are guarded; the import takes the guard off again before it checks the name.
        cells.push_back(FormulaGuard::Guard(text.names[column.index]));
        break;
      case RosterColumns::Kind::Ability:
        cells.push_back(text.abilities[column.index]);
        break;
      case RosterColumns::Kind::Skill:
        // The import accepts a skill only as a single digit, 0 or 1.
        cells.push_back(text.skills[column.index] ? "1" : "0");
        break;
      case RosterColumns::Kind::Tactic:
        cells.push_back(std::to_string(text.tactics[column.index]));
        break;
    }
  }
  return cells;
}

std::string RosterExport::Table(CharacterFile& file, Language names) {
  std::string table(kUtf8ByteOrderMark);
  std::vector<std::string> headers;
  // Headed in the names' form: a table of traditional names, saved by a spreadsheet as Big5,
  // keeps its headers.
  for (const RosterColumns::Column& column : RosterColumns::All()) {
    headers.push_back(column.HeaderIn(names));
  }
  table += CsvWriter::Row(headers);

  CharacterRecord buffer{};
  ScanSlots(file, buffer, [&](std::int32_t slot) {
    // A slot whose record does not decode adds no row, so slot numbers in the table can have gaps.
    if (const std::optional<CharacterValues> values = DecodeRecord(buffer)) {
      table += CsvWriter::Row(Cells(slot, *values, names));
    }
  });
  return table;
}

}  // namespace san8
