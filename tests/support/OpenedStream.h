#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace san8::test {

// What tests do underneath an open stream, the same way on every system.
class OpenedStream {
 public:
  // Points the stream's descriptor at a new opening of `path`: a read-only one makes every
  // write through the stream fail, as a full or failing disk does; a read-write one ends the
  // fault. The stream keeps its own state (buffer, position, error flags).
  static void PointAt(std::FILE* stream, const std::filesystem::path& path, bool writable);

  // The whole file the stream has open, read past the stream and its buffer, whatever has
  // become of the file's name.
  static std::vector<std::uint8_t> FileBytes(std::FILE* stream);

  // The room a file takes on its disk, where the system tells it.
  static std::optional<std::uint64_t> AllocatedBytes(const std::filesystem::path& file);
};

}  // namespace san8::test
