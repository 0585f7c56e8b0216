#include "MessageDisplay.h"

#include <commctrl.h>

#include "UnsavedText.h"
#include "WideText.h"

namespace san8::win {

void MessageBoxes::ShowError(HWND owner, const std::string& title, const std::string& text) {
  ::MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR);
}

void MessageBoxes::ShowNotice(HWND owner, const std::string& title, const std::string& text) {
  ::MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONWARNING);
}

UnsavedAnswer MessageBoxes::AskUnsaved(HWND owner, const std::string& title,
                                       const std::string& characterName) {
  const std::wstring caption = Wide(title);
  const std::wstring text = Wide(UnsavedQuestionText(characterName));
  // A task dialog carries buttons named for what they do; it is Vista's, so looked up.
  using TaskDialogCall = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
  HMODULE controls = ::GetModuleHandleW(L"comctl32.dll");
  const auto taskDialog = controls == nullptr
                              ? nullptr
                              : reinterpret_cast<TaskDialogCall>(reinterpret_cast<void*>(
                                    ::GetProcAddress(controls, "TaskDialogIndirect")));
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

}  // namespace san8::win
