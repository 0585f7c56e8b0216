/*
 * Puts an OpenProblem into words for the player. Message joins the file's name, its path, a short
 * Reason and a sentence of Advice; several of the other texts reuse Reason or HowToMakeWritable,
 * so that one problem is explained alike wherever it appears. HowToMakeWritable looks at the
 * problem's kind and owner first and only then falls back to instructions for the path. The
 * functions only build text; the one thing asked of the disk is the last write time, for the
 * NewerReal texts.
 */
#include "OpenTexts.h"

#include "ProgramFile.h"

#include "CharacterFileAccess.h"
#include "FileError.h"
#include "LocalTime.h"
#include "Texts.h"

namespace san8 {

namespace {

using Kind = OpenProblem::Kind;

std::string Name(const std::filesystem::path& file) { return PathText(file.filename()); }

// Gives a std::string, so that a plain text and a filled-in one can stand on the two sides of a ?:
// below.
std::string T(TextId id) { return std::string(Tr(id)); }

// The reason in a few words, the size of a damaged file included.
std::string Reason(const OpenProblem& problem) {
  switch (problem.kind) {
    case Kind::None:
      return T(TextId::OpenNoProblem);
    case Kind::Missing:
      return T(TextId::OpenMissing);
    case Kind::Folder:
      return T(TextId::OpenFolder);
    case Kind::Device:
      return T(TextId::OpenDevice);
    case Kind::TooShort:
      // The size found comes first, then the size needed: a usable file reaches at least to the
      // end of the slot area.
      return Tr(TextId::OpenTooShort,
                {std::to_string(problem.size), std::to_string(layout::kSlotAreaEnd)});
    case Kind::NoPermission:
      return T(TextId::OpenNoPermission);
    case Kind::ReadOnly:
      // With a reason at hand the text says that the file is still read-only and why; without one
      // it only states the fact.
      return problem.reason.empty() ? T(TextId::OpenIsReadOnly)
                                    : Tr(TextId::OpenStillReadOnly, {problem.reason});
    case Kind::InUse:
      return T(TextId::OpenInUse);
    case Kind::ReadOnlyDisk:
      return T(TextId::OpenReadOnlyDisk);
    case Kind::ProtectedFolder:
      return T(TextId::OpenProtectedFolder);
    // Leaves the switch for the reason the problem carries, or a general text when that is empty.
    // The switch has no default, which lets a compiler warn when a new Kind is not handled.
    case Kind::Other:
      break;
  }
  return problem.reason.empty() ? T(TextId::OpenFailed) : problem.reason;
}

// What the player can do, as a whole sentence.
std::string Advice(const OpenProblem& problem) {
  switch (problem.kind) {
    case Kind::Missing:
      return T(TextId::AdviseMissing);
    case Kind::Folder:
      return T(TextId::AdviseFolder);
    case Kind::Device:
      return T(TextId::AdviseDevice);
    case Kind::TooShort:
      return Tr(TextId::AdviseTooShort, {Name(problem.path)});
    case Kind::NoPermission:
      return T(kWindowsProgram ? TextId::AdviseNoPermissionWindows : TextId::AdviseNoPermission);
    case Kind::ReadOnly:
      // The advice depends on more than the kind, so the function that also weighs the owner and
      // the platform gives it.
      return OpenTexts::HowToMakeWritable(problem);
    case Kind::InUse:
      return T(TextId::AdviseInUse);
    case Kind::ReadOnlyDisk:
      return T(TextId::AdviseReadOnlyDisk);
    case Kind::ProtectedFolder:
      return T(TextId::AdviseProtectedFolder);
    // Neither kind has advice of its own, so both get the general sentence.
    case Kind::None:
    case Kind::Other:
      break;
  }
  return T(TextId::AdviseOther);
}

}  // namespace

std::string OpenTexts::Message(const OpenProblem& problem) {
  return Tr(TextId::OpenMessage,
            {Name(problem.path), PathText(problem.path), Reason(problem), Advice(problem)});
}

// The full message comes first, then a blank line and the offer. The offer takes the button's
// label from RestoreButton, so a changed label changes here too.
std::string OpenTexts::RestoreOffer(const OpenProblem& problem, std::size_t copies) {
  return Message(problem) + "\n\n" +
         Tr(TextId::DamagedRestoreOffer, {std::to_string(copies), RestoreButton()});
}

std::string OpenTexts::RestoreButton() { return std::string(Tr(TextId::RestoreBackupButton)); }

std::string OpenTexts::ToolTip(const OpenProblem& problem) {
  return Tr(TextId::OpenToolTip, {PathText(problem.path), Reason(problem)});
}

std::string OpenTexts::HowToMakeWritable(const OpenProblem& why) {
  // Never a command that cannot work for this player.
  if (why.kind == Kind::ReadOnlyDisk) return T(TextId::AdviseReadOnlyDisk);
  // Checked before the path's own instructions: when an owner is recorded, the text names that
  // owner instead of giving steps for the file.
  if (!why.owner.empty()) return Tr(TextId::MakeWritableOwner, {why.owner});
  return HowToMakeWritable(why.path);
}

std::string OpenTexts::HowToMakeWritable(const std::filesystem::path& file) {
  if constexpr (kWindowsProgram) return Tr(TextId::MakeWritableWindows, {PathText(file)});
  std::string quoted;
  // In a POSIX shell a single-quoted string cannot hold a "'", so each one closes the string, adds
  // an escaped quote and opens it again: it's becomes it'\''s. The quotes around the whole path
  // are not added here.
  for (char c : PathText(file)) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return Tr(TextId::MakeWritable, {quoted});
}

std::string OpenTexts::ReadOnlyQuestion(const std::filesystem::path& file) {
  const std::string how = T(kWindowsProgram ? TextId::ReadOnlyHowWindows : TextId::ReadOnlyHow);
  // The labels of the two choices are passed in from their own texts, with the explanation of the
  // first between them.
  return Tr(TextId::ReadOnlyQuestion, {Name(file), PathText(file), T(TextId::OpenMakeWritable), how,
                                       T(TextId::OpenReadOnly)});
}

std::string OpenTexts::ReadOnlyStatus(bool fixedPlace) {
  return fixedPlace ? T(TextId::ReadOnlyStatusFixed) : T(TextId::ReadOnlyStatus);
}

std::string OpenTexts::ReadOnlyToolTip(const OpenProblem& why, bool fixedPlace) {
  // For a fixed place a text of its own replaces the steps for making the file writable.
  return Tr(
      TextId::ReadOnlyToolTip,
      {PathText(why.path), fixedPlace ? T(TextId::ReadOnlyToolTipFixed) : HowToMakeWritable(why)});
}

std::string OpenTexts::ReadOnlyNotice(const OpenProblem& why) {
  return Tr(TextId::ReadOnlyViewNotice,
            {Name(why.path), PathText(why.path), Reason(why), HowToMakeWritable(why)});
}

std::string OpenTexts::SaveRefused(const OpenProblem& why) {
  return Tr(TextId::SaveRefusedReadOnly, {PathText(why.path), HowToMakeWritable(why)});
}

// The parameters are (named, used), but the text takes the file in use first and the one the
// player named second. CopyToolTip and CopyNote swap them the same way, so exchanging the two in a
// call would turn the message round without any error.
std::string OpenTexts::CopyNotice(const std::filesystem::path& named,
                                  const std::filesystem::path& used) {
  return Tr(TextId::CopyNotice, {PathText(used), PathText(named)});
}

std::string OpenTexts::CopyToolTip(const std::filesystem::path& named,
                                   const std::filesystem::path& used) {
  return Tr(TextId::CopyToolTip, {PathText(used), PathText(named)});
}

std::string OpenTexts::CopyNote(const std::filesystem::path& named,
                                const std::filesystem::path& used) {
  return Tr(TextId::CopyNote, {PathText(used), PathText(named)});
}

namespace {

// When a file was last written, in local time.
std::string WrittenAt(const std::filesystem::path& file) {
  const std::optional<std::tm> written = LocalTime::WrittenAt(file);
  return written ? LocalTime::Text(*written) : "?";
}

}  // namespace

// Each path is followed by its own time, the real file before the copy, so that the player can
// compare the two; NewerRealNote keeps the same order.
std::string OpenTexts::NewerRealQuestion(const std::filesystem::path& real,
                                         const std::filesystem::path& copy) {
  return Tr(TextId::NewerRealQuestion,
            {PathText(real), WrittenAt(real), PathText(copy), WrittenAt(copy)});
}

std::string OpenTexts::NewerRealNote(const std::filesystem::path& real,
                                     const std::filesystem::path& copy) {
  return Tr(TextId::NewerRealNote,
            {PathText(real), WrittenAt(real), PathText(copy), WrittenAt(copy)});
}

// Gives the same path and steps as SaveRefused, in the wording for an import.
std::string OpenTexts::ImportRefused(const OpenProblem& why) {
  return Tr(TextId::ImportRefusedReadOnly, {PathText(why.path), HowToMakeWritable(why)});
}

}  // namespace san8
