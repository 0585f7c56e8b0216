#pragma once

#include <string>
#include <vector>

namespace san8::test {

// Every pair a name in the file may hold: lead byte A1..F9, trail byte 40..7E or A1..FE.
inline std::vector<std::string> GameCodes() {
  std::vector<std::string> codes;
  for (unsigned lead = 0xA1; lead <= 0xF9; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail > 0x7E && trail < 0xA1) continue;
      codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return codes;
}

}  // namespace san8::test
