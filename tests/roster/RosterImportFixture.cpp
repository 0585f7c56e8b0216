/*
 * Each test starts from a freshly written sample save, whose bytes and exported table are kept as
 * the reference. Imports then run the program's commands on that save, and later checks compare it
 * with the kept bytes.
 */
#include "RosterImportFixture.h"

#include "BinaryFile.h"
#include "SampleFileWriter.h"

namespace san8::test {

namespace fs = std::filesystem;

// Both paths are built from folder_, so it must stay declared before them.
RosterImportFixture::RosterImportFixture()
    : file_(folder_.path() / "svd_sys.sav"), table_(folder_.path() / "roster.csv") {
  SampleFileWriter::Write(file_);
  original_ = BinaryFile::Read(file_);
  const RosterRun run = Export();
  // Not an ASSERT, since a constructor cannot use gtest's fatal checks.
  EXPECT_EQ(run.status, 0) << run.err;
  exported_ = run.out;
}

RosterRun RosterImportFixture::Import(const std::string& csv, bool dryRun) {
  BinaryFile::Write(table_, csv);
  std::vector<std::string> args = {"import", file_.string(), table_.string()};
  if (dryRun) args.push_back("--dry-run");
  return RosterRun::Of(args, SAN8_TABLE_DIR);
}

RosterRun RosterImportFixture::Export() {
  return RosterRun::Of({"export", file_.string()}, SAN8_TABLE_DIR);
}

std::vector<std::uint8_t> RosterImportFixture::FileBytes() const { return BinaryFile::Read(file_); }

fs::path RosterImportFixture::Bak() const { return folder_.path() / "svd_sys.sav.bak"; }
fs::path RosterImportFixture::Backups() const { return folder_.path() / "svd_sys.sav.backups"; }

void RosterImportFixture::Restore() {
  BinaryFile::Write(file_, original_);
  // Neither removal fails when no backup exists, so this may run before the first import.
  fs::remove(Bak());
  fs::remove_all(Backups());
}

void RosterImportFixture::ExpectUntouched() const {
  EXPECT_EQ(FileBytes(), original_);
  EXPECT_FALSE(fs::exists(Bak()));
  EXPECT_FALSE(fs::exists(Backups()));
}

}  // namespace san8::test
