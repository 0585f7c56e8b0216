// Any bytes as a roster table. The reader takes everything; what the writer makes of the rows
// it read reads back cell for cell; and the import's check over the sample file never fails,
// and accepts a table only with every change in its own slot, in slot order, each one a
// character whose values really change.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CharacterFile.h"
#include "CodeTables.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "FuzzTempFile.h"
#include "RecordCodec.h"
#include "RosterImport.h"
#include "SampleFileWriter.h"
#include "Utf8Check.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct Setup {
  Setup() : file("roster"), path(file.Write(nullptr, 0)) {
    san8::OpenCodeTables({SAN8_TABLE_DIR});
    san8::SampleFileWriter::Write(path);
  }
  FuzzTempFile file;
  std::filesystem::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::vector<san8::CsvRow> rows = san8::CsvReader::Read(text);
  int line = 0;
  for (const san8::CsvRow& row : rows) {
    Check(row.line > line && !row.cells.empty());
    line = row.line;
    for (const san8::CsvRow::Problem& problem : row.problems)
      Check(problem.cell < row.cells.size());
  }

  // Written as the export writes: the mark first, so a cell's own mark stays its own.
  std::string written(san8::kUtf8ByteOrderMark);
  for (const san8::CsvRow& row : rows) written += san8::CsvWriter::Row(row.cells);
  const std::vector<san8::CsvRow> again = san8::CsvReader::Read(written);
  Check(again.size() == rows.size());
  for (std::size_t r = 0; r < rows.size() && r < again.size(); ++r) {
    Check(again[r].cells == rows[r].cells && again[r].problems.empty());
  }

  const auto file = san8::CharacterFile::Open(setup.path);
  Check(file != nullptr);
  const san8::ImportPlan plan = san8::RosterImport::Check(*file, text);
  if (plan.problems.empty()) {
    std::int32_t last = -1;
    for (const san8::ImportChange& change : plan.changes) {
      Check(!change.fields.empty());
      Check(change.slot > last);
      last = change.slot;
      const std::optional<san8::CharacterValues> shown = san8::DecodeRecord(change.shown);
      Check(shown.has_value() && !(*shown == change.values));
      // Nothing an import stores empties the slot.
      san8::CharacterRecord after = change.shown;
      san8::EncodeRecord(change.values, after);
      Check(!san8::IsEmptyRecord(after));
    }
  } else {
    for (const san8::ImportProblem& problem : plan.problems) Check(problem.line >= 1);
  }
  return 0;
}
