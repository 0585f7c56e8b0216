// Every character of Unicode's Basic Multilingual Plane as a name cell of a table: what the
// import takes, it saves as ASCII and Big5 bytes only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharacterFile.h"
#include "CodeTables.h"
#include "CsvWriter.h"
#include "FullRosterFile.h"
#include "RosterImport.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

std::string Utf8Of(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// ASCII bytes, or a Big5 lead byte 0xA1..0xF9 with a trail byte 0x40..0x7E or 0xA1..0xFE.
bool AsciiOrBig5(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) continue;
    if (lead < 0xA1 || lead > 0xF9 || ++i == bytes.size()) return false;
    const auto trail = static_cast<unsigned char>(bytes[i]);
    if (!(trail >= 0x40 && trail <= 0x7E) && !(trail >= 0xA1 && trail <= 0xFE)) return false;
  }
  return true;
}

TEST(ImportNameScanTest, NothingTheImportTakesSavesAsOtherThanAsciiOrBig5) {
  OpenCodeTables({SAN8_TABLE_DIR});
  TempFolder folder;
  const FullRosterFile full(folder.path() / "svd_sys.sav");
  const std::unique_ptr<CharacterFile> file = CharacterFile::Open(full.path());
  ASSERT_TRUE(file);

  std::vector<std::string> plane;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (c < 0xD800 || c > 0xDFFF) plane.push_back(Utf8Of(c));
  }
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
