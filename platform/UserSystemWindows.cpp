// Where Windows keeps a user's settings, and the language of the user's interface.
#include "UserSystem.h"

#include <windows.h>

#include <shlobj.h>

#include "UserSystemNames.h"

namespace san8 {

namespace fs = std::filesystem;
using user_system::IsSet;
using user_system::kProgramFolder;

fs::path UserSystem::SettingsFolder() {
  PWSTR folder = nullptr;
  fs::path found;
  if (SUCCEEDED(
          ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder))) {
    found = fs::path(folder) / kProgramFolder;
  }
  ::CoTaskMemFree(folder);
  return found;
}

Language UserSystem::SystemLanguage() { return LanguageOfWindows(::GetUserDefaultUILanguage()); }

}  // namespace san8
