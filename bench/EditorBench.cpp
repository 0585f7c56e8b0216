#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "BenchFolder.h"
#include "BenchView.h"
#include "CharacterFileAccess.h"
#include "CodeTables.h"
#include "EditorState.h"
#include "NoChooser.h"
#include "RecordCodec.h"
#include "TextConversion.h"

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

struct Fixture {
  Fixture() : dir(MakeBenchFolder("san8-bench")), path(MakeFullFile(dir)), state(view, chooser) {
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

}  // namespace
