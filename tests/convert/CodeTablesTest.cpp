#include "CodeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "TableBytes.h"
#include "TableLayout.h"
#include "TempFolder.h"
#include "TextConversion.h"

namespace san8 {
namespace {

using test::TempFolder;

const std::string kBig5Pair = Bytes({0xA4, 0x40});
const std::string kGbkPair = Bytes({0x81, 0x40});

// Every byte of a table in folder i is this marker, so a converted pair tells its folder.
char Marker(int folder) { return static_cast<char>(0x11 * (folder + 1)); }
std::string MarkerTable(int folder) {
  return std::string(std::max(kBig5ToGbkTableSize, kGbkToBig5TableSize), Marker(folder));
}
std::string MarkerPair(int folder) { return std::string(2, Marker(folder)); }

// The process-wide tables and the working directory are put back after each test.
class CodeTablesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::filesystem::current_path(saved_cwd_);
    SetBuiltInCodeTables({}, {});
    OpenCodeTables(std::vector<std::filesystem::path>{});
  }

 private:
  std::filesystem::path saved_cwd_ = std::filesystem::current_path();
};

TEST_F(CodeTablesTest, TakesEachTableFromTheFirstFolderThatHoldsIt) {
  constexpr int kNone = -1;
  struct Case {
    const char* name;
    std::vector<int> big5_in;  // folders holding the Big5-to-GBK table
    std::vector<int> gbk_in;
    int big5_from;  // folder expected to serve the table, or kNone
    int gbk_from;
    std::vector<std::string> missing;
  };
  const Case cases[] = {
      {"both everywhere", {0, 1, 2}, {0, 1, 2}, 0, 0, {}},
      {"later folders", {1, 2}, {2}, 1, 2, {}},
      {"none", {}, {}, kNone, kNone, {kBig5ToGbkTableName, kGbkToBig5TableName}},
      {"only GBK", {}, {1}, kNone, 1, {kBig5ToGbkTableName}},
      {"only Big5", {2}, {}, 2, kNone, {kGbkToBig5TableName}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const std::vector<std::filesystem::path> folders = {
        scratch.path() / "a", scratch.path() / "b", scratch.path() / "c"};
    for (const auto& folder : folders) std::filesystem::create_directory(folder);
    for (int i : c.big5_in) scratch.Write(folders[i] / kBig5ToGbkTableName, MarkerTable(i));
    for (int i : c.gbk_in) scratch.Write(folders[i] / kGbkToBig5TableName, MarkerTable(i));

    OpenCodeTables(folders);

    EXPECT_EQ(MissingCodeTables(), c.missing);
    EXPECT_EQ(Big5ToGbkTable() != nullptr, c.big5_from != kNone);
    EXPECT_EQ(GbkToBig5Table() != nullptr, c.gbk_from != kNone);
    EXPECT_EQ(Big5ToGbk(kBig5Pair), c.big5_from == kNone ? kBig5Pair : MarkerPair(c.big5_from));
    EXPECT_EQ(GbkToBig5(kGbkPair), c.gbk_from == kNone ? kGbkPair : MarkerPair(c.gbk_from));

    // Where each table came from, for the program to tell (--version).
    std::vector<std::filesystem::path> files;
    if (c.big5_from != kNone) files.push_back(folders[c.big5_from] / kBig5ToGbkTableName);
    if (c.gbk_from != kNone) files.push_back(folders[c.gbk_from] / kGbkToBig5TableName);
    EXPECT_EQ(OpenedCodeTableFiles(), files);
  }
}

// Something that only carries a table's name, such as a folder, does not stop the search.
TEST_F(CodeTablesTest, PassesOverAFolderNamedLikeATable) {
  TempFolder scratch;
  std::filesystem::create_directories(scratch.path() / "a" / kBig5ToGbkTableName);
  scratch.Write(std::filesystem::path("b") / kBig5ToGbkTableName, MarkerTable(1));

  OpenCodeTables({scratch.path() / "a", scratch.path() / "b"});

  EXPECT_EQ(Big5ToGbk(kBig5Pair), MarkerPair(1));
}

TEST_F(CodeTablesTest, SearchesTheWorkingDirectoryThenTheProgramThenItsShareFolder) {
  TempFolder scratch;
  std::filesystem::current_path(scratch.path());

  const std::vector<std::filesystem::path> folders = CodeTableFolders();

#ifdef _WIN32
  // Installed, the tables stand beside the program: nothing more to look in.
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(folders[1] / "convert_tests.exe")) << folders[1];
#else
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(folders[1] / "convert_tests")) << folders[1];
  // Relative to the program, not to where the build meant to install it.
  EXPECT_EQ(folders[2], folders[1].parent_path() / "share" / "san8editor");
#endif
  EXPECT_TRUE(std::filesystem::equivalent(folders[0], scratch.path()));
}

// A program that carries the tables uses them for each table no folder has, and says so; a file
// found in a folder still comes first.
TEST_F(CodeTablesTest, BuiltInTablesStandInForTablesNoFolderHas) {
  const std::string builtIn = MarkerTable(7);
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(builtIn.data()),
                               builtIn.size());
  SetBuiltInCodeTables(bytes, bytes);
  TempFolder scratch;
  scratch.Write(kGbkToBig5TableName, MarkerTable(0));

  OpenCodeTables({scratch.path()});

  EXPECT_TRUE(MissingCodeTables().empty());
  EXPECT_EQ(BuiltInCodeTablesInUse(), std::vector<std::string>{kBig5ToGbkTableName});
  EXPECT_EQ(OpenedCodeTableFiles(),
            std::vector<std::filesystem::path>{scratch.path() / kGbkToBig5TableName});
  EXPECT_EQ(Big5ToGbk(kBig5Pair), MarkerPair(7));
  EXPECT_EQ(GbkToBig5(kGbkPair), MarkerPair(0));
  // An entry past the end of the bytes is none, as for a short file.
  std::uint8_t out[2] = {1, 2};
  EXPECT_FALSE(Big5ToGbkTable()->ReadEntry(static_cast<long>(builtIn.size()) - 1, out));
  EXPECT_EQ(out[0], 1);

  // Taken away again, the table is missing.
  SetBuiltInCodeTables({}, {});
  OpenCodeTables({scratch.path()});
  EXPECT_EQ(MissingCodeTables(), std::vector<std::string>{kBig5ToGbkTableName});
  EXPECT_TRUE(BuiltInCodeTablesInUse().empty());
}

TEST_F(CodeTablesTest, TablesInTheWorkingDirectoryComeFirst) {
  TempFolder scratch;
  scratch.Write(kBig5ToGbkTableName, MarkerTable(0));
  scratch.Write(kGbkToBig5TableName, MarkerTable(0));
  std::filesystem::current_path(scratch.path());

  OpenCodeTables();

  EXPECT_TRUE(MissingCodeTables().empty());
  EXPECT_EQ(Big5ToGbk(kBig5Pair), MarkerPair(0));
  EXPECT_EQ(GbkToBig5(kGbkPair), MarkerPair(0));
}

}  // namespace
}  // namespace san8
