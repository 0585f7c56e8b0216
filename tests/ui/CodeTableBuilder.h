#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace san8::test {

// Writes the two code tables into a folder, in the files' own layout. Every entry holds the
// target's full-width "？" except the characters given, so a test sees exactly which
// conversions happened.
class CodeTableBuilder {
 public:
  // Both directions for a traditional (Big5) and simplified (GBK) pair of characters, UTF-8.
  CodeTableBuilder& Pair(const std::string& traditional, const std::string& simplified);
  // Only GBK → Big5: the traditional form a simplified character comes back as.
  CodeTableBuilder& Back(const std::string& simplified, const std::string& traditional);

  void Write(const std::filesystem::path& folder) const;

 private:
  struct Entry {
    std::string from;  // two bytes in the source encoding
    std::string to;    // two bytes in the target encoding
  };
  std::vector<Entry> big5ToGbk_;
  std::vector<Entry> gbkToBig5_;
};

}  // namespace san8::test
