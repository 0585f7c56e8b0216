#include "UserSystem.h"

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace san8 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramFolder = "san8editor";

// Windows' language identifiers: the primary language in the low ten bits, the sublanguage above.
constexpr std::uint16_t kChinese = 0x04;
// Taiwan, Hong Kong, Macau, and the traditional script alone ("zh-Hant", 0x7C04).
constexpr std::uint16_t kTraditionalSublanguages[] = {0x01, 0x03, 0x05, 0x1F};

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

fs::path UserSystem::SettingsFolderFrom(const char* configHome, const char* home) {
  // A relative XDG_CONFIG_HOME means nothing to the desktop either: it is ignored.
  if (IsSet(configHome) && configHome[0] == '/') return fs::path(configHome) / kProgramFolder;
  if (IsSet(home) && home[0] == '/') return fs::path(home) / ".config" / kProgramFolder;
  return {};
}

Language UserSystem::LanguageOfLocale(const char* all, const char* messages, const char* lang) {
  const char* chosen = IsSet(all) ? all : IsSet(messages) ? messages : IsSet(lang) ? lang : "";
  std::string_view locale(chosen);
  // "zh_TW.UTF-8@modifier": the language and territory come before the codeset and modifier.
  locale = locale.substr(0, locale.find_first_of(".@"));
  return LanguageNamed(locale).value_or(Language::Simplified);
}

Language UserSystem::LanguageOfWindows(std::uint16_t languageId) {
  if ((languageId & 0x3FF) != kChinese) return Language::Simplified;
  const std::uint16_t sublanguage = languageId >> 10;
  for (std::uint16_t traditional : kTraditionalSublanguages) {
    if (sublanguage == traditional) return Language::Traditional;
  }
  return Language::Simplified;
}

#ifdef _WIN32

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

#else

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

#endif

}  // namespace san8
