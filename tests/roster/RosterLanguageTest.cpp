// san8roster in both forms of Chinese: its words follow the language of the run, and a table is
// read whichever form its headers are written in.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "BinaryFile.h"
#include "Captions.h"
#include "RosterColumns.h"
#include "RosterImportFixture.h"
#include "RosterRun.h"
#include "RosterTable.h"
#include "ScopedLanguage.h"
#include "TempFolder.h"
#include "Texts.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

struct UsageCase {
  std::vector<std::string> args;
  const char* simplified;
  const char* traditional;
};

// A refused command line: the reason, the usage and the pointer to the help, all in the language
// of the run; the simplified words are today's.
TEST(RosterLanguage, AUsageErrorInEachLanguage) {
  const UsageCase cases[] = {
      {{"frob"},
       "san8roster：不认识的命令“frob”：应是 export、import、backups、restore 或 diff",
       "san8roster：無法辨識的指令「frob」：應為 export、import、backups、restore 或 diff"},
      {{},
       "san8roster：缺少命令：export、import、backups、restore 或 diff",
       "san8roster：缺少指令：export、import、backups、restore 或 diff"},
      {{"export", "a.sav", "--bogus"},
       "san8roster：“export”不认识选项“--bogus”",
       "san8roster：「export」無法辨識選項「--bogus」"},
      {{"import", "a.sav"},
       "san8roster：import 需要存档文件和表格文件两个参数",
       "san8roster：import 需要存檔和表格檔兩個參數"},
      {{"export", "a.sav", "b.sav"},
       "san8roster：多余的参数“b.sav”",
       "san8roster：多餘的參數「b.sav」"},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.simplified);
    for (const Language language : {Language::Simplified, Language::Traditional}) {
      const ScopedLanguage scoped(language);
      const bool traditional = language == Language::Traditional;
      const RosterRun run = RosterRun::Of(c.args, SAN8_TABLE_DIR);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      const std::string usage =
          traditional ? "用法：\n  san8roster export 存檔 [-o 輸出.csv] [--traditional]\n"
                      : "用法：\n  san8roster export 存档文件 [-o 输出.csv] [--traditional]\n";
      EXPECT_EQ(run.err.rfind(
                    std::string(traditional ? c.traditional : c.simplified) + "\n\n" + usage, 0),
                0u)
          << run.err;
      EXPECT_TRUE(
          run.err.ends_with(traditional ? "詳見 san8roster --help\n" : "详见 san8roster --help\n"))
          << run.err;
    }
  }
  const ScopedLanguage traditional(Language::Traditional);
  const RosterRun help = RosterRun::Of({"--help"}, SAN8_TABLE_DIR);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("三國志 8 人物名冊"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("存档"), std::string::npos)
      << "a simplified word in the traditional help";
}

class RosterLanguageImportTest : public RosterImportFixture {};

// A table with mistakes in traditional: nothing is written, and each mistake is told with its
// line and column the way a Taiwanese program says it.
TEST_F(RosterLanguageImportTest, AnImportRefusedInTraditional) {
  RosterTable table(exported_);
  table.Cell(0, "武力") = "abc";
  table.Cell(1, "猛将") = "2";
  const ScopedLanguage traditional(Language::Traditional);
  const RosterRun run = Import(table.Csv());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "san8roster：表格 " + table_.string() +
                " 中有 2 處錯誤，存檔沒有變更（行號是該列資料在表格檔案中開始的那一行）：\n"
                "  第 2 行，「武力」欄：「abc」不是 -128 到 127 之間的整數\n"
                "  第 3 行，「猛将」欄：技能只能填 1（有）或 0（沒有），這裡是「2」\n");
  ExpectUntouched();

  const RosterRun saved = [&] {
    RosterTable fixed(exported_);
    fixed.Cell(0, "武力") = "80";
    return Import(fixed.Csv());
  }();
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, "slot 0 刘备：武力 73 -> 80\n已儲存 1 個人物\n");
}

// The headers of a traditional table are taken in any mode, also mixed with simplified ones;
// one column named in both forms is a column named twice.
TEST_F(RosterLanguageImportTest, ATableWithTraditionalHeadersIsImported) {
  // Every other header in traditional characters.
  const std::size_t headerEnd = exported_.find("\r\n");
  std::string headers;
  for (const RosterColumns::Column& column : RosterColumns::All()) {
    headers += (headers.empty() ? "" : ",") +
               (column.index % 2 == 0 ? column.traditionalHeader : column.header);
  }
  RosterTable table("\xEF\xBB\xBF" + headers + exported_.substr(headerEnd));
  ASSERT_EQ(table.headers()[8], "猛將");
  ASSERT_EQ(table.headers()[9], "智囊");
  ASSERT_EQ(table.headers()[24], "騎兵");
  table.Cell(0, "猛將") = "1";
  table.Cell(0, "騎兵") = table.Cell(0, "騎兵") == "1" ? "0" : "1";
  table.Cell(4, "乱击") = "5";
  table.Cell(4, "攪亂") = "4";
  const RosterRun run = Import(table.Csv());
  EXPECT_EQ(run.status, 0) << run.err;
  // The report names the columns as the simplified table does.
  EXPECT_NE(run.out.find("slot 0 刘备：猛将 0 -> 1，骑兵 "), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("已保存 2 个人物\n")) << run.out;
  RosterTable after(Export().out);
  for (const auto& [slot, header, value] :
       {std::tuple{0, "猛将", table.Cell(0, "猛將")}, std::tuple{0, "骑兵", table.Cell(0, "騎兵")},
        std::tuple{4, "乱击", table.Cell(4, "乱击")},
        std::tuple{4, "搅乱", table.Cell(4, "攪亂")}}) {
    EXPECT_EQ(after.Cell(slot, header), value) << header;
  }

  Restore();
  const std::string twice = "slot,武力,騎兵,骑兵\r\n0,73,0,1\r\n";
  const RosterRun refused = Import(twice);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("  第 1 行，“骑兵”列：表头重复：第 3 列和第 4 列都是“骑兵”"),
            std::string::npos)
      << refused.err;
  ExpectUntouched();
}

// The columns' simplified names are the window's captions, in the window's order, and each has a
// traditional name of its own.
TEST(RosterLanguage, EachColumnHasTheWindowsCaptionAndATraditionalName) {
  std::vector<std::string> captions = {"slot"};
  for (const auto* list : {&captions::kNames})
    captions.insert(captions.end(), list->begin(), list->end());
  captions.insert(captions.end(), captions::kAbilities.begin(), captions::kAbilities.end());
  captions.insert(captions.end(), captions::kSkills.begin(), captions::kSkills.end());
  captions.insert(captions.end(), captions::kTactics.begin(), captions::kTactics.end());
  const std::vector<RosterColumns::Column>& columns = RosterColumns::All();
  ASSERT_EQ(columns.size(), captions.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i].header, captions[i]);
    EXPECT_EQ(RosterColumns::Find(columns[i].traditionalHeader), &columns[i]);
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_NE(columns[i].traditionalHeader, columns[j].traditionalHeader);
      EXPECT_NE(columns[i].traditionalHeader, columns[j].header);
    }
  }
  EXPECT_EQ(columns[8].traditionalHeader, "猛將");
  EXPECT_EQ(columns.back().traditionalHeader, "攻城");
}

// The program itself: its words follow the language remembered for the user, else the
// system's locale.
TEST(RosterLanguage, TheProgramFollowsTheSettingElseTheSystem) {
  const TempFolder config;
  struct Case {
    const char* locale;
    const char* setting;  // nothing: no settings file
    bool traditional;
  };
  const Case cases[] = {
      {"zh_TW.UTF-8", nullptr, true},        {"zh_HK.Big5HKSCS", nullptr, true},
      {"zh_CN.UTF-8", nullptr, false},       {"C.UTF-8", nullptr, false},
      {"C.UTF-8", "language=zh_TW\n", true}, {"zh_TW.UTF-8", "language=zh_CN\n", false},
      {"zh_TW.UTF-8", "\x01garbled", true},
  };
  const fs::path err = config.path() / "err.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + (c.setting ? c.setting : "(none)"));
    fs::remove_all(config.path() / "san8editor");
    if (c.setting) config.Write("san8editor/settings", c.setting);
    const std::string command = "env -u LC_MESSAGES LC_ALL= LANG=" + std::string(c.locale) +
                                " XDG_CONFIG_HOME='" + config.path().string() + "' '" +
                                SAN8_ROSTER_PROGRAM + "' frob 2>'" + err.string() + "'";
    const int result = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(result));
    EXPECT_EQ(WEXITSTATUS(result), 2);
    const std::vector<std::uint8_t> bytes = BinaryFile::Read(err);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind(c.traditional ? "san8roster：無法辨識的指令「frob」"
                                       : "san8roster：不认识的命令“frob”",
                         0),
              0u)
        << text;
  }
}

}  // namespace
}  // namespace san8::test
