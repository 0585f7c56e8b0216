#pragma once

#include <cstdint>
#include <vector>

#include "SampleCharacter.h"

namespace san8::test {

// Makes an svd_sys.sav whose every byte the editor does not own is noise: the header, the
// empty slots behind their zero first byte, the unread bytes of each record and a tail after
// the slot area. A save that touches more than it should cannot go unnoticed.
class SaveFileBuilder {
 public:
  static std::vector<std::uint8_t> Bytes(const std::vector<SampleCharacter>& characters,
                                         unsigned seed);
};

}  // namespace san8::test
