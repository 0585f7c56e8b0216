// san8roster backups and restore: the same list and the same restore as the window's.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "Damage.h"
#include "FakeClock.h"
#include "RosterRun.h"
#include "SampleFileWriter.h"
#include "SessionBackups.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fixture of its own, with a fresh scratch folder and sample file, so backups
// made by one test are not seen by another.
class RosterBackupsTest : public ::testing::Test {
 protected:
  RosterBackupsTest() : file_(folder_.path() / "svd_sys.sav") {
    SampleFileWriter::Write(file_);
    original_ = BinaryFile::Read(file_);
  }

  // Runs one command with the real code tables and hands back its status and the text of both
  // streams.
  RosterRun Run(const std::vector<std::string>& args) {
    return RosterRun::Of(args, SAN8_TABLE_DIR);
  }

  // Imports a table where 刘备 (slot 0) and 关羽 (slot 1) have 武力 99.
  void ChangeTwo() {
    // The table comes from an export, so everything but the two edited cells agrees with the file.
    // The assertions make this return early, but the calling test goes on after it.
    const fs::path table = folder_.path() / "t.csv";
    ASSERT_EQ(Run({"export", file_.string(), "-o", table.string()}).status, 0);
    const std::vector<std::uint8_t> bytes = BinaryFile::Read(table);
    std::string text(bytes.begin(), bytes.end());
    // The 武力 cell is the fifth of rows "0,..." and "1,...".
    for (const char* row : {"\n0,", "\n1,"}) {
      // The newline in the pattern ties the match to the start of a row, and the + 1 steps over
      // it. Each of the four rounds then moves behind a comma, past slot, surname, given name and
      // courtesy name. The old number ends at the next comma, so it may have any number of digits.
      std::size_t at = text.find(row) + 1;
      for (int comma = 0; comma < 4; ++comma) at = text.find(',', at) + 1;
      text.replace(at, text.find(',', at) - at, "99");
    }
    BinaryFile::Write(table, text);
    // This import is what creates the backups the tests look for: the numbered copy in the
    // .backups folder and the .bak beside the file, both holding the state before the change.
    const RosterRun run = Run({"import", file_.string(), table.string()});
    ASSERT_EQ(run.status, 0) << run.err;
  }

  // Must stay above file_: members are initialised in the order of declaration, and file_ is built
  // from this folder's path.
  TempFolder folder_;
  fs::path file_;
  std::vector<std::uint8_t> original_;
};

TEST_F(RosterBackupsTest, ListsTheBackupsWithTheirTimesAndDifferences) {
  // Before any change there is nothing to list, which is still a success with status 0.
  RosterRun run = Run({"backups", file_.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "存档 " + file_.string() + " 还没有备份\n");

  ChangeTwo();
  run = Run({"backups", file_.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // The name holds the time shown in the list, 08:15:30 as 081530, and a last part that sets
  // copies of the same second apart: the first ends in 000001, the next in 000002.
  const std::string copy = file_.string() + ".backups/svd_sys.sav.2026-12-15_081530.000001.bak";
  const std::string lines = run.out;
  // The numbered copy must be the first line; the .bak line may stand anywhere in the output.
  EXPECT_EQ(lines.rfind("2026-12-15 08:15:30  " + copy + "  2 人不同：刘备、关羽\n", 0), 0u)
      << lines;
  EXPECT_NE(lines.find(file_.string() + ".bak（最早的状态）  2 人不同：刘备、关羽\n"),
            std::string::npos)
      << lines;
}

TEST_F(RosterBackupsTest, RestoresACopyAndTheRestoreCanBeUndone) {
  ChangeTwo();
  // Read before the restore, as this is the state that the second restore has to bring back.
  const std::vector<std::uint8_t> changed = BinaryFile::Read(file_);
  const std::string copy = file_.string() + ".backups/svd_sys.sav.2026-12-15_081530.000001.bak";
  RosterRun run = Run({"restore", file_.string(), copy});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(BinaryFile::Read(file_), original_);
  // The restore first saves the current file under the next number. That copy holds the changed
  // state, so restoring it undoes the first restore.
  const std::string before = file_.string() + ".backups/svd_sys.sav.2026-12-15_081530.000002.bak";
  EXPECT_EQ(run.out, "备份中有 12 个人物，与当前存档相比有 2 人不同：刘备、关羽。\n已用 " + copy +
                         " 恢复存档 " + file_.string() + "；恢复之前的存档保存在 " + before + "\n");

  run = Run({"restore", file_.string(), before});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(BinaryFile::Read(file_), changed);
}

TEST_F(RosterBackupsTest, RefusesACopyThatCannotServeAndWritesNothing) {
  // Too short to be a data file: what the copy is, not how it differs from the file.
  const fs::path shorter = folder_.Write(
      "short.bak",
      std::vector<std::uint8_t>(original_.begin(), original_.begin() + layout::kSlotAreaEnd - 1));
  // The copy ends one byte before kSlotAreaEnd: 18967 bytes against the 18968 needed, so the limit
  // is tested at its edge.
  RosterRun run = Run({"restore", file_.string(), shorter.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("备份只有 18967 字节，不是完整的存档（至少要 18968 字节）"),
            std::string::npos)
      << run.err;
  run = Run({"restore", file_.string(), (folder_.path() / "missing.bak").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("无法读取备份"), std::string::npos) << run.err;
  EXPECT_EQ(BinaryFile::Read(file_), original_);
  // ChangeTwo was not called here, so any backup found now would come from a refused restore. The
  // refusal has to come before anything is saved.
  EXPECT_FALSE(fs::exists(file_.string() + ".bak"));
  EXPECT_FALSE(fs::exists(file_.string() + ".backups"));
}

// A damaged or gone file is brought back from the command line too, its state kept first.
TEST_F(RosterBackupsTest, RestoresADamagedOrGoneFile) {
  // Makes the copy that every case restores from; its number 000001 stays in use throughout.
  ChangeTwo();
  const std::string copy = file_.string() + ".backups/svd_sys.sav.2026-12-15_081530.000001.bak";
  const std::string kept = file_.string() + ".backups/svd_sys.sav.2026-12-15_081530.000002.bak";
  struct Case {
    Damage damage;
    std::string out;
  };
  const std::string summary = "备份中有 12 个人物。当前的存档已损坏：只有 ";
  // The sizes choose the message. 9000 and 0 bytes are too few to compare characters; 5 bytes more
  // than the sample's 18968 give 18973, where the characters can still be compared. The empty and
  // the gone file have nothing to keep, so their reports name no saved copy.
  const Case cases[] = {
      {{"cut short", 9000},
       summary + "9000 字节（完整的存档至少有 18968 字节），无法逐个比较人物。\n已用 " + copy +
           " 恢复存档 " + file_.string() + "；恢复之前的存档保存在 " + kept + "\n"},
      {{"empty", 0},
       summary + "0 字节（完整的存档至少有 18968 字节），无法逐个比较人物。\n已用 " + copy +
           " 恢复存档 " + file_.string() + "；原来的存档是空文件，没有需要另存的内容\n"},
      {{"longer", original_.size() + 5},
       "备份中有 12 个人物，人物与当前存档相同，文件的其他部分不同。\n备份有 18968 "
       "字节，当前存档有 "
       "18973 字节，恢复后存档将是 18968 字节。\n已用 " +
           copy + " 恢复存档 " + file_.string() + "；恢复之前的存档保存在 " + kept + "\n"},
      {{"gone", 0, true},
       "备份中有 12 个人物。存档文件已经不存在，恢复时会在原来的位置用备份新建它。\n存档 " +
           file_.string() + " 原来已不存在，已用 " + copy + " 新建\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage.label);
    // Damages the file in place and returns the bytes it then holds, to be compared with the copy
    // the restore keeps.
    const std::vector<std::uint8_t> damaged = c.damage.On(file_, original_);
    const RosterRun run = Run({"restore", file_.string(), copy});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(BinaryFile::Read(file_), original_);
    if (!damaged.empty()) {
      EXPECT_EQ(BinaryFile::Read(kept), damaged);
    }
    // Frees the number 000002 for the next case, whose expected text names the same file. Where no
    // copy was kept, fs::remove just returns false.
    fs::remove(kept);
  }
}

// A copy that holds no character, or another file's header, is summed up and then refused
// without --force; with it, restored.
TEST_F(RosterBackupsTest, ADoubtfulCopyIsRestoredOnlyWithForce) {
  std::vector<std::uint8_t> otherHeader = original_;
  // One flipped bit in the first byte leaves all characters equal, so the header alone raises the
  // doubt.
  otherHeader[0] ^= 1;
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* summary;
    const char* doubt;
  };
  const Case cases[] = {
      {"zeros", std::vector<std::uint8_t>(original_.size(), 0),
       "注意：备份中没有任何人物，恢复后存档中现有的 12 个人物将全部消失。", "备份中没有任何人物"},
      {"another header", otherHeader,
       "备份中有 12 个人物，人物与当前存档相同，文件的其他部分不同。",
       "备份的文件头与当前存档不同，可能不是这个存档的备份"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path copy = folder_.Write("copy.bak", c.bytes);
    // Without --force the summary still goes to standard output, while the reason goes to standard
    // error. The file stays as it was and no backup folder appears.
    RosterRun run = Run({"restore", file_.string(), copy.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind(c.summary, 0), 0u) << run.out;
    EXPECT_EQ(run.err, std::string("san8roster：没有恢复：") + c.doubt +
                           "。确实要用它恢复的话，请加上 --force 再运行一次。存档没有改动\n");
    EXPECT_EQ(BinaryFile::Read(file_), original_);
    EXPECT_FALSE(fs::exists(file_.string() + ".backups"));

    // The same copy with --force goes through, with the same summary at the start of the output.
    run = Run({"restore", "--force", file_.string(), copy.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(c.summary, 0), 0u) << run.out;
    EXPECT_NE(run.out.find("已用 " + copy.string() + " 恢复存档"), std::string::npos) << run.out;
    EXPECT_EQ(BinaryFile::Read(file_), c.bytes);
    // Puts back the starting state. Without it the next case would compare against the wrong file
    // and find a .backups folder that its refused run did not make.
    BinaryFile::Write(file_, original_);
    fs::remove_all(file_.string() + ".backups");
    fs::remove(file_.string() + ".bak");
  }
}

// Restoring the oldest of a full folder makes one more copy: what the report names still exists.
TEST_F(RosterBackupsTest, RestoringTheOldestOfAFullFolderNamesOnlyWhatExists) {
  const FakeClock clock;
  std::vector<fs::path> copies;
  // Fills the folder up to kKept copies. Each copy is made before the file changes, so the first
  // holds the original, the second has 0xA0 in the changed byte, the third 0xA1, and so on.
  for (std::uint8_t n = 0; n < SessionBackups::kKept; ++n) {
    copies.push_back(SessionBackups::Make(file_, clock).value());
    std::vector<std::uint8_t> bytes = BinaryFile::Read(file_);
    bytes[static_cast<std::size_t>(layout::SlotOffset(0) + 40)] =
        static_cast<std::uint8_t>(0xA0 + n);
    BinaryFile::Write(file_, bytes);
  }
  const RosterRun run = Run({"restore", file_.string(), copies.front().string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(BinaryFile::Read(file_), original_);
  const std::string backups = file_.string() + ".backups/";
  std::size_t named = 0;
  // Walks through each path in the report that lies in the backup folder. A path ends at the next
  // ".bak", and the + 4 takes those characters in; ".backups" does not match, as it goes on with a
  // "c".
  for (std::size_t at = run.out.find(backups); at != std::string::npos;
       at = run.out.find(backups, at + 1)) {
    const std::size_t end = run.out.find(".bak", at) + 4;
    const std::string path = run.out.substr(at, end - at);
    EXPECT_TRUE(fs::exists(path)) << path << "\n" << run.out;
    ++named;
  }
  // The two are the copy restored from and the one just made of the file's last state. The count
  // also keeps the loop from passing when no path is found.
  EXPECT_EQ(named, 2u) << run.out;
}

#ifndef _WIN32
// The backups of a file reached through a link lie beside the file itself: listed from either.
TEST_F(RosterBackupsTest, TheBackupsOfAFileReachedThroughALinkLieBesideIt) {
  const fs::path links = folder_.path() / "links";
  fs::create_directory(links);
  // The target is relative to the folder the link lies in, so ".." leads back to the scratch
  // folder.
  fs::create_symlink("../svd_sys.sav", links / "game.sav");
  // ChangeTwo works on file_, so from here the export and the import both go through the link.
  file_ = links / "game.sav";
  ChangeTwo();
  // Nothing beside the link.
  EXPECT_EQ(std::distance(fs::directory_iterator(links), fs::directory_iterator()), 1);
  const fs::path real = folder_.path() / "svd_sys.sav";
  // Asked by either path, the list must give the copies under the real file's path, never under
  // the link's.
  for (const fs::path& way : {real, file_}) {
    const RosterRun run = Run({"backups", way.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(real.string() + ".backups/svd_sys.sav.2026-12-15_081530.000001.bak  2 "
                                           "人不同：刘备、关羽\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(real.string() + ".bak（最早的状态）"), std::string::npos) << run.out;
  }
}
#endif

}  // namespace
}  // namespace san8::test
