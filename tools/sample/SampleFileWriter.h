#pragma once

#include <filesystem>

namespace san8 {

// Makes a small svd_sys.sav to look at and to measure with: a 24-byte header, 128 slots, a dozen
// well-known characters in scattered slots and every other slot empty.
class SampleFileWriter {
 public:
  // Writes the file; throws std::runtime_error when it cannot.
  static void Write(const std::filesystem::path& path);
};

}  // namespace san8
