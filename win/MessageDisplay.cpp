/*
 * Puts messages and questions to the player through Windows' own boxes and turns the button
 * pressed into the program's answer types. A question first tries a task dialog, whose buttons
 * carry their own texts; when that gives no result, the same question goes out as a message box
 * with the system's fixed buttons. Both ways use the same button ids, and an id that is not a
 * positive answer counts as cancel. Choosing a backup and the batch change are handed to dialogs
 * of their own, and table files to the system's file dialogs.
 */
#include "MessageDisplay.h"

#include <commdlg.h>

#include <commctrl.h>

#include <initializer_list>
#include <utility>

#include "BatchDialog.h"
#include "OpenTexts.h"
#include "RestoreDialog.h"
#include "RestoreTexts.h"
#include "Texts.h"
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
  // GetModuleHandleW only finds a DLL that is already loaded and takes no reference, so there is
  // nothing to free here.
  HMODULE controls = ::GetModuleHandleW(L"comctl32.dll");
  // GetProcAddress gives null when the loaded comctl32 has no such export, so callers have one
  // null check for both cases.
  return controls == nullptr ? nullptr
                             : reinterpret_cast<TaskDialogCall>(reinterpret_cast<void*>(
                                   ::GetProcAddress(controls, "TaskDialogIndirect")));
}

// Asks in a task dialog with the warning icon and these buttons (an id and a text each);
// Esc and the close button give IDCANCEL. The id pressed, or nothing where the system has no
// task dialog, and a message box has to do.
std::optional<int> AskInTaskDialog(HWND owner, const std::wstring& caption,
                                   const std::wstring& text,
                                   std::initializer_list<std::pair<int, TextId>> choices,
                                   int defaultButton) {
  const TaskDialogCall taskDialog = TaskDialog();
  if (taskDialog == nullptr) return std::nullopt;
  // The button structs hold bare pointers into these strings, so all the names are made before the
  // first pointer is taken. Filling both vectors in one loop could move the strings as this one
  // grows and leave earlier pointers dangling.
  std::vector<std::wstring> names;
  for (const auto& choice : choices) names.push_back(Wide(Tr(choice.second)));
  std::vector<TASKDIALOG_BUTTON> buttons;
  std::size_t i = 0;
  // Both loops walk the choices in the same order, so names[i] belongs to the id beside it.
  for (const auto& choice : choices) buttons.push_back({choice.first, names[i++].c_str()});
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof(config);
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.pszWindowTitle = caption.c_str();
  config.pszMainIcon = TD_WARNING_ICON;
  // The config stores only pointers; caption, text, names and buttons must all live until the call
  // below returns.
  config.pszContent = text.c_str();
  config.cButtons = static_cast<UINT>(buttons.size());
  config.pButtons = buttons.data();
  config.nDefaultButton = defaultButton;
  int pressed = IDCANCEL;
  // A failed call counts as no task dialog at all, so the caller still asks its question in a
  // message box.
  if (FAILED(taskDialog(&config, &pressed, nullptr, nullptr))) return std::nullopt;
  return pressed;
}

// A question with a yes, a no and 取消 (the default, also Esc and the close button), none of
// which Enter alone chooses: IDYES, IDNO or IDCANCEL. Without task dialogs, a message box whose
// 是 and 否 stand for the two named buttons.
int AskYesNoCancel(HWND owner, const std::string& title, const std::string& question, TextId yes,
                   TextId no, UINT icon) {
  const std::wstring caption = Wide(title);
  const std::wstring text = Wide(question);
  // `icon` plays no part here: the task dialog shows the warning icon whatever the caller passed.
  // Only the message box below uses it.
  if (const std::optional<int> pressed = AskInTaskDialog(
          owner, caption, text, {{IDYES, yes}, {IDNO, no}, {IDCANCEL, TextId::Cancel}}, IDCANCEL)) {
    return *pressed;
  }
  // MB_DEFBUTTON3 puts the default on the third button, Cancel, to match the IDCANCEL default of
  // the task dialog.
  const int pressed =
      ::MessageBoxW(owner, text.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_DEFBUTTON3 | icon);
  // MessageBoxW returns 0 when it fails; that becomes IDCANCEL too, so callers get one of three
  // ids.
  return pressed == IDYES || pressed == IDNO ? pressed : IDCANCEL;
}

}  // namespace

UnsavedAnswer MessageBoxes::AskUnsaved(HWND owner, const std::string& title,
                                       const std::string& characterName) {
  const std::wstring caption = Wide(title);
  const std::wstring text = Wide(UnsavedQuestionText(characterName));
  // Saving is the default here, unlike in the other three-button questions: Enter alone keeps the
  // player's changes. The message box below sets no default flag, which leaves its first button,
  // Yes, as the default.
  if (const std::optional<int> pressed = AskInTaskDialog(owner, caption, text,
                                                         {{IDYES, TextId::UnsavedSave},
                                                          {IDNO, TextId::UnsavedDontSave},
                                                          {IDCANCEL, TextId::Cancel}},
                                                         IDYES)) {
    if (*pressed == IDYES) return UnsavedAnswer::Save;
    if (*pressed == IDNO) return UnsavedAnswer::DontSave;
    // Esc and the close button arrive here as IDCANCEL.
    return UnsavedAnswer::Cancel;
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

std::optional<BackupChoice> MessageBoxes::ChooseBackup(HWND owner, UINT dpi,
                                                       const std::vector<BackupEntry>& entries,
                                                       BackupChoice::Purpose purpose) {
  return RestoreDialog::Choose(owner, dpi, entries, purpose);
}

// True only for an explicit IDOK. Cancelling, closing the box or a message box that fails all give
// false, so the file is not restored.
bool MessageBoxes::ConfirmRestore(HWND owner, const std::string& title, const BackupEntry& entry) {
  const std::wstring caption = Wide(title);
  const std::wstring text = Wide(RestoreTexts::Question(entry));
  // Writing over the file takes a deliberate click; Enter alone does not.
  if (const std::optional<int> pressed =
          AskInTaskDialog(owner, caption, text,
                          {{IDOK, TextId::RestoreButton}, {IDCANCEL, TextId::Cancel}}, IDCANCEL)) {
    return *pressed == IDOK;
  }
  // 确定 restores; 取消 is the default, and Esc.
  return ::MessageBoxW(owner, text.c_str(), caption.c_str(),
                       MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING) == IDOK;
}

// Yes stands for making the file writable and No for opening it read-only. This only returns the
// choice; the attribute is not touched here.
ReadOnlyAnswer MessageBoxes::AskReadOnly(HWND owner, const std::string& title,
                                         const std::filesystem::path& file) {
  // Changing the file's attribute takes a deliberate click.
  switch (AskYesNoCancel(owner, title, OpenTexts::ReadOnlyQuestion(file), TextId::OpenMakeWritable,
                         TextId::OpenReadOnly, MB_ICONWARNING)) {
    case IDYES:
      return ReadOnlyAnswer::MakeWritable;
    case IDNO:
      return ReadOnlyAnswer::ReadOnly;
    default:
      return ReadOnlyAnswer::Cancel;
  }
}

// Yes means the real file and No the game's copy. The two paths serve only to word the question.
CopyAnswer MessageBoxes::AskNewerRealFile(HWND owner, const std::string& title,
                                          const std::filesystem::path& real,
                                          const std::filesystem::path& copy) {
  switch (AskYesNoCancel(owner, title, OpenTexts::NewerRealQuestion(real, copy),
                         TextId::OpenRealFile, TextId::OpenGameCopy, MB_ICONQUESTION)) {
    case IDYES:
      return CopyAnswer::RealFile;
    case IDNO:
      return CopyAnswer::GameCopy;
    default:
      return CopyAnswer::Cancel;
  }
}

// `problem` and `copies` only word the offer. True means the player wants to choose a backup; the
// choosing itself is not done here.
bool MessageBoxes::OfferRestore(HWND owner, const std::string& title, const OpenProblem& problem,
                                std::size_t copies) {
  const std::wstring caption = Wide(title);
  const std::wstring text = Wide(OpenTexts::RestoreOffer(problem, copies));
  if (const std::optional<int> pressed = AskInTaskDialog(
          owner, caption, text, {{IDOK, TextId::RestoreBackupButton}, {IDCANCEL, TextId::Cancel}},
          IDCANCEL)) {
    return *pressed == IDOK;
  }
  // 确定 chooses; 取消 is the default, and Esc.
  return ::MessageBoxW(owner, text.c_str(), caption.c_str(),
                       MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING) == IDOK;
}

// The caller words both the question and the confirming button, but the message box used without
// task dialogs shows the system's OK instead of `button`. `changeIsDefault` moves the default in
// both forms.
bool MessageBoxes::ConfirmChange(HWND owner, const std::string& title, const std::string& text,
                                 TextId button, bool changeIsDefault) {
  const std::wstring caption = Wide(title);
  const std::wstring question = Wide(text);
  if (const std::optional<int> pressed =
          AskInTaskDialog(owner, caption, question, {{IDOK, button}, {IDCANCEL, TextId::Cancel}},
                          changeIsDefault ? IDOK : IDCANCEL)) {
    return *pressed == IDOK;
  }
  // MB_DEFBUTTON2 makes Cancel the default; adding 0 leaves it on OK, the first button.
  return ::MessageBoxW(owner, question.c_str(), caption.c_str(),
                       MB_OKCANCEL | MB_ICONQUESTION | (changeIsDefault ? 0 : MB_DEFBUTTON2)) ==
         IDOK;
}

std::optional<BatchChange> MessageBoxes::AskBatch(HWND owner, UINT dpi, std::size_t characters) {
  return BatchDialog::Ask(owner, dpi, characters);
}

std::optional<std::filesystem::path> MessageBoxes::ChooseTableFile(HWND owner, bool forSaving) {
  // "人物表格（CSV）\0*.csv\0\0"
  std::wstring filters = Wide(Tr(TextId::TableFileFilter));
  // The filter is a list of strings separated by nulls and ended by an empty one. The nulls are
  // added with push_back because appending L"\0" as a C string would add nothing.
  filters.push_back(L'\0');
  filters += L"*.csv";
  filters.push_back(L'\0');
  filters.push_back(L'\0');
  // Room for 1040 characters, all null, so the dialog opens with an empty file name. The dialog
  // writes its result into this same buffer.
  std::wstring file(MAX_PATH * 4, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  // Added when the player types a name without an extension: list becomes list.csv.
  dialog.lpstrDefExt = L"csv";
  // Saving asks before an existing file is replaced; reading accepts only a file that exists.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                 (forSaving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = forSaving ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
  // Zero means the player cancelled or the dialog failed, for instance because the path did not
  // fit the buffer; both give nothing.
  if (!chosen) return std::nullopt;
  // Going through c_str() stops at the first null; the whole string would carry the unused rest of
  // the buffer into the path.
  return std::filesystem::path(file.c_str());
}

}  // namespace san8::win
