/*
 * Settles which file on disk stands for the path the player gave, the file itself or the game's
 * own copy, and opens it. Open and OpenForReading differ only in the access they hand to OpenWith,
 * which turns a failed attempt into a FileError. Locate only picks the path and opens nothing for
 * the caller. Both routes announce a copy through TellCopy.
 */
#include "GameFile.h"

#include <system_error>

#include "FileError.h"
#include "OpenTexts.h"
#include "Texts.h"

namespace san8 {

namespace fs = std::filesystem;

std::unique_ptr<CharacterFile> GameFile::Open(const fs::path& path, bool realFile,
                                              std::ostream& err) {
  return OpenWith(path, OpenAttempt::Access::Update, realFile, err);
}

std::unique_ptr<CharacterFile> GameFile::OpenForReading(const fs::path& path, bool realFile,
                                                        std::ostream& err) {
  return OpenWith(path, OpenAttempt::Access::Reading, realFile, err);
}

fs::path GameFile::Locate(const fs::path& path, bool realFile, std::ostream& err) {
  if (realFile) return path;
  std::optional<fs::path> copy = OpenAttempt::GameCopy(path, VirtualStore::OfThisProcess());
  if (!copy) return path;
  TellCopy(path, *copy, err);
  return std::move(*copy);
}

void GameFile::TellCopy(const fs::path& path, const fs::path& copy, std::ostream& err) {
  // The file itself written after the copy (the game run as administrator): both named, so the
  // modder can choose with --real-file.
  std::error_code ec;
  // The error_code overload reports a failure through ec instead of throwing, so a path that
  // cannot be made absolute does not stop the command.
  const std::string note = OpenAttempt::WrittenLater(path, copy)
                               ? OpenTexts::NewerRealNote(fs::absolute(path, ec), copy)
                               : OpenTexts::CopyNote(path, copy);
  err << Tr(TextId::RosterMessage, {note}) << "\n";
}

std::unique_ptr<CharacterFile> GameFile::OpenWith(const fs::path& path, OpenAttempt::Access access,
                                                  bool realFile, std::ostream& err) {
  OpenAttempt attempt =
      realFile ? OpenAttempt::MakeReal(path, access) : OpenAttempt::Make(path, access);
  if (!attempt.file) {
    if (attempt.problem.kind == OpenProblem::Kind::ReadOnly) {
      throw FileError(OpenTexts::ImportRefused(attempt.problem));
    }
    throw FileError(OpenTexts::Message(attempt.problem));
  }
  // Told only once the open has succeeded, so a refused file brings no note about a copy.
  if (attempt.redirected) TellCopy(path, attempt.used, err);
  return std::move(attempt.file);
}

}  // namespace san8
