// Any file as svd_sys.sav: the scan lists exactly the whole slots whose first byte is not zero,
// reads give the file's bytes, and a write changes one slot's bytes and never the length.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "CharacterFileAccess.h"
#include "FuzzTempFile.h"

namespace {

// A failed check traps whether or not NDEBUG is set, which an assert would not do.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Reads through a stream of its own, not through the opened CharacterFile, so the result is what
// the file itself holds.
std::vector<std::uint8_t> Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzTempFile file("save");
  const std::filesystem::path& path = file.Write(data, size);
  auto opened = san8::CharacterFile::Open(path);
  Check(opened != nullptr);

  std::vector<std::int32_t> expected;
  for (std::int32_t s = 0; s < san8::layout::kSlotCount; ++s) {
    std::size_t at = static_cast<std::size_t>(san8::layout::SlotOffset(s));
    // The length test comes first, so data[at] is never read past the input. A slot cut off by the
    // end of the file is left out even when its first byte is not zero.
    if (at + 148 <= size && data[at] != 0) expected.push_back(s);
  }
  std::vector<std::int32_t> listed;
  san8::CharacterRecord buffer{};
  san8::ScanSlots(*opened, buffer, [&](std::int32_t s) {
    std::size_t at = static_cast<std::size_t>(san8::layout::SlotOffset(s));
    Check(std::equal(buffer.begin(), buffer.end(), data + at));
    listed.push_back(s);
  });
  Check(listed == expected);

  for (std::int32_t s : {0, 1, 127}) {
    // The filler shows up any byte that ReadSlot leaves unset.
    buffer.fill(0xAA);
    std::size_t at = static_cast<std::size_t>(san8::layout::SlotOffset(s));
    Check(san8::ReadSlot(*opened, s, buffer) == (at + 148 <= size));
    for (std::size_t i = 0; i < 148; ++i) {
      // A short read must be filled up with zeros: if the file ends ten bytes into the slot, bytes
      // 0 to 9 come from it and 10 to 147 are 0.
      Check(buffer[i] == (at + i < size ? data[at + i] : 0));
    }
  }

  if (!expected.empty()) {
    // Each expected slot lies wholly inside the file, so writing it cannot lengthen the file.
    std::int32_t s = expected[size % expected.size()];
    san8::CharacterRecord changed{};
    // The values 1 to 148 all differ and none is zero, so a shifted or partial write is noticed.
    for (std::size_t i = 0; i < changed.size(); ++i) changed[i] = static_cast<std::uint8_t>(i + 1);
    san8::WriteSlot(*opened, s, changed);
    std::vector<std::uint8_t> after = Slurp(path);
    Check(after.size() == size);
    std::size_t at = static_cast<std::size_t>(san8::layout::SlotOffset(s));
    for (std::size_t i = 0; i < size; ++i) {
      std::uint8_t want = (i >= at && i < at + 148) ? changed[i - at] : data[i];
      Check(after[i] == want);
    }
  }
  return 0;
}
