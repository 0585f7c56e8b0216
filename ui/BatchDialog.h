#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <QDialog>

#include "BatchChange.h"
#include "FormBuilder.h"

namespace san8 {

// The dialog of 批量修改… over the table of all characters, built from its description: what
// to change in the characters chosen. 全选 ticks a list's every item (again: clears them); 修改
// accepts it, 取消 and Esc do not.
class BatchDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BatchDialog(std::size_t characters, QWidget* parent = nullptr);
  ~BatchDialog() override;

  // The change as the choices stand; throws FileError for a value that is no number.
  BatchChange Change() const;

 private:
  int Chosen(const char* name) const;
  std::vector<bool> Ticked(const char* name) const;
  void TickAll(const char* name);

  std::vector<form::ControlEntry> controls_;
  std::unique_ptr<FormBuilder> builder_;
};

}  // namespace san8
