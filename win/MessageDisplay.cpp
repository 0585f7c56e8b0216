#include "MessageDisplay.h"

#include <commctrl.h>

#include "OpenTexts.h"
#include "RestoreDialog.h"
#include "RestoreTexts.h"
#include "UnsavedText.h"
#include "WideText.h"

namespace san8::win {

void MessageBoxes::ShowError(HWND owner, const std::string& title, const std::string& text) {
  ::MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR);
}

void MessageBoxes::ShowNotice(HWND owner, const std::string& title, const std::string& text) {
  ::MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONWARNING);
}

namespace {

using TaskDialogCall = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// A task dialog carries buttons named for what they do; it is Vista's, so looked up.
TaskDialogCall TaskDialog() {
  HMODULE controls = ::GetModuleHandleW(L"comctl32.dll");
  return controls == nullptr ? nullptr
                             : reinterpret_cast<TaskDialogCall>(reinterpret_cast<void*>(
                                   ::GetProcAddress(controls, "TaskDialogIndirect")));
}

}  // namespace

UnsavedAnswer MessageBoxes::AskUnsaved(HWND owner, const std::string& title,
                                       const std::string& characterName) {
  const std::wstring caption = Wide(title);
  const std::wstring text = Wide(UnsavedQuestionText(characterName));
  const TaskDialogCall taskDialog = TaskDialog();
  if (taskDialog != nullptr) {
    const std::wstring save = Wide(kUnsavedSave);
    const std::wstring dontSave = Wide(kUnsavedDontSave);
    const std::wstring cancel = Wide(kUnsavedCancel);
    const TASKDIALOG_BUTTON buttons[] = {
        {IDYES, save.c_str()}, {IDNO, dontSave.c_str()}, {IDCANCEL, cancel.c_str()}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    // Esc and the close button give IDCANCEL.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = caption.c_str();
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = text.c_str();
    config.cButtons = 3;
    config.pButtons = buttons;
    config.nDefaultButton = IDYES;
    int pressed = IDCANCEL;
    if (SUCCEEDED(taskDialog(&config, &pressed, nullptr, nullptr))) {
      if (pressed == IDYES) return UnsavedAnswer::Save;
      if (pressed == IDNO) return UnsavedAnswer::DontSave;
      return UnsavedAnswer::Cancel;
    }
  }
  // 是 saves, 否 does not.
  switch (::MessageBoxW(owner, text.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
      return UnsavedAnswer::Save;
    case IDNO:
      return UnsavedAnswer::DontSave;
    default:
      return UnsavedAnswer::Cancel;
  }
}

std::optional<std::size_t> MessageBoxes::ChooseBackup(HWND owner, HFONT font, UINT dpi,
                                                      const std::vector<BackupEntry>& entries) {
  return RestoreDialog::Choose(owner, font, dpi, entries);
}

bool MessageBoxes::ConfirmRestore(HWND owner, const std::string& title, const BackupEntry& entry) {
  const std::wstring caption = Wide(title);
  const std::wstring text = Wide(RestoreTexts::Question(entry));
  if (const TaskDialogCall taskDialog = TaskDialog()) {
    const std::wstring restore = Wide(RestoreTexts::kRestore);
    const std::wstring cancel = Wide(RestoreTexts::kCancel);
    const TASKDIALOG_BUTTON buttons[] = {{IDOK, restore.c_str()}, {IDCANCEL, cancel.c_str()}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = caption.c_str();
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = text.c_str();
    config.cButtons = 2;
    config.pButtons = buttons;
    // Writing over the file takes a deliberate click; Enter alone does not.
    config.nDefaultButton = IDCANCEL;
    int pressed = IDCANCEL;
    if (SUCCEEDED(taskDialog(&config, &pressed, nullptr, nullptr))) return pressed == IDOK;
  }
  // 确定 restores; 取消 is the default, and Esc.
  return ::MessageBoxW(owner, text.c_str(), caption.c_str(),
                       MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING) == IDOK;
}

ReadOnlyAnswer MessageBoxes::AskReadOnly(HWND owner, const std::string& title,
                                         const std::filesystem::path& file) {
  const std::wstring caption = Wide(title);
  const std::wstring text = Wide(OpenTexts::ReadOnlyQuestion(file));
  if (const TaskDialogCall taskDialog = TaskDialog()) {
    const std::wstring writable = Wide(OpenTexts::kMakeWritable);
    const std::wstring readOnly = Wide(OpenTexts::kReadOnly);
    const std::wstring cancel = Wide(OpenTexts::kCancel);
    const TASKDIALOG_BUTTON buttons[] = {
        {IDYES, writable.c_str()}, {IDNO, readOnly.c_str()}, {IDCANCEL, cancel.c_str()}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = caption.c_str();
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = text.c_str();
    config.cButtons = 3;
    config.pButtons = buttons;
    // Changing the file's attribute takes a deliberate click; Enter alone does not.
    config.nDefaultButton = IDCANCEL;
    int pressed = IDCANCEL;
    if (SUCCEEDED(taskDialog(&config, &pressed, nullptr, nullptr))) {
      if (pressed == IDYES) return ReadOnlyAnswer::MakeWritable;
      if (pressed == IDNO) return ReadOnlyAnswer::ReadOnly;
      return ReadOnlyAnswer::Cancel;
    }
  }
  // 是 makes it writable, 否 views it; 取消 is the default.
  switch (::MessageBoxW(owner, text.c_str(), caption.c_str(),
                        MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONWARNING)) {
    case IDYES:
      return ReadOnlyAnswer::MakeWritable;
    case IDNO:
      return ReadOnlyAnswer::ReadOnly;
    default:
      return ReadOnlyAnswer::Cancel;
  }
}

}  // namespace san8::win
