#pragma once

#include <filesystem>
#include <string>

#include "OpenProblem.h"

namespace san8 {

// What every front-end says when a file does not open, or opens otherwise than asked (UTF-8):
// which file, why, and what the player can do about it.
class OpenTexts {
 public:
  // The buttons of the question about a read-only file are the texts OpenMakeWritable,
  // OpenReadOnly and Cancel.

  // The whole message: the file, the reason and what to do, over several lines.
  static std::string Message(const OpenProblem& problem);
  // A damaged file with `copies` backups that could put it back: the message, and the question
  // whether to choose one now; and the button that says yes.
  static std::string RestoreOffer(const OpenProblem& problem, std::size_t copies);
  static std::string RestoreButton();

  // The reason alone, in one line with the file: for the status line's tool tip.
  static std::string ToolTip(const OpenProblem& problem);

  // The question about a read-only file the player named.
  static std::string ReadOnlyQuestion(const std::filesystem::path& file);
  // After the position in the status line while a file is open for reading only; `fixedPlace`
  // when the open button found it and is then the way to make it writable.
  static std::string ReadOnlyStatus(bool fixedPlace);
  // The status line's tool tip then; `why` is what made it read-only.
  static std::string ReadOnlyToolTip(const OpenProblem& why, bool fixedPlace);
  // Told when a file the player named opens for viewing only, with no question, because the
  // player cannot make it writable (another user's file, a read-only disk).
  static std::string ReadOnlyNotice(const OpenProblem& why);
  // A save refused because the file is open for reading only.
  static std::string SaveRefused(const OpenProblem& why);

  // Told once when the game's VirtualStore copy was opened in place of the file asked for.
  static std::string CopyNotice(const std::filesystem::path& named,
                                const std::filesystem::path& used);
  // The status line's tool tip then: the real path first.
  static std::string CopyToolTip(const std::filesystem::path& named,
                                 const std::filesystem::path& used);
  // san8roster's line on standard error then.
  static std::string CopyNote(const std::filesystem::path& named,
                              const std::filesystem::path& used);
  // The question when the file itself is newer than the game's copy that would be opened: both
  // named, with the times they were written.
  static std::string NewerRealQuestion(const std::filesystem::path& real,
                                       const std::filesystem::path& copy);
  // san8roster's line on standard error then, which uses the copy.
  static std::string NewerRealNote(const std::filesystem::path& real,
                                   const std::filesystem::path& copy);

  // san8roster import refusing a read-only file, with the way to make it writable.
  static std::string ImportRefused(const OpenProblem& why);

  // What the player can do about a file that is read-only for `why`: the way to make it
  // writable by hand on this system, or, where the player cannot, who can and what else to do.
  static std::string HowToMakeWritable(const OpenProblem& why);
  static std::string HowToMakeWritable(const std::filesystem::path& file);
};

}  // namespace san8
