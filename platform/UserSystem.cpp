#include "UserSystem.h"

#include "UserSystemNames.h"

#include <cstdlib>
#include <string>

namespace san8 {

namespace fs = std::filesystem;
using user_system::IsSet;
using user_system::kProgramFolder;

namespace {

// Windows' language identifiers: the primary language in the low ten bits, the sublanguage above.
constexpr std::uint16_t kChinese = 0x04;
// Taiwan, Hong Kong, Macau, and the traditional script alone ("zh-Hant", 0x7C04).
constexpr std::uint16_t kTraditionalSublanguages[] = {0x01, 0x03, 0x05, 0x1F};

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

}  // namespace san8
