#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace san8 {

// The list of period names, UTF-8 traditional characters: one person a line, the full name and
// the courtesy name (possibly empty) separated by a TAB.
class NameList {
 public:
  // Throws with a readable message when the file cannot be read.
  static NameList Read(const std::filesystem::path& path);
  static NameList Parse(const std::string& text);

  // Every non-empty full name and courtesy name, in list order.
  std::vector<std::string> AllNames() const;

 private:
  struct Person {
    std::string fullName;
    std::string courtesyName;
  };
  std::vector<Person> people_;
};

}  // namespace san8
