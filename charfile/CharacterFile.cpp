#include "CharacterFile.h"

#include <utility>

#include "NativeFile.h"

namespace san8 {

CharacterFile::CharacterFile(std::FILE* stream, std::filesystem::path path, bool writable)
    : stream_(stream), path_(std::move(path)), writable_(writable) {}

CharacterFile::~CharacterFile() { std::fclose(stream_); }

bool CharacterFile::StillAtItsPath() const { return NativeFile::SameFile(stream_, path_); }

std::unique_ptr<CharacterFile> CharacterFile::Open(const std::filesystem::path& path) {
  std::FILE* stream = NativeFile::OpenForUpdate(path);
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<CharacterFile>(new CharacterFile(stream, path, true));
}

std::unique_ptr<CharacterFile> CharacterFile::OpenForReading(const std::filesystem::path& path) {
  std::FILE* stream = NativeFile::OpenExistingForReading(path);
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<CharacterFile>(new CharacterFile(stream, path, false));
}

}  // namespace san8
