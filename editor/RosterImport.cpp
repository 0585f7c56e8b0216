#include "RosterImport.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "Big5Text.h"
#include "CharacterFileAccess.h"
#include "CharacterText.h"
#include "CodeTables.h"
#include "CsvReader.h"
#include "FormulaGuard.h"
#include "FullWidthDigits.h"
#include "GbkText.h"
#include "IntegerText.h"
#include "NameText.h"
#include "RecordCodec.h"
#include "RosterColumns.h"
#include "Texts.h"
#include "Utf8Check.h"
#include "VisibleText.h"

namespace san8 {

namespace {

using Column = RosterColumns::Column;
using Kind = RosterColumns::Kind;

// An ability cell holds what a signed byte of the record can: the values the game itself can
// have. The window's box takes more, but cuts it to a byte the player did not ask for.
constexpr int kLowestAbility = std::numeric_limits<std::int8_t>::min();
constexpr int kHighestAbility = std::numeric_limits<std::int8_t>::max();

// A cell as an error quotes it: cut when long, with what cannot be seen shown by its code.
std::string Quoted(std::string_view text) {
  return Tr(TextId::ImportQuoted, {VisibleText::Of(text)});
}

std::string Count(std::size_t n) { return std::to_string(n); }

// The encoding a table that is no UTF-8 is read in: what Excel saves as "CSV" on a Windows of
// the names' language.
struct TableEncoding {
  const char* name;
  TextId note;  // for the player, when the table was read so
  std::size_t (*validPrefix)(std::string_view);
  std::string (*toUtf8)(std::string_view);
};

constexpr TableEncoding kGbkTable = {"GBK", TextId::ImportReadAsGbk, &GbkText::ValidPrefix,
                                     &GbkText::ToUtf8};
constexpr TableEncoding kBig5Table = {"Big5", TextId::ImportReadAsBig5, &Big5Text::ValidPrefix,
                                      &Big5Text::ToUtf8};

const std::string& NameOf(const CharacterValues& values, std::size_t i) {
  return i == 0 ? values.surname : i == 1 ? values.given_name : values.courtesy_name;
}

std::string FaultReason(CsvRow::Fault fault) {
  switch (fault) {
    case CsvRow::Fault::OpenQuote:
      return std::string(Tr(TextId::ImportOpenQuote));
    case CsvRow::Fault::TextAfterQuote:
      return std::string(Tr(TextId::ImportTextAfterQuote));
    case CsvRow::Fault::QuoteInCell:
      return std::string(Tr(TextId::ImportQuoteInCell));
    case CsvRow::Fault::LineTooLong:
      return Tr(TextId::ImportLineTooLong, {std::to_string(CsvReader::kMaxLineBytes / 1024)});
  }
  return {};
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string MissingTables() {
  std::string files;
  for (const std::string& name : MissingCodeTables()) files += (files.empty() ? "" : "、") + name;
  return files;
}

// Where a byte stands in the table as read: the row, the cell in it, the byte in the cell.
struct Spot {
  std::size_t row = 0;
  std::size_t cell = 0;
  std::size_t byte = 0;
  auto operator<=>(const Spot&) const = default;
};

// The first byte of the cells that `prefix` (how many bytes from the start are good) stops at.
template <class Prefix>
std::optional<Spot> FirstBadByte(const std::vector<CsvRow>& rows, Prefix prefix) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
      const std::string& cell = rows[r].cells[c];
      const std::size_t good = prefix(cell);
      if (good < cell.size()) return Spot{r, c, good};
    }
  }
  return std::nullopt;
}

// How many lines a cell's text runs over before `end`: quoted cells may hold line breaks.
int LineBreaks(std::string_view text) {
  int breaks = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = CsvReader::LineEndLength(text, i);
    breaks += end > 0 ? 1 : 0;
    i += std::max<std::size_t>(end, 1);
  }
  return breaks;
}

bool AllEmpty(const CsvRow& row) {
  return row.problems.empty() && std::all_of(row.cells.begin(), row.cells.end(),
                                             [](const std::string& cell) { return cell.empty(); });
}

std::optional<std::int32_t> ParseSlot(std::string_view cell) {
  const std::string text = FullWidthDigits::ToAscii(cell);
  if (text.empty()) return std::nullopt;
  std::int32_t slot = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    slot = slot * 10 + (c - '0');
    if (slot >= layout::kSlotCount) return std::nullopt;
  }
  return slot;
}

// Why a name cell cannot be stored; `stored` is what the slot holds, if the row names a
// character.
std::optional<std::string> NameProblem(const std::string& cell, std::size_t name,
                                       const std::optional<std::string>& stored, Language names) {
  // Left as exported, a name keeps its bytes, whatever they are.
  if (stored && cell == NameText::Show(*stored, names)) return std::nullopt;
  if (name == 0 && cell.empty()) {
    return std::string(Tr(TextId::ImportEmptySurname));
  }
  // Without the tables a name would be stored as its GBK bytes, which the game reads as other
  // characters; ASCII is the same in both. Traditional needs no table.
  if (names == Language::Simplified && !MissingCodeTables().empty() && !IsAscii(cell)) {
    return Tr(TextId::ImportNameWithoutTables, {Quoted(cell), MissingTables()});
  }
  if (const std::optional<NameText::Refusal> refusal = NameText::FirstRefusal(cell, names)) {
    // Said after a name refused in traditional: simplified names are read without the option.
    return names == Language::Traditional ? Tr(TextId::ImportSimplifiedHint, {refusal->reason})
                                          : refusal->reason;
  }
  const std::optional<std::size_t> bytes = NameText::StoredBytes(cell, names);
  if (!bytes) return Tr(TextId::ImportNameNotStorable, {Quoted(cell)});
  if (*bytes > record::kMaxNameBytes) {
    return Tr(TextId::ImportNameTooLong,
              {Quoted(cell), Count(*bytes), Count(record::kMaxNameBytes)});
  }
  return std::nullopt;
}

std::optional<std::string> AbilityProblem(const std::string& cell) {
  std::optional<std::int32_t> value;
  try {
    value = ParseInteger(FullWidthDigits::ToAscii(cell));
  } catch (const IntegerTextError&) {
  }
  if (!value || *value < kLowestAbility || *value > kHighestAbility) {
    return Tr(TextId::ImportAbilityRange,
              {Quoted(cell), std::to_string(kLowestAbility), std::to_string(kHighestAbility)});
  }
  return std::nullopt;
}

// A one-digit cell from "0" up to `highest` (a full-width digit as its ASCII form), or nothing.
std::optional<int> Digit(const std::string& text, int highest) {
  const std::string cell = FullWidthDigits::ToAscii(text);
  if (cell.size() != 1 || cell[0] < '0' || cell[0] > '0' + highest) return std::nullopt;
  return cell[0] - '0';
}

// The lines that tell the player what the change saves, field by field, and where the file
// will then hold something other than the table says.
void Describe(ImportChange& change, const CharacterValues& shown, const CharacterText& table,
              Language names) {
  CharacterRecord after = change.shown;
  EncodeRecord(change.values, after);
  const CharacterValues stored = DecodeRecord(after).value_or(CharacterValues{});
  const CharacterText was = CharacterText::Of(shown, names);
  const CharacterValues& values = change.values;

  for (const Column& column : RosterColumns::All()) {
    const std::size_t i = column.index;
    const std::string& header = column.HeaderIn(names);
    switch (column.kind) {
      case Kind::Slot:
        break;
      case Kind::Name: {
        if (NameOf(values, i) != NameOf(shown, i)) {
          change.fields.push_back(header + " " + Quoted(was.names[i]) + " -> " +
                                  Quoted(table.names[i]));
        }
        const std::string saved = NameText::Show(NameOf(stored, i), names);
        if (saved != table.names[i]) {
          change.notes.push_back(
              Tr(TextId::ImportNameNote, {Quoted(header), Quoted(table.names[i]), Quoted(saved)}));
        }
        break;
      }
      case Kind::Ability:
        if (values.abilities[i] != shown.abilities[i]) {
          change.fields.push_back(header + " " + std::to_string(shown.abilities[i]) + " -> " +
                                  std::to_string(values.abilities[i]));
        }
        if (stored.abilities[i] != values.abilities[i]) {
          change.notes.push_back(
              Tr(TextId::ImportAbilityNote, {Quoted(header), std::to_string(values.abilities[i]),
                                             std::to_string(record::kMaxAbility)}));
        }
        break;
      case Kind::Skill:
        if (values.skills[i] != shown.skills[i]) {
          change.fields.push_back(header + (shown.skills[i] ? " 1 -> 0" : " 0 -> 1"));
        }
        break;
      case Kind::Tactic:
        if (values.tactics[i] != shown.tactics[i]) {
          change.fields.push_back(header + " " + std::to_string(shown.tactics[i]) + " -> " +
                                  std::to_string(values.tactics[i]));
        }
        break;
    }
  }
}

class TableCheck {
 public:
  TableCheck(CharacterFile& file, ImportPlan& plan, const ImportOptions& options)
      : plan_(plan),
        names_(options.names),
        shownNames_(options.names),
        followHeaders_(options.namesAsHeaders),
        onto_(options.onto),
        legacy_(options.names == Language::Traditional ? kBig5Table : kGbkTable) {
    CharacterRecord buffer{};
    ScanSlots(file, buffer, [&](std::int32_t slot) { listed_[slot] = buffer; });
  }

  void Run(std::string_view table) {
    std::vector<CsvRow> rows = CsvReader::Read(table);
    // Rows whose cells are all empty are what spreadsheets leave below a table (",,,,").
    std::erase_if(rows, AllEmpty);
    if (!ReadAsText(rows, table.starts_with(kUtf8ByteOrderMark))) return;
    if (rows.empty()) {
      Problem(1, "", std::string(Tr(TextId::ImportEmptyTable)));
      return;
    }
    if (!ReadHeaders(rows.front())) return;
    plan_.rows = rows.size() - 1;
    // Onto given slots, the rows past the last one are left: the caller asks about them first.
    const std::size_t used = onto_ ? std::min(plan_.rows, onto_->size()) : plan_.rows;
    for (std::size_t r = 1; r <= used; ++r) CheckRow(rows[r], r - 1);
    std::sort(plan_.changes.begin(), plan_.changes.end(),
              [](const ImportChange& a, const ImportChange& b) { return a.slot < b.slot; });
  }

 private:
  void Problem(int line, std::string column, std::string reason) {
    ++plan_.problemCount;
    if (plan_.problems.size() < ImportPlan::kKeptProblems) {
      plan_.problems.push_back({line, std::move(column), std::move(reason)});
    }
  }

  // Makes every cell UTF-8 text. A table that is no UTF-8 but is GBK throughout (what Excel on
  // a Chinese Windows saves as "CSV"; Big5 for traditional names, from a traditional Chinese
  // Windows) is read so, and the player is told; anything else is one problem at its first bad
  // byte, in the encoding that reads further. Splitting the bytes into cells first is safe for
  // all: no byte of a GBK, Big5 or UTF-8 character is a comma, quote or line end.
  bool ReadAsText(std::vector<CsvRow>& rows, bool marked) {
    const std::optional<Spot> utf8 = FirstBadByte(rows, Utf8Prefix);
    if (!utf8) return true;
    // A byte-order mark says UTF-8: such a table is not taken for another encoding.
    const std::optional<Spot> legacy = marked ? utf8 : FirstBadByte(rows, legacy_.validPrefix);
    if (!legacy) {
      for (CsvRow& row : rows) {
        for (std::string& cell : row.cells) cell = legacy_.toUtf8(cell);
      }
      plan_.notes.push_back(std::string(Tr(legacy_.note)));
      return true;
    }

    const bool asLegacy = !marked && *utf8 < *legacy;
    const Spot spot = asLegacy ? *legacy : *utf8;
    const auto text = [this, asLegacy](std::string_view bytes) {
      return asLegacy ? legacy_.toUtf8(bytes) : std::string(bytes);
    };
    const CsvRow& row = rows[spot.row];
    const std::string_view cell = row.cells[spot.cell];
    const std::string_view before = cell.substr(0, spot.byte);

    std::string header;
    if (spot.row > 0 && spot.cell < rows.front().cells.size()) {
      const std::string& named = rows.front().cells[spot.cell];
      const bool readable = asLegacy ? legacy_.validPrefix(named) == named.size() : IsUtf8(named);
      if (readable && RosterColumns::Find(text(named))) header = text(named);
    }
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(cell[spot.byte]));
    const std::string cellNumber = Count(spot.cell + 1);
    const std::string where = spot.row == 0    ? Tr(TextId::ImportHeaderCell, {cellNumber})
                              : header.empty() ? Tr(TextId::ImportCell, {cellNumber})
                                               : std::string();
    const std::string after = before.empty() ? std::string(Tr(TextId::ImportAtStart))
                                             : Tr(TextId::ImportAfter, {Quoted(text(before))});
    const TextId sentence = asLegacy ? TextId::ImportBadByteInLegacy
                            : marked ? TextId::ImportBadByteMarked
                                     : TextId::ImportBadByte;
    Problem(row.line + LineBreaks(before), header,
            Tr(sentence, {where, after, byte, legacy_.name}));
    return false;
  }

  // Names are read in the script the headers are written in, where they say: a table copied in
  // the other script pastes as it was copied.
  void FollowHeaders() {
    bool simplified = false;
    bool traditional = false;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const Column* column = columns_[i];
      if (column == nullptr || column->header == column->traditionalHeader) continue;
      simplified = simplified || headers_[i] == column->header;
      traditional = traditional || headers_[i] == column->traditionalHeader;
    }
    if (simplified != traditional)
      names_ = traditional ? Language::Traditional : Language::Simplified;
  }

  bool ReadHeaders(const CsvRow& row) {
    const int line = row.line;
    for (const CsvRow::Problem& problem : row.problems) {
      Problem(line, "",
              Tr(TextId::ImportHeaderFault, {Count(problem.cell + 1), FaultReason(problem.fault)}));
    }
    if (!row.problems.empty()) return false;

    // By column: a header in each form names one column twice.
    std::map<const Column*, std::size_t> seen;
    bool slot = false;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      const std::string& header = row.cells[i];
      const Column* column = RosterColumns::Find(header);
      columns_.push_back(column);
      headers_.push_back(header);
      if (header.empty()) {
        Problem(line, "", Tr(TextId::ImportEmptyHeader, {Count(i + 1)}));
      } else if (!column) {
        Problem(line, "", Tr(TextId::ImportUnknownHeader, {Count(i + 1), Quoted(header)}));
      } else if (const auto earlier = seen.find(column); earlier != seen.end()) {
        Problem(line, header,
                Tr(TextId::ImportRepeatedHeader,
                   {Count(earlier->second + 1), Count(i + 1), Quoted(header)}));
      } else {
        seen[column] = i;
        if (column->kind == Kind::Slot) {
          slot = true;
          slotCell_ = i;
        }
      }
    }
    if (followHeaders_) FollowHeaders();
    if (!slot && !onto_) {
      Problem(line, std::string(RosterColumns::kSlotHeader), std::string(Tr(TextId::ImportNoSlot)));
    }
    return plan_.problemCount == 0;
  }

  void CheckRow(const CsvRow& row, std::size_t index) {
    const int line = row.line;
    const std::size_t before = plan_.problemCount;
    for (const CsvRow::Problem& problem : row.problems) {
      Problem(line, HeaderOf(problem.cell), FaultReason(problem.fault));
    }
    if (!row.problems.empty()) return;

    const std::size_t headers = columns_.size();
    if (row.cells.size() > headers) {
      Problem(line, "",
              Tr(TextId::ImportTooManyCells,
                 {Count(row.cells.size()), Count(headers), Count(headers + 1)}));
      return;
    }
    if (row.cells.size() < headers) {
      Problem(line, HeaderOf(row.cells.size()),
              Tr(TextId::ImportTooFewCells, {Count(row.cells.size()), Count(headers)}));
      return;
    }

    std::int32_t slot = -1;
    // Onto given slots, the slot cell only says where the row came from.
    const std::optional<CharacterValues> shown =
        onto_ ? Target(line, (*onto_)[index], slot) : Character(line, row.cells[slotCell_], slot);

    // The row as the window would hold it over the character: absent columns as shown.
    CharacterText table = shown ? CharacterText::Of(*shown, names_) : CharacterText{};
    for (std::size_t i = 0; i < headers; ++i) {
      const Column& column = *columns_[i];
      if (column.kind == Kind::Slot) continue;
      // A name cell may carry the "'" that keeps a spreadsheet from running it.
      const std::string cell = column.kind == Kind::Name
                                   ? std::string(FormulaGuard::Unguard(row.cells[i]))
                                   : row.cells[i];
      std::optional<std::string> problem;
      switch (column.kind) {
        case Kind::Slot:
          break;
        case Kind::Name: {
          std::optional<std::string> stored;
          if (shown) stored = NameOf(*shown, column.index);
          problem = NameProblem(cell, column.index, stored, names_);
          table.names[column.index] = cell;
          break;
        }
        case Kind::Ability:
          problem = AbilityProblem(cell);
          table.abilities[column.index] = FullWidthDigits::ToAscii(cell);
          break;
        case Kind::Skill:
          if (const std::optional<int> flag = Digit(cell, 1)) {
            table.skills[column.index] = *flag == 1;
          } else {
            problem = Tr(TextId::ImportBadSkill, {Quoted(cell)});
          }
          break;
        case Kind::Tactic:
          if (const std::optional<int> level = Digit(cell, record::kTacticLevelMax)) {
            table.tactics[column.index] = *level;
          } else {
            problem = Tr(TextId::ImportBadTactic, {Quoted(cell)});
          }
          break;
      }
      if (problem) Problem(line, headers_[i], *problem);
    }
    if (!shown || plan_.problemCount != before) return;

    ImportChange change{slot,
                        NameText::Show(RecordFullName(listed_[slot]), shownNames_),
                        listed_[slot],
                        table.ToValues(shown, names_),
                        {},
                        {}};
    if (change.values == *shown) return;
    // A value the save would store as the slot already holds it (120 where 100 stands) changes
    // no byte: nothing to write, nor to back up.
    CharacterRecord after = change.shown;
    EncodeRecord(change.values, after);
    if (after == change.shown) return;
    Describe(change, *shown, table, names_);
    plan_.changes.push_back(std::move(change));
  }

  // The character of a slot the rows are put onto, or nothing (told) when it has none or was
  // named before.
  std::optional<CharacterValues> Target(int line, std::int32_t target, std::int32_t& slot) {
    slot = target;
    const auto record = listed_.find(slot);
    if (record == listed_.end()) {
      Problem(line, "", Tr(TextId::ImportNoCharacter, {std::to_string(slot)}));
      return std::nullopt;
    }
    if (const auto earlier = seen_.find(slot); earlier != seen_.end()) {
      Problem(
          line, "",
          Tr(TextId::ImportRepeatedSlot, {std::to_string(slot), std::to_string(earlier->second)}));
      return std::nullopt;
    }
    seen_[slot] = line;
    return DecodeRecord(record->second);
  }

  // The character a slot cell names, or nothing (told) when it names none or one already seen.
  std::optional<CharacterValues> Character(int line, const std::string& cell, std::int32_t& slot) {
    const std::string header(RosterColumns::kSlotHeader);
    const std::optional<std::int32_t> number = ParseSlot(cell);
    if (!number) {
      Problem(line, header,
              Tr(TextId::ImportBadSlot, {Quoted(cell), Count(layout::kSlotCount - 1)}));
      return std::nullopt;
    }
    slot = *number;
    const auto record = listed_.find(slot);
    if (record == listed_.end()) {
      Problem(line, header, Tr(TextId::ImportNoCharacter, {std::to_string(slot)}));
      return std::nullopt;
    }
    if (const auto earlier = seen_.find(slot); earlier != seen_.end()) {
      Problem(
          line, header,
          Tr(TextId::ImportRepeatedSlot, {std::to_string(slot), std::to_string(earlier->second)}));
      return std::nullopt;
    }
    seen_[slot] = line;
    return DecodeRecord(record->second);
  }

  std::string HeaderOf(std::size_t cell) const {
    return cell < columns_.size() && columns_[cell] ? headers_[cell] : std::string();
  }

  ImportPlan& plan_;
  Language names_;             // the names' script as the table is read
  const Language shownNames_;  // the script the player reads the names in
  const bool followHeaders_;
  const std::optional<std::vector<std::int32_t>>& onto_;
  const TableEncoding& legacy_;
  std::map<std::int32_t, CharacterRecord> listed_;
  std::map<std::int32_t, int> seen_;    // slot -> the line that named it first
  std::vector<const Column*> columns_;  // per cell of a row
  std::vector<std::string> headers_;    // per cell, as the table names it
  std::size_t slotCell_ = 0;
};

}  // namespace

ImportPlan RosterImport::Check(CharacterFile& file, std::string_view table, Language names) {
  return Check(file, table, ImportOptions{names});
}

ImportPlan RosterImport::Check(CharacterFile& file, std::string_view table,
                               const ImportOptions& options) {
  ImportPlan plan;
  TableCheck(file, plan, options).Run(table);
  return plan;
}

}  // namespace san8
