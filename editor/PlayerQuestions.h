#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BackupCatalog.h"
#include "BackupChoice.h"
#include "BatchChange.h"
#include "OpenProblem.h"
#include "Texts.h"

namespace san8 {

// The player's answer when a changed character is about to be dropped.
enum class UnsavedAnswer { Save, DontSave, Cancel };

// The player's answer about a read-only file they named.
enum class ReadOnlyAnswer { MakeWritable, ReadOnly, Cancel };

// The player's answer when the file itself is newer than the game's VirtualStore copy.
enum class CopyAnswer { RealFile, GameCopy, Cancel };

// Everything the editor tells or asks the player in a box of its own, over the window and with
// the program's title. Each window implements it once with its toolkit's boxes; tests answer in
// their place.
class PlayerQuestions {
 public:
  virtual ~PlayerQuestions() = default;

  // Why an action stopped (ErrorDisplayText): the error icon, one OK.
  virtual void ShowError(const std::string& text) = 0;
  // Something worth knowing that is no error: the warning icon, one OK.
  virtual void ShowNotice(const std::string& text) = 0;
  // Why a file the player named did not open: OpenTexts::Message, as a notice.
  virtual void ShowOpenProblem(const OpenProblem& problem);

  // Asks whether the shown character's changes are to be saved before they are dropped:
  // "“<name>”的修改尚未保存，要保存吗？" with 保存 (the default), 不保存 and 取消. Closing the
  // question without an answer (Esc, its close button) is Cancel. `characterName` is UTF-8, as
  // the list shows it.
  virtual UnsavedAnswer AskUnsaved(const std::string& characterName) = 0;
  // Asks, with OpenTexts::ReadOnlyQuestion, what to do with a read-only file the player named:
  // 取消只读并打开, 只读查看, or 取消 (the default, also Esc and the close button).
  virtual ReadOnlyAnswer AskReadOnly(const std::filesystem::path& file) = 0;
  // Tells that a file the player named is damaged and that `copies` backups of it could put it
  // back (OpenTexts::RestoreOffer), and asks whether to choose one now: OpenTexts::RestoreButton
  // or 取消, the default. Closing the question without an answer is No.
  virtual bool OfferRestore(const OpenProblem& problem, std::size_t copies) = 0;
  // Asks, with OpenTexts::NewerRealQuestion, which to open when the file itself is newer than
  // the game's copy: OpenTexts' OpenRealFile, OpenGameCopy, or 取消 (the default, also Esc and
  // the close button).
  virtual CopyAnswer AskNewerRealFile(const std::filesystem::path& real,
                                      const std::filesystem::path& copy) = 0;

  // Shows the open file's backups, newest first as given (for Compare: the other file; for
  // History: the backups where one character differs), and lets the player choose one: each
  // with RestoreTexts::When and BackupCatalog::DifferenceText; an entry with a refusal is shown
  // with its reason and cannot be chosen. For the entry chosen its differences are listed
  // (FileComparison::Line), each ticked at first; the choice is the entry and the ticked slots,
  // or for Restore's 恢复整个文件 (and a damaged file) the whole file. Nothing when the player
  // cancels.
  virtual std::optional<BackupChoice> ChooseBackup(const std::vector<BackupEntry>& entries,
                                                   BackupChoice::Purpose purpose) = 0;
  // Asks once, with RestoreTexts::Question, whether the file is to be put back to `entry`.
  // Closing the question without an answer is No.
  virtual bool ConfirmRestore(const BackupEntry& entry) = 0;
  // Asks before a change of characters is written: `text` says what changes; the buttons are
  // `button` (粘贴 …) and 取消. `changeIsDefault`: Enter makes the change, for one that can be
  // undone; otherwise 取消 is the default. Esc and closing the question are 取消: false.
  virtual bool ConfirmChange(const std::string& text, TextId button, bool changeIsDefault) = 0;
  // 批量修改's dialog over the table, for `characters` chosen: what to change, or nothing when
  // the player cancels.
  virtual std::optional<BatchChange> AskBatch(std::size_t characters) = 0;
  // A roster table file (CSV) to write the chosen characters into (`forSaving`), or to read
  // characters from; nothing when the player cancels.
  virtual std::optional<std::filesystem::path> ChooseTableFile(bool forSaving) = 0;
};

}  // namespace san8
