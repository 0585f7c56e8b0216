#include "FileSighting.h"

namespace san8 {

namespace {

// The game's header, which the editor never writes.
constexpr std::size_t kStartBytes = 24;

}  // namespace

std::optional<FileSighting> FileSighting::Of(std::FILE* stream) {
  const std::optional<NativeFile::Identity> identity = NativeFile::IdentityOf(stream);
  if (!identity) return std::nullopt;
  FileSighting seen;
  seen.identity = *identity;
  if (std::fseek(stream, 0, SEEK_END) != 0) return std::nullopt;
  seen.size = NativeFile::Position(stream);
  if (seen.size < 0 || std::fseek(stream, 0, SEEK_SET) != 0) return std::nullopt;
  char start[kStartBytes];
  const std::size_t got = std::fread(start, 1, sizeof start, stream);
  if (got < sizeof start && std::ferror(stream)) return std::nullopt;
  seen.start.assign(start, got);
  if (std::fseek(stream, 0, SEEK_SET) != 0) return std::nullopt;
  return seen;
}

bool FileSighting::SameFile(const FileSighting& now) const {
  if (now.identity != identity) return false;
  // Told apart by birth where the system keeps it; the game may then rewrite even its header.
  if (identity.born != 0) return true;
  return now.size == size && now.start == start;
}

}  // namespace san8
