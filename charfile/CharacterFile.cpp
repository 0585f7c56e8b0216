#include "CharacterFile.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "FileError.h"
#include "SystemReason.h"
#include "Texts.h"

namespace san8 {

namespace {

// Waits a moment for a lock another program holds (NativeFile's rule for the game's file).
std::FILE* OpenStream(const std::filesystem::path& path, bool writable) {
  return writable ? NativeFile::OpenForUpdate(path) : NativeFile::OpenExistingForReading(path);
}

}  // namespace

CharacterFile::CharacterFile(std::filesystem::path path, bool writable,
                             NativeFile::Identity identity)
    : path_(std::move(path)), writable_(writable), identity_(identity) {}

CharacterFile::~CharacterFile() {
  if (stream_ != nullptr) std::fclose(stream_);
}

bool CharacterFile::StillAtItsPath() const { return NativeFile::IdentityAt(path_) == identity_; }

void CharacterFile::Hold() {
  if (holds_ > 0) {
    ++holds_;
    return;
  }
  ClearLastError();
  std::FILE* stream = OpenStream(path_, writable_);
  if (stream == nullptr) {
    // A file that is no longer there is one the game (or the player) took away.
    if (NativeFile::LastOpenFailure() == OpenProblem::Kind::Missing) {
      throw FileError(Tr(TextId::FileGoneSinceOpen, {PathText(path_)}));
    }
    throw FileError(Tr(TextId::FileNotOpenedAgain, {PathText(path_), LastErrorReason(EIO)}));
  }
  // Whatever stands at the path now must be the file the characters were read from.
  if (NativeFile::IdentityOf(stream) != std::optional(identity_)) {
    std::fclose(stream);
    throw FileError(Tr(TextId::FileGoneSinceOpen, {PathText(path_)}));
  }
  stream_ = stream;
  holds_ = 1;
}

void CharacterFile::Release() {
  if (holds_ == 0 || --holds_ > 0) return;
  // Closing hands the action's writes to the system; a save has already synced them.
  std::fclose(stream_);
  stream_ = nullptr;
}

std::unique_ptr<CharacterFile> CharacterFile::OpenWith(const std::filesystem::path& path,
                                                       bool writable) {
  std::FILE* stream = OpenStream(path, writable);
  if (stream == nullptr) return nullptr;
  const std::optional<NativeFile::Identity> identity = NativeFile::IdentityOf(stream);
  std::fclose(stream);
  if (!identity) return nullptr;
  // One spelling of the file's name from here on, however the player typed it: the status line,
  // the messages and the names of the backups all use it.
  return std::unique_ptr<CharacterFile>(
      new CharacterFile(NativeFile::AsListed(path), writable, *identity));
}

std::unique_ptr<CharacterFile> CharacterFile::Open(const std::filesystem::path& path) {
  return OpenWith(path, true);
}

std::unique_ptr<CharacterFile> CharacterFile::OpenForReading(const std::filesystem::path& path) {
  return OpenWith(path, false);
}

}  // namespace san8
