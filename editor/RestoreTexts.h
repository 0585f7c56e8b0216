#pragma once

#include <filesystem>
#include <string>

#include "BackupCatalog.h"
#include "BackupChoice.h"
#include "BackupRestore.h"

namespace san8 {

// What every front-end says about going back to a backup (UTF-8).
class RestoreTexts {
 public:
  // The dialog's texts are RestoreTitle, RestoreHeading, the columns RestoreTimeColumn and
  // RestoreDifferenceColumn, RestoreNoBackups, and the buttons RestoreButton and Cancel.

  // "2026-12-15 08:15:30", with "（最早的状态）" after the .bak's.
  static std::string When(const BackupEntry& entry);
  // A row of the dialog's list, its two columns: when the copy was made (for Compare: the
  // other file's path), and how it differs (for History: what differs in the one character).
  static std::string Named(const BackupEntry& entry, BackupChoice::Purpose purpose);
  static std::string Differs(const BackupEntry& entry, BackupChoice::Purpose purpose);
  // What the copy holds, seen against the file now, one sentence a line: how many characters,
  // which differ from the file now (or that the file is damaged or gone), and a warning for a
  // copy with no character or another file's header (BackupCatalog::Doubtful). Shown before a
  // restore by every front-end.
  static std::string Summary(const BackupEntry& entry);
  // Why a doubtful copy wants a second look, in a few words: "备份中没有任何人物".
  static std::string Doubt(const BackupEntry& entry);
  // The confirmation: which state the file goes back to, the summary, and that the file as it
  // is now is kept so the restore can be undone.
  static std::string Question(const BackupEntry& entry);
  // The status line after a restore: which backup, and the copy that holds the file as it was.
  static std::string Done(const BackupEntry& entry, const RestoreResult& result);
};

}  // namespace san8
