// san8roster --traditional: the names in the table are the game's own characters, read and
// written as Big5 with no code table between.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Big5Text.h"
#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "CharacterText.h"
#include "GameFile.h"
#include "ImportPlan.h"
#include "NameText.h"
#include "RecordCodec.h"
#include "RosterColumns.h"
#include "RosterImport.h"
#include "RosterRun.h"
#include "RosterTable.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;
using PersonNames = std::array<std::string, 3>;  // 姓 名 字, UTF-8
constexpr std::array<const char*, 3> kNameHeaders = {"姓", "名", "字"};

// The people of the names list as the game's fields can hold them: the full name split into a
// surname and a given name of at most two characters each, and the courtesy name. People whose
// names do not fit, or use characters Big5 lacks, are left out: no game file can hold them.
std::vector<PersonNames> PeopleAsTheGameHoldsThem(std::size_t& leftOut) {
  std::ifstream list(SAN8_NAMES_LIST);
  EXPECT_TRUE(list) << SAN8_NAMES_LIST;
  std::vector<PersonNames> people;
  std::string line;
  while (std::getline(list, line)) {
    const std::size_t tab = line.find('\t');
    const std::vector<std::string_view> full =
        NameText::Characters(std::string_view(line).substr(0, tab));
    const std::string courtesy = tab == std::string::npos ? "" : line.substr(tab + 1);
    const std::size_t surname = full.size() <= 3 ? 1 : 2;
    PersonNames names;
    for (std::size_t i = 0; i < full.size(); ++i) names[i < surname ? 0 : 1] += full[i];
    names[2] = courtesy;
    bool fits = full.size() <= 4;
    for (const std::string& name : names) {
      const std::optional<std::string> big5 = Big5Text::FromUtf8(name);
      fits = fits && big5 && big5->size() <= record::kMaxNameBytes;
    }
    if (fits) {
      people.push_back(names);
    } else {
      ++leftOut;
    }
  }
  return people;
}

// A data file whose slots hold these people, in order, every other value made from the slot.
std::vector<std::uint8_t> FileOf(const std::vector<PersonNames>& people) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(layout::kSlotAreaEnd), 0);
  for (std::size_t slot = 0; slot < people.size(); ++slot) {
    CharacterValues values;
    values.surname = *Big5Text::FromUtf8(people[slot][0]);
    values.given_name = *Big5Text::FromUtf8(people[slot][1]);
    values.courtesy_name = *Big5Text::FromUtf8(people[slot][2]);
    values.abilities = {static_cast<int>(slot % 100), 50, 60, 70};
    CharacterRecord record{};
    EncodeRecord(values, record);
    std::copy(record.begin(), record.end(),
              bytes.begin() + layout::SlotOffset(static_cast<std::int32_t>(slot)));
  }
  return bytes;
}

CharacterValues SlotOf(const std::vector<std::uint8_t>& bytes, int slot) {
  CharacterRecord record{};
  std::copy_n(bytes.begin() + layout::SlotOffset(slot), record.size(), record.begin());
  return DecodeRecord(record).value_or(CharacterValues{});
}

class TraditionalRosterTest : public ::testing::Test {
 protected:
  RosterRun Run(const std::vector<std::string>& args, const fs::path& tables = SAN8_TABLE_DIR) {
    return RosterRun::Of(args, tables);
  }
  std::string File(const char* name) const { return (folder_.path() / name).string(); }

  TempFolder folder_;
};

// Every name goes out as it is in the game and comes back typed anew, byte for byte; through
// the simplified tables some do not. Each batch of 128 is checked as an import would save it,
// and the first is imported for real.
TEST_F(TraditionalRosterTest, EveryNameOfTheListComesBackByteForByte) {
  std::size_t leftOut = 0;
  const std::vector<PersonNames> people = PeopleAsTheGameHoldsThem(leftOut);
  EXPECT_GT(people.size(), 600u);
  EXPECT_LT(leftOut, 25u);

  std::size_t simplifiedChanged = 0;
  for (std::size_t first = 0; first < people.size(); first += layout::kSlotCount) {
    const std::vector<PersonNames> batch(
        people.begin() + static_cast<long>(first),
        people.begin() + static_cast<long>(std::min(people.size(), first + layout::kSlotCount)));
    const std::vector<std::uint8_t> original = FileOf(batch);
    BinaryFile::Write(File("svd_sys.sav"), original);

    const RosterRun exported = Run({"export", "--traditional", File("svd_sys.sav")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    RosterTable table(exported.out);
    for (std::size_t slot = 0; slot < batch.size(); ++slot) {
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table.Cell(static_cast<int>(slot), kNameHeaders[i]), batch[slot][i]);
      }
    }

    // The same characters under other names: the table's names are typed in anew.
    BinaryFile::Write(File("other.sav"),
                      FileOf(std::vector<PersonNames>(batch.size(), {"x", "y", "z"})));
    for (const Language names : {Language::Traditional, Language::Simplified}) {
      std::ostringstream notes;
      const ImportPlan plan = RosterImport::Check(
          *GameFile::OpenForReading(File("other.sav"), false, notes), table.Csv(), names);
      ASSERT_EQ(plan.problemCount, 0u) << plan.problems.front().reason;
      ASSERT_EQ(plan.changes.size(), batch.size());
      for (const ImportChange& change : plan.changes) {
        const CharacterValues want = SlotOf(original, change.slot);
        const bool same = change.values.surname == want.surname &&
                          change.values.given_name == want.given_name &&
                          change.values.courtesy_name == want.courtesy_name;
        if (names == Language::Simplified) {
          simplifiedChanged += same ? 0 : 1;
        } else {
          EXPECT_TRUE(same) << batch[static_cast<std::size_t>(change.slot)][0]
                            << batch[static_cast<std::size_t>(change.slot)][1];
        }
      }
    }
    if (first == 0) {
      BinaryFile::Write(File("roster.csv"), table.Csv());
      const RosterRun imported =
          Run({"import", File("other.sav"), File("roster.csv"), "--traditional"});
      ASSERT_EQ(imported.status, 0) << imported.err;
      const std::vector<std::uint8_t> now = BinaryFile::Read(File("other.sav"));
      for (int slot = 0; slot < static_cast<int>(batch.size()); ++slot) {
        EXPECT_EQ(SlotOf(now, slot), SlotOf(original, slot)) << "slot " << slot;
      }
    }
  }
  // The tables cannot give every name back, which is why traditional mode uses none.
  EXPECT_GT(simplifiedChanged, 0u);
}

TEST_F(TraditionalRosterTest, ACharacterBig5LacksIsRefusedWithTheWayToSimplifiedNames) {
  BinaryFile::Write(File("svd_sys.sav"), FileOf({{"劉", "備", "玄德"}, {"關", "羽", "雲長"}}));
  const std::vector<std::uint8_t> before = BinaryFile::Read(File("svd_sys.sav"));
  const RosterRun exported = Run({"export", "--traditional", File("svd_sys.sav")});
  RosterTable table(exported.out);
  EXPECT_EQ(table.Cell(1, "字"), "雲長");
  // 云 is a character of Big5 too; 长 only simplified Chinese writes so.
  table.Cell(1, "字") = "云长";
  BinaryFile::Write(File("roster.csv"), table.Csv());

  const RosterRun refused =
      Run({"import", File("svd_sys.sav"), File("roster.csv"), "--traditional"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("第 3 行，“字”列：“长”不是繁体中文（Big5）里的字，游戏里无法显示；"
                             "表格里的名字如果是简体字，请去掉 --traditional 再导入"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(BinaryFile::Read(File("svd_sys.sav")), before);

  // Without the option the same table is simplified, and 云长 is stored as 雲長.
  const RosterRun simplified = Run({"import", File("svd_sys.sav"), File("roster.csv")});
  EXPECT_EQ(simplified.status, 0) << simplified.err;
  EXPECT_EQ(SlotOf(BinaryFile::Read(File("svd_sys.sav")), 1), SlotOf(before, 1));
}

TEST_F(TraditionalRosterTest, NeedsNoCodeTableAndReadsABig5Table) {
  BinaryFile::Write(File("svd_sys.sav"), FileOf({{"劉", "備", "玄德"}, {"關", "羽", "雲長"}}));
  const fs::path none = folder_.path() / "no-tables";
  fs::create_directory(none);
  const RosterRun exported = Run({"export", "--traditional", File("svd_sys.sav")}, none);
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.err, "") << "a missing table told about";
  RosterTable table(exported.out);
  EXPECT_EQ(table.Cell(0, "姓"), "劉");

  // As Excel on a traditional Chinese Windows saves it: Big5, no byte-order mark. Only slot and
  // the names: the other headers are simplified Chinese, which Big5 may lack.
  const std::string csv = "slot,姓,名,字\r\n0,劉,備,玄德\r\n1,趙,雲,子龍\r\n";
  BinaryFile::Write(File("roster.csv"), *Big5Text::FromUtf8(csv));
  const RosterRun imported =
      Run({"import", "--traditional", File("svd_sys.sav"), File("roster.csv")}, none);
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.err.find("已按 Big5 编码读取"), std::string::npos) << imported.err;
  const CharacterValues zhao = SlotOf(BinaryFile::Read(File("svd_sys.sav")), 1);
  EXPECT_EQ(zhao.surname, "\xBB\xAF");
  EXPECT_EQ(zhao.given_name, "\xB6\xB3");
  EXPECT_EQ(zhao.courtesy_name, "\xA4\x6C\xC0\x73");
}

// The export of traditional names is headed in traditional characters, so the whole table, saved
// by a spreadsheet on a traditional Chinese Windows as Big5, keeps every header and comes back.
TEST_F(TraditionalRosterTest, TheWholeTableSurvivesASaveAsBig5) {
  BinaryFile::Write(File("svd_sys.sav"), FileOf({{"劉", "備", "玄德"}, {"關", "羽", "雲長"}}));
  const RosterRun exported = Run({"export", "--traditional", File("svd_sys.sav")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  RosterTable table(exported.out);
  std::vector<std::string> expected;
  for (const RosterColumns::Column& column : RosterColumns::All()) {
    expected.push_back(column.traditionalHeader);
  }
  EXPECT_EQ(table.headers(), expected);
  EXPECT_EQ(table.headers()[8], "猛將");
  table.Cell(1, "騎兵") = "1";
  table.Cell(1, "槍陣") = "6";
  table.Cell(1, "名") = "雲";
  const std::optional<std::string> big5 = Big5Text::FromUtf8(table.Csv(false));
  ASSERT_TRUE(big5.has_value()) << "a header Big5 cannot hold";
  BinaryFile::Write(File("roster.csv"), *big5);

  const RosterRun imported =
      Run({"import", "--traditional", File("svd_sys.sav"), File("roster.csv")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.out.find("slot 1 關羽：名 “羽” -> “雲”，騎兵 0 -> 1，槍陣 0 -> 6"),
            std::string::npos)
      << imported.out;
  const CharacterValues guan = SlotOf(BinaryFile::Read(File("svd_sys.sav")), 1);
  EXPECT_EQ(guan.given_name, "\xB6\xB3");
  EXPECT_TRUE(guan.skills[16]);
  EXPECT_EQ(guan.tactics[4], 6);
}

}  // namespace
}  // namespace san8::test
