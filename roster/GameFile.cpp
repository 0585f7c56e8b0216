#include "GameFile.h"

#include "FileError.h"
#include "OpenTexts.h"
#include "Texts.h"

namespace san8 {

namespace fs = std::filesystem;

std::unique_ptr<CharacterFile> GameFile::Open(const fs::path& path, std::ostream& err) {
  return OpenWith(path, OpenAttempt::Access::Update, err);
}

std::unique_ptr<CharacterFile> GameFile::OpenForReading(const fs::path& path, std::ostream& err) {
  return OpenWith(path, OpenAttempt::Access::Reading, err);
}

fs::path GameFile::Locate(const fs::path& path, std::ostream& err) {
  std::optional<fs::path> copy = OpenAttempt::GameCopy(path, VirtualStore::OfThisProcess());
  if (!copy) return path;
  err << Tr(TextId::RosterMessage, {OpenTexts::CopyNote(path, *copy)}) << "\n";
  return std::move(*copy);
}

std::unique_ptr<CharacterFile> GameFile::OpenWith(const fs::path& path, OpenAttempt::Access access,
                                                  std::ostream& err) {
  OpenAttempt attempt = OpenAttempt::Make(path, access);
  if (!attempt.file) {
    if (attempt.problem.kind == OpenProblem::Kind::ReadOnly) {
      throw FileError(OpenTexts::ImportRefused(attempt.problem));
    }
    throw FileError(OpenTexts::Message(attempt.problem));
  }
  if (attempt.redirected) {
    err << Tr(TextId::RosterMessage, {OpenTexts::CopyNote(path, attempt.used)}) << "\n";
  }
  return std::move(attempt.file);
}

}  // namespace san8
