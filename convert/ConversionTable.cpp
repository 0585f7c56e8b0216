#include "ConversionTable.h"

#include <system_error>

#include "ProgramFile.h"

namespace san8 {

std::unique_ptr<ConversionTable> ConversionTable::Open(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  std::FILE* stream = OpenForReading(path);
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<ConversionTable>(new ConversionTable(stream));
}

std::unique_ptr<ConversionTable> ConversionTable::InMemory(const std::uint8_t* bytes,
                                                           std::size_t size) {
  if (bytes == nullptr) return nullptr;
  return std::unique_ptr<ConversionTable>(new ConversionTable(bytes, size));
}

ConversionTable::ConversionTable(std::FILE* stream) : stream_(stream) {}

ConversionTable::ConversionTable(const std::uint8_t* bytes, std::size_t size)
    : bytes_(bytes), size_(size) {}

ConversionTable::~ConversionTable() {
  if (stream_ != nullptr) std::fclose(stream_);
}

bool ConversionTable::ReadEntry(long offset, std::uint8_t out[2]) {
  ++lookups_;
  if (offset < 0) return false;
  if (stream_ == nullptr) {
    const auto at = static_cast<unsigned long>(offset);
    if (size_ < 2 || at > size_ - 2) return false;
    out[0] = bytes_[at];
    out[1] = bytes_[at + 1];
    return true;
  }
  // Seeking from the start lands where a move by (offset - current position) would.
  if (std::fseek(stream_, offset, SEEK_SET) != 0) {
    std::clearerr(stream_);
    return false;
  }
  // Read into a scratch pair first: a short table must not leave half an entry in `out`.
  std::uint8_t entry[2];
  if (std::fread(entry, 1, 2, stream_) != 2) {
    std::clearerr(stream_);
    return false;
  }
  out[0] = entry[0];
  out[1] = entry[1];
  return true;
}

}  // namespace san8
