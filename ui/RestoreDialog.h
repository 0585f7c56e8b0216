#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>

#include "BackupCatalog.h"
#include "BackupChoice.h"
#include "FormBuilder.h"

class QListWidget;
class QPushButton;
class QTreeWidget;

namespace san8 {

// The dialog of 文件 → 恢复备份… (and of 比较…, 人物历史…): the copies, newest first, each
// with its time (the .bak marked as the oldest state) and how it differs from the file now. A
// copy that cannot be restored is greyed, with its reason, and cannot be chosen. Under them the
// chosen copy's characters that differ, each ticked at first: 恢复 (拿过来) takes the ticked
// ones, 恢复整个文件 the whole file (a damaged file only so); 取消, Esc and the close button
// choose nothing. It can be made larger; the lists take the room.
class RestoreDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kObjectName = "Restore_Form";
  // The list's object name; its rows are the entries in order.
  static constexpr const char* kListName = "BackupList";

  RestoreDialog(const std::vector<BackupEntry>& entries,
                BackupChoice::Purpose purpose = BackupChoice::Purpose::Restore,
                QWidget* parent = nullptr);
  ~RestoreDialog() override;

  // What was chosen, once the dialog was accepted.
  std::optional<BackupChoice> Chosen() const;

 private:
  std::optional<std::size_t> Selected() const;
  // The differences' boxes, in order.
  std::vector<bool> Ticks() const;
  void SelectionChanged();
  void TicksChanged();

  const std::vector<BackupEntry>& entries_;
  BackupChoice::Purpose purpose_;
  // The description, which lives as long as the controls made from it.
  std::vector<form::ControlEntry> controls_;
  std::unique_ptr<FormBuilder> builder_;
  QTreeWidget* list_ = nullptr;
  QListWidget* ticks_ = nullptr;
  QPushButton* restore_ = nullptr;
  QPushButton* whole_ = nullptr;
  bool wholeChosen_ = false;
};

}  // namespace san8
