/*
 * Reads a tab-separated name list into memory and hands it out as one flat list of names, with
 * repeats kept.
 */
#include "NameList.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace san8 {

NameList NameList::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("无法读取人名表：" + path.string());
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

NameList NameList::Parse(const std::string& text) {
  NameList list;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The file is read in binary, so Windows line ends leave a carriage return that would
    // otherwise become part of the name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    Person person;
    const auto tab = line.find('\t');
    // Without a tab, find gives npos and substr takes the whole line.
    person.fullName = line.substr(0, tab);
    if (tab != std::string::npos) person.courtesyName = line.substr(tab + 1);
    list.people_.push_back(std::move(person));
  }
  return list;
}

std::vector<std::string> NameList::AllNames() const {
  std::vector<std::string> names;
  for (const Person& p : people_) {
    if (!p.fullName.empty()) names.push_back(p.fullName);
    if (!p.courtesyName.empty()) names.push_back(p.courtesyName);
  }
  return names;
}

}  // namespace san8
