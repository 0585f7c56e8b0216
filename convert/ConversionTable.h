#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace san8 {

// A read-only stream on one code-table file. Nothing of the table is held in memory: every
// lookup seeks and reads two bytes at the moment it is needed. A table the program carries
// inside itself is read from its bytes in memory instead.
class ConversionTable {
 public:
  // nullptr when the file does not open, or is no regular file (a folder or a pipe would
  // otherwise open and then fail or block on every lookup).
  static std::unique_ptr<ConversionTable> Open(const std::filesystem::path& path);
  // A table over bytes that outlive it (a resource of the program); nothing is copied.
  static std::unique_ptr<ConversionTable> InMemory(const std::uint8_t* bytes, std::size_t size);

  ~ConversionTable();
  ConversionTable(const ConversionTable&) = delete;
  ConversionTable& operator=(const ConversionTable&) = delete;

  // Reads the two bytes at `offset` into out[0], out[1]. False, and `out` untouched, when the
  // table does not hold both bytes.
  bool ReadEntry(long offset, std::uint8_t out[2]);

  // How many lookups this table has been asked for, successful or not.
  std::size_t LookupCount() const { return lookups_; }

 private:
  explicit ConversionTable(std::FILE* stream);
  ConversionTable(const std::uint8_t* bytes, std::size_t size);
  std::FILE* stream_ = nullptr;
  const std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::size_t lookups_ = 0;
};

}  // namespace san8
