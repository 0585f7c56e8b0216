#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>

#include "BackupCatalog.h"
#include "FormBuilder.h"

class QPushButton;
class QTreeWidget;

namespace san8 {

// The dialog of 文件 → 恢复备份…: the open file's backups, newest first, each with its time
// (the .bak marked as the oldest state) and how it differs from the file now. A backup that
// cannot be restored is greyed, with its reason, and cannot be chosen. 恢复 (or a double click)
// chooses the selected one; 取消, Esc and the close button choose none.
class RestoreDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kObjectName = "Restore_Form";
  // The list's object name; its rows are the entries in order.
  static constexpr const char* kListName = "BackupList";

  explicit RestoreDialog(const std::vector<BackupEntry>& entries, QWidget* parent = nullptr);
  ~RestoreDialog() override;

  // The entry chosen, once the dialog was accepted.
  std::optional<std::size_t> Chosen() const;

 private:
  void SelectionChanged();

  // The description, which lives as long as the controls made from it.
  std::vector<form::ControlEntry> controls_;
  std::unique_ptr<FormBuilder> builder_;
  QTreeWidget* list_ = nullptr;
  QPushButton* restore_ = nullptr;
  std::vector<bool> choosable_;
};

}  // namespace san8
