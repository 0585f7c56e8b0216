#pragma once

#include <optional>
#include <string>
#include <vector>

#include "BackupCatalog.h"
#include "BackupChoice.h"

namespace san8::web {

// The dialog of backups (and of another file, and of a character's history) in the page: its
// controls from the dialog's description; the copies, the chosen one's differences to tick, and
// the buttons. The page reports each click; the dialog answers with what the list and the
// buttons show next, until the player chooses or cancels.
class PageRestoreDialog {
 public:
  PageRestoreDialog(const std::vector<BackupEntry>& entries, BackupChoice::Purpose purpose)
      : entries_(entries), purpose_(purpose) {}

  std::optional<BackupChoice> Choose();

 private:
  bool Choosable(int row) const;
  // The chosen copy's differences, each ticked; a reason line, unticked, where there are none.
  void ShowRow(int row);
  // What the page shows now: the controls on the first call, then the rows' state.
  std::string State(bool first) const;

  const std::vector<BackupEntry>& entries_;
  BackupChoice::Purpose purpose_;
  int row_ = -1;
  std::vector<std::string> lines_;
  std::vector<bool> ticks_;
  bool reasonOnly_ = false;
};

}  // namespace san8::web
