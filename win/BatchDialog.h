#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "BatchChange.h"
#include "FormBuilder.h"

namespace san8::win {

// The dialog of 批量修改… over the table of all characters, made from its description, modal
// over its owner: what to change in the characters chosen. 全选 ticks a list's every item (again:
// clears them); 修改 (Enter) takes it, 取消, Esc and the close button do not.
class BatchDialog {
 public:
  static constexpr const wchar_t* kClassName = L"San8EditorBatchDialog";
  static constexpr int kFirstId = 100;

  // Shows the dialog over `owner` at `dpi` and waits. Throws FileError for a value that is no
  // number, as the change is read.
  static std::optional<BatchChange> Ask(HWND owner, UINT dpi, std::size_t characters);

 private:
  BatchDialog() = default;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  int Chosen(const char* name) const;
  std::vector<bool> Ticked(const char* name) const;
  void TickAll(const char* name);

  HWND window_ = nullptr;
  std::vector<form::ControlEntry> controls_;
  std::unique_ptr<FormBuilder> builder_;
  bool done_ = false;
  bool accepted_ = false;
};

}  // namespace san8::win
