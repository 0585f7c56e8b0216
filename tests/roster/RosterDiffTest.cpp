// san8roster diff: two files compared as the restore dialog compares them, answered as `diff`
// answers: 0 the same, 1 different, 2 trouble.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "RecordCodec.h"
#include "RosterRun.h"
#include "SampleFileWriter.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// Writes the first file but not the second: other_ is just a path until a test creates it, which
// the trouble test relies on.
class RosterDiffTest : public ::testing::Test {
 protected:
  RosterDiffTest() : file_(folder_.path() / "svd_sys.sav"), other_(folder_.path() / "friend.sav") {
    SampleFileWriter::Write(file_);
    bytes_ = BinaryFile::Read(file_);
  }

  // Options go behind both files, so the first file is always the old side and the second the new
  // one.
  RosterRun Diff(std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"diff", file_.string(), other_.string()};
    args.insert(args.end(), options.begin(), options.end());
    return RosterRun::Of(args, SAN8_TABLE_DIR);
  }
  // The other file: the sample with 关羽 (slot 1) changed by `change`, and `extra` done to it.
  void WriteOther(void (*change)(CharacterValues&), std::size_t flipByte = 0) {
    // Starts from the sample each time, so changes from earlier calls do not add up.
    std::vector<std::uint8_t> bytes = bytes_;
    const auto at = static_cast<std::size_t>(layout::SlotOffset(1));
    CharacterRecord record{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), record.size(), record.begin());
    // Slot 1 must hold a character, as the result is dereferenced without a check.
    CharacterValues values = *DecodeRecord(record);
    change(values);
    // Encodes into the record just read, so bytes that EncodeRecord does not write keep the
    // sample's values.
    EncodeRecord(values, record);
    std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    // The offset counts from the start of the record. 0 means no flip, so the record's first byte
    // cannot be chosen.
    if (flipByte != 0) bytes[at + flipByte] ^= 0x01;
    BinaryFile::Write(other_, bytes);
  }

  TempFolder folder_;
  fs::path file_;
  fs::path other_;
  std::vector<std::uint8_t> bytes_;
};

TEST_F(RosterDiffTest, SaysEachDifferentCharacterAndAnswersAsDiffDoes) {
  // Decoding and encoding again with no change must count as equal, or the later comparisons would
  // show more than was changed.
  WriteOther([](CharacterValues&) {});
  RosterRun run = Diff();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");

  WriteOther([](CharacterValues& v) {
    v.abilities[0] = 100;
    v.skills[1] = !v.skills[1];
  });
  run = Diff();
  EXPECT_EQ(run.status, 1) << run.err;
  // Reads the skill from the sample instead of fixing it here. If it was set, the change shows as
  // "－" and 1,0; if not, as "+" and 0,1.
  const bool had = DecodeRecord([&] {
                     CharacterRecord r{};
                     std::copy_n(bytes_.begin() + layout::SlotOffset(1), r.size(), r.begin());
                     return r;
                   }())
                       ->skills[1];
  EXPECT_EQ(run.out, std::string("关羽：武力 97 → 100；技能 ") + (had ? "－" : "+") + "智囊\n");
  run = Diff({"--traditional"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.rfind("關羽：", 0), 0u) << run.out;

  // The CSV form gives one row per changed field, where the plain form puts a character's changes
  // on one line.
  run = Diff({"--csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, std::string("\xEF\xBB\xBFslot,姓名,字段,旧,新\r\n1,关羽,武力,97,100\r\n") +
                         "1,关羽,智囊," + (had ? "1,0" : "0,1") + "\r\n");

  // Only the game's own bytes of the record: said, but the shown data are the same.
  WriteOther([](CharacterValues&) {}, 130);
  // The difference is printed, yet the status is 0: it follows the shown data, not the raw bytes.
  run = Diff();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "关羽：其他资料不同\n");
  run = Diff({"--csv"});
  EXPECT_EQ(run.out, "\xEF\xBB\xBFslot,姓名,字段,旧,新\r\n1,关羽,其他资料,,其他资料不同\r\n");
}

TEST_F(RosterDiffTest, TroubleIsTwoWithTheReason) {
  // Gone, too short, a folder, and a command line without the second file.
  RosterRun run = Diff();
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(other_.filename().string()), std::string::npos) << run.err;
  BinaryFile::Write(other_, std::vector<std::uint8_t>(100, 1));
  run = Diff();
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("只有 100 字节"), std::string::npos) << run.err;
  // The short file has to go first, or the folder could not be created under its name.
  fs::remove(other_);
  fs::create_directory(other_);
  EXPECT_EQ(Diff().status, 2);
  // A faulty command line and an unusable file share status 2, since 1 already means that the
  // files differ.
  run = RosterRun::Of({"diff", file_.string()}, SAN8_TABLE_DIR);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("diff 需要两个存档文件"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace san8::test
