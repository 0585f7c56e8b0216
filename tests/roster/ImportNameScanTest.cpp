// Every character of Unicode's Basic Multilingual Plane as a name cell of a table: what the
// import takes, it saves as ASCII and Big5 bytes only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BasicPlane.h"
#include "CharacterFile.h"
#include "CodeTables.h"
#include "CsvWriter.h"
#include "FullRosterFile.h"
#include "RosterImport.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

TEST(ImportNameScanTest, NothingTheImportTakesSavesAsOtherThanAsciiOrBig5) {
  OpenCodeTables({SAN8_TABLE_DIR});
  TempFolder folder;
  const FullRosterFile full(folder.path() / "svd_sys.sav");
  const std::unique_ptr<CharacterFile> file = CharacterFile::Open(full.path());
  ASSERT_TRUE(file);

  const std::vector<std::string> plane = BasicPlane();
  std::size_t taken = 0;
  // One character per slot, as the given name: 128 at a time.
  for (std::size_t first = 0; first < plane.size(); first += 128) {
    std::string table = CsvWriter::Row({"slot", "名"});
    for (std::size_t i = first; i < plane.size() && i < first + 128; ++i) {
      table += CsvWriter::Row({std::to_string(i - first), plane[i]});
    }
    const ImportPlan plan = RosterImport::Check(*file, table);
    for (const ImportChange& change : plan.changes) {
      ++taken;
      const std::string& character = plane[first + static_cast<std::size_t>(change.slot)];
      EXPECT_TRUE(AsciiOrBig5(change.values.given_name)) << character;
    }
  }
  // GB2312's hanzi at least come in.
  EXPECT_GT(taken, 7000u);
  OpenCodeTables({});
}

}  // namespace
}  // namespace san8::test
