#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "BackupCatalog.h"
#include "BenchFolder.h"
#include "BenchView.h"
#include "CharacterFileAccess.h"
#include "CharacterTable.h"
#include "CharacterTableState.h"
#include "CharacterTableView.h"
#include "CodeTables.h"
#include "EditorState.h"
#include "FileComparison.h"
#include "NoChooser.h"
#include "RecordCodec.h"
#include "TextConversion.h"
#ifdef SAN8_BENCH_QT_COLLATION
#include "QtCollation.h"
#endif

namespace {

namespace fs = std::filesystem;

// Big5 names of famous people, cycled over all 128 slots so every slot is listed.
const std::array<std::pair<std::string, std::string>, 4> kNames = {{
    {"\xB1\x69", "\xAD\xB8"},          // 張飛
    {"\xBB\xAF", "\xB6\xB3"},          // 趙雲
    {"\xBD\xD1\xB8\xAF", "\xAB\x47"},  // 諸葛亮
    {"\xA5\x71\xB0\xA8", "\xC5\x74"},  // 司馬懿
}};

namespace layout = san8::layout;

fs::path MakeFullFile(const fs::path& dir) {
  fs::path path = dir / "svd_sys.sav";
  std::vector<char> bytes(layout::kSlotAreaEnd, 0);
  for (int s = 0; s < layout::kSlotCount; ++s) {
    san8::CharacterRecord record{};
    san8::CharacterValues v;
    v.surname = kNames[s % kNames.size()].first;
    v.given_name = kNames[s % kNames.size()].second;
    v.abilities = {90, 80, 70, 60};
    v.skills.fill(s % 2 == 0);
    v.tactics.fill(3);
    san8::EncodeRecord(v, record);
    std::copy(record.begin(), record.end(), bytes.begin() + layout::SlotOffset(s));
  }
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
  return path;
}

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Fixture {
  Fixture()
      : dir(MakeBenchFolder("san8-bench")), path(MakeFullFile(dir)), state(view, view, chooser) {
    san8::OpenCodeTables({SAN8_TABLE_DIR});
    state.SetCandidatePaths({path});
  }
  ~Fixture() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
  fs::path path;
  BenchView view;
  NoChooser chooser;
  san8::EditorState state;
};

void BM_OpenAndList(benchmark::State& st) {
  Fixture f;
  for (auto _ : st) {
    f.state.Load_ButtonClick();
    benchmark::DoNotOptimize(f.view.rows.data());
  }
  if (f.state.count() != layout::kSlotCount) {
    st.SkipWithError("the file did not list every character");
  }
}
BENCHMARK(BM_OpenAndList)->Unit(benchmark::kMicrosecond);

void BM_ShowCharacter(benchmark::State& st) {
  Fixture f;
  f.state.Load_ButtonClick();
  std::int32_t slot = 0;
  for (auto _ : st) {
    f.state.ShowRecord(slot);
    slot = (slot + 37) % layout::kSlotCount;
    benchmark::DoNotOptimize(f.view.shown.surname.data());
  }
}
BENCHMARK(BM_ShowCharacter)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& st) {
  Fixture f;
  f.state.Load_ButtonClick();
  f.state.Save_ButtonClick();  // the first save makes the backup; measure the ones after it
  for (auto _ : st) {
    f.view.shown.abilities[0] = static_cast<std::int32_t>(st.iterations() % 100);
    f.state.Save_ButtonClick();
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// The first save after an open also backs the file up: a session copy each time (the file
// changed since the last copy), and the .bak once.
void BM_FirstSaveOfASession(benchmark::State& st) {
  Fixture f;
  for (auto _ : st) {
    f.state.Load_ButtonClick();
    f.view.shown.abilities[0] = static_cast<std::int32_t>(st.iterations() % 100);
    f.state.Save_ButtonClick();
  }
}
BENCHMARK(BM_FirstSaveOfASession)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_NameConversion(benchmark::State& st) {
  // Only the code tables take part; no data file is needed.
  san8::OpenCodeTables({SAN8_TABLE_DIR});
  if (!san8::MissingCodeTables().empty()) {
    st.SkipWithError("the code tables were not found");
    return;
  }
  const std::string name = kNames[2].first + kNames[2].second;
  for (auto _ : st) {
    std::string gbk = san8::Big5ToGbk(name);
    benchmark::DoNotOptimize(gbk.data());
  }
}
BENCHMARK(BM_NameConversion)->Unit(benchmark::kMicrosecond);

// The table's window, keeping what it is told; names ordered as the Qt window orders them
// where the benchmarks are built with it.
class BenchTableView : public san8::CharacterTableView {
 public:
  void ShowTable() override { shown = true; }
  bool TableShown() const override { return shown; }
  void SetTable(const std::vector<std::string>& h,
                const std::vector<std::vector<std::string>>& r) override {
    headers = h;
    rows = r;
  }
  void SetSortMark(int, bool) override {}
  void SetCountText(const std::string& text) override { count = text; }
  void SetMarkedRow(int) override {}
  std::vector<int> SelectedTableRows() override { return selected; }
  void SelectTableRows(const std::vector<int>& r) override { selected = r; }
  void ShowTableTexts() override {}
  const san8::TextCollation& Collation() override { return collation; }

  bool shown = false;
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;
  std::string count;
  std::vector<int> selected;
#ifdef SAN8_BENCH_QT_COLLATION
  san8::QtCollation collation;
#else
  struct : san8::TextCollation {
    int Compare(std::string_view a, std::string_view b) const override { return a.compare(b); }
  } collation;
#endif
};

struct TableFixture : Fixture {
  TableFixture() { state.Load_ButtonClick(); }
  BenchTableView tableView;
  san8::CharacterTableState table{state, tableView, view, view};
};

// 人物总表 from the command to its rows: every character read again, decoded, its cells made.
void BM_TableShown(benchmark::State& st) {
  TableFixture f;
  for (auto _ : st) {
    f.tableView.shown = false;
    f.table.Open();
    benchmark::DoNotOptimize(f.tableView.rows.data());
  }
  if (f.tableView.rows.size() != layout::kSlotCount) st.SkipWithError("not every row shown");
}
BENCHMARK(BM_TableShown)->Unit(benchmark::kMillisecond);

// A click on a heading: the rows sorted (names in the script's dictionary) and shown again.
void BM_SortByName(benchmark::State& st) {
  TableFixture f;
  f.table.Open();
  for (auto _ : st) {
    f.table.HeaderClicked(san8::CharacterTable::kNameColumn);
    benchmark::DoNotOptimize(f.tableView.rows.data());
  }
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);

void BM_SortByStrength(benchmark::State& st) {
  TableFixture f;
  f.table.Open();
  for (auto _ : st) {
    f.table.HeaderClicked(san8::CharacterTable::kFirstAbilityColumn);
    benchmark::DoNotOptimize(f.tableView.rows.data());
  }
}
BENCHMARK(BM_SortByStrength)->Unit(benchmark::kMillisecond);

// 批量修改 of all 128: every slot checked, the file written in one piece and synced, the table
// shown again. The session's backups are made before the first iteration.
void BM_Batch128(benchmark::State& st) {
  TableFixture f;
  f.table.Open();
  std::vector<int> all(layout::kSlotCount);
  for (int i = 0; i < layout::kSlotCount; ++i) all[static_cast<std::size_t>(i)] = i;
  bool add = true;
  const auto batch = [&] {
    f.tableView.selected = all;
    san8::BatchChange change;
    change.skills[0] = add;
    change.abilities[0] = add ? 99 : 50;
    f.view.batch = change;
    add = !add;
    f.table.BatchClick();
  };
  batch();
  for (auto _ : st) batch();
  if (!f.view.errors.empty()) st.SkipWithError(f.view.errors.front().c_str());
}
BENCHMARK(BM_Batch128)->Unit(benchmark::kMillisecond);

// 撤销 and 重做 of such a batch, each a write of the whole file.
void BM_UndoBatch128(benchmark::State& st) {
  TableFixture f;
  f.table.Open();
  std::vector<int> all(layout::kSlotCount);
  for (int i = 0; i < layout::kSlotCount; ++i) all[static_cast<std::size_t>(i)] = i;
  f.tableView.selected = all;
  san8::BatchChange change;
  change.skills.fill(true);
  f.view.batch = change;
  f.table.BatchClick();
  bool undo = true;
  for (auto _ : st) {
    if (undo) {
      f.state.UndoClick();
    } else {
      f.state.RedoClick();
    }
    undo = !undo;
  }
  if (!f.view.errors.empty()) st.SkipWithError(f.view.errors.front().c_str());
}
BENCHMARK(BM_UndoBatch128)->Unit(benchmark::kMillisecond);

// Two full files, every character different: the differences said in the player's words.
void BM_CompareTwoFiles(benchmark::State& st) {
  Fixture f;
  const std::vector<std::uint8_t> from = ReadAll(f.path);
  std::vector<std::uint8_t> to = from;
  for (int s = 0; s < layout::kSlotCount; ++s) {
    to[static_cast<std::size_t>(layout::SlotOffset(s)) + 116] ^= 0x01;  // the first ability
  }
  for (auto _ : st) {
    std::size_t said = 0;
    for (const san8::CharacterDifference& d : san8::FileComparison::Between(from, to)) {
      said += san8::FileComparison::Line(d).size();
    }
    benchmark::DoNotOptimize(said);
  }
}
BENCHMARK(BM_CompareTwoFiles)->Unit(benchmark::kMillisecond);

// A file with 20 copies: each a session whose save changed the first character's 武力.
struct CopiesFixture : Fixture {
  CopiesFixture() {
    for (int copy = 0; copy < 20; ++copy) {
      state.Load_ButtonClick();
      view.shown.abilities[0] = copy + 1;
      state.Save_ButtonClick();
    }
  }
};

// What the restore dialog shows with 20 copies: each compared with the file, character by
// character, and its lines.
void BM_RestoreDialogOf20Copies(benchmark::State& st) {
  CopiesFixture f;
  std::size_t listed = 0;
  for (auto _ : st) {
    const std::vector<san8::BackupEntry> entries = san8::BackupCatalog::List(f.path);
    listed = entries.size();
    for (const san8::BackupEntry& entry : entries) {
      for (const san8::CharacterDifference& d : entry.differences) {
        benchmark::DoNotOptimize(san8::FileComparison::Line(d));
      }
    }
  }
  if (listed < 20) st.SkipWithError("fewer than 20 copies were made");
}
BENCHMARK(BM_RestoreDialogOf20Copies)->Unit(benchmark::kMillisecond);

// 人物历史 of one character over the same 20 copies, up to the dialog.
void BM_CharacterHistoryOf20Copies(benchmark::State& st) {
  CopiesFixture f;
  f.state.Load_ButtonClick();
  for (auto _ : st) f.state.CharacterHistoryClick();
  if (!f.view.errors.empty()) st.SkipWithError(f.view.errors.front().c_str());
}
BENCHMARK(BM_CharacterHistoryOf20Copies)->Unit(benchmark::kMillisecond);

}  // namespace
