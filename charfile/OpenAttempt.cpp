/*
 * Turns a path into an open character file or a stated reason for not having one. The long Make
 * first picks between the named file and its VirtualStore copy, then lets NativeFile::Look rule
 * out files that cannot serve, and calls the opener last. Each refusal found before the open
 * returns early with problem.kind set and file null, so the order of the checks decides which
 * reason is reported. The two short overloads feed the long one and differ only in the store they
 * pass.
 */
#include "OpenAttempt.h"

#include <system_error>

#include "CharacterFileAccess.h"
#include "FileError.h"
#include "NativeFile.h"
#include "SystemReason.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CharacterFile> OpenAs(const fs::path& path, OpenAttempt::Access how) {
  return how == OpenAttempt::Access::Update ? CharacterFile::Open(path)
                                            : CharacterFile::OpenForReading(path);
}

}  // namespace

bool OpenAttempt::WrittenLater(const fs::path& path, const fs::path& than) {
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(path, ec);
  if (ec) return false;
  const fs::file_time_type other = fs::last_write_time(than, ec);
  return !ec && written > other;
}

OpenAttempt OpenAttempt::Make(const fs::path& named, Access access) {
  return Make(named, access, VirtualStore::OfThisProcess(), OpenAs);
}

// The lookup knows no variable, so the store has no protected roots: GameCopy finds nothing, and
// ProtectedFolder cannot be reported either.
OpenAttempt OpenAttempt::MakeReal(const fs::path& named, Access access) {
  return Make(named, access, VirtualStore([](const std::string&) { return std::nullopt; }), OpenAs);
}

std::optional<fs::path> OpenAttempt::GameCopy(const fs::path& named, const VirtualStore& store) {
  std::error_code error;
  const fs::path full = fs::absolute(named, error).lexically_normal();
  // CopyOf compares path prefixes, so it needs an absolute path without dot segments; when
  // fs::absolute fails, the path is tried as given.
  const std::string copy = store.CopyOf(PathText(error ? named : full));
  if (copy.empty()) return std::nullopt;
  fs::path copyPath = PathFromText(copy);
  // Only a copy found Missing is passed over. One that exists but cannot serve, such as a folder,
  // still counts, and Make then reports its problem.
  if (NativeFile::Look(copyPath).kind == OpenProblem::Kind::Missing) return std::nullopt;
  return copyPath;
}

OpenAttempt OpenAttempt::Make(const fs::path& named, Access access, const VirtualStore& store,
                              const Opener& open) {
  OpenAttempt attempt;
  attempt.named = named;
  attempt.used = named;

  std::error_code error;
  const fs::path full = fs::absolute(named, error).lexically_normal();
  const bool protectedFolder = store.Protects(PathText(error ? named : full));
  if (std::optional<fs::path> copy = GameCopy(named, store)) {
    attempt.used = std::move(*copy);
    attempt.redirected = true;
    if (WrittenLater(named, attempt.used)) attempt.newerReal = error ? named : full;
  }

  OpenProblem& problem = attempt.problem;
  problem.path = attempt.used;
  const NativeFile::Facts facts = NativeFile::Look(attempt.used);
  if (facts.kind != OpenProblem::Kind::None) {
    problem.kind = facts.kind;
    problem.reason = facts.reason;
    return attempt;
  }
  // Said before anything about writing: no answer to a question makes such a file serve.
  if (facts.size < layout::kSlotAreaEnd) {
    problem.kind = OpenProblem::Kind::TooShort;
    problem.size = facts.size;
    return attempt;
  }
  const bool write = access == Access::Update;
  if (write && facts.readOnlyDisk) {
    problem.kind = OpenProblem::Kind::ReadOnlyDisk;
    return attempt;
  }
  if (write && facts.readOnly) {
    problem.kind = OpenProblem::Kind::ReadOnly;
    problem.owner = facts.owner;
    return attempt;
  }

  // Cleared right before the open, so that a code left by the checks above is not reported as its
  // reason.
  ClearLastError();
  attempt.file = open(attempt.used, access);
  if (attempt.file) return attempt;
  problem.kind = NativeFile::LastOpenFailure();
  problem.reason = LastErrorReason(EIO);
  // Refused under a folder Windows protects, with no copy of the game's: the folder is why.
  if (problem.kind == OpenProblem::Kind::NoPermission && write && protectedFolder &&
      !attempt.redirected) {
    problem.kind = OpenProblem::Kind::ProtectedFolder;
  }
  return attempt;
}

}  // namespace san8
