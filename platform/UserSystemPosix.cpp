// Where the other systems keep a user's settings (the XDG base directories), and the locale.
#include "UserSystem.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "UserSystemNames.h"

namespace san8 {

namespace fs = std::filesystem;
using user_system::IsSet;
using user_system::kProgramFolder;

fs::path UserSystem::SettingsFolder() {
  const char* home = std::getenv("HOME");
  // Without HOME (a service, a bare su), the home folder the system has for the user.
  if (!IsSet(home)) {
    const passwd* user = ::getpwuid(::getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  return SettingsFolderFrom(std::getenv("XDG_CONFIG_HOME"), home);
}

Language UserSystem::SystemLanguage() {
  return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace san8
