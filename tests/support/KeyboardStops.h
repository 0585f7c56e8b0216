#pragma once

#include <string>
#include <vector>

namespace san8::test {

// Where Tab stops in the main window with a file open, from the first name box on: the names,
// the skills once (at the first skill until an arrow key moves on), the tactics, the three 全满,
// the abilities, the list; then the first name box again. Both windows walk this table.
inline std::vector<std::string> MainWindowTabStops() {
  std::vector<std::string> stops = {"first_name", "last_name", "nick_name", "jn_1"};
  for (int k = 1; k <= 15; ++k) stops.push_back("zf_" + std::to_string(k));
  for (const char* name : {"full_zf", "full_jn", "full_nl", "Edit_wuli", "Edit_zhili",
                           "Edit_zhengzhi", "Edit_meili", "StringGrid", "first_name"}) {
    stops.push_back(name);
  }
  return stops;
}

}  // namespace san8::test
