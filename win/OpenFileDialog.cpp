#include "OpenFileDialog.h"

#include <commdlg.h>

#include <cwchar>

#include "CharacterFileAccess.h"
#include "MainFormLayout.h"
#include "WideText.h"

namespace san8::win {

namespace {

using form::MainFormLayout;

// Where the file-open dialog starts the first time: drive C, where the game is installed.
std::wstring DialogStartFolder() {
  const std::filesystem::path drive = GameDriveFolder();
  return drive.empty() ? std::wstring() : drive.wstring();
}

}  // namespace

std::optional<std::filesystem::path> OpenFileDialog::ChooseFile() {
  // "description (pattern)\0pattern\0" for each file type, then a second \0.
  std::wstring filters;
  for (const form::FileFilter& filter : MainFormLayout::FileFilters()) {
    filters += Wide(filter.Text());
    filters += L'\0';
    filters += Wide(filter.pattern);
    filters += L'\0';
  }
  filters += L'\0';
  if (offered_.empty()) offered_ = Wide(MainFormLayout::kOfferedFile);
  std::wstring file = offered_;
  file.resize(32768, L'\0');
  const std::wstring folder = DialogStartFolder();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  // A typed name that does not exist is handed on, and simply fails to open.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
  file.resize(std::wcslen(file.c_str()));
  // Offered again next time.
  offered_ = file;
  return std::filesystem::path(file);
}

}  // namespace san8::win
