#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RosterRun.h"
#include "TempFolder.h"

namespace san8::test {

// The sample file of tools/sample in a folder of its own, its export, and imports into it.
class RosterImportFixture : public ::testing::Test {
 protected:
  RosterImportFixture();

  // Writes `csv` as the table and imports it.
  RosterRun Import(const std::string& csv, bool dryRun = false);
  RosterRun Export();
  // The file as it is now.
  std::vector<std::uint8_t> FileBytes() const;
  // Puts the file back as it was made, without any backup.
  void Restore();
  // The file as made, and neither "<file>.bak" nor "<file>.backups".
  void ExpectUntouched() const;

  std::filesystem::path Bak() const;
  std::filesystem::path Backups() const;

  TempFolder folder_;
  std::filesystem::path file_;
  std::filesystem::path table_;
  std::vector<std::uint8_t> original_;
  std::string exported_;
};

}  // namespace san8::test
