#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "Language.h"

namespace san8 {

// What the user's system says about the user: where this user's settings go and which language
// the user reads. The one place where these differ between Windows and the other systems; the
// rules that read the raw answers are plain functions, so every system's tests try all of them.
class UserSystem {
 public:
  // The folder of this program's settings for this user: %APPDATA%\san8editor on Windows
  // (the roaming application data), else $XDG_CONFIG_HOME/san8editor, or ~/.config/san8editor
  // when that is unset or not absolute. Empty when the system tells no such place.
  static std::filesystem::path SettingsFolder();
  // The language the user's system speaks to the user: the user's interface language on Windows,
  // the locale of messages elsewhere.
  static Language SystemLanguage();

  // The settings folder from the values of XDG_CONFIG_HOME and HOME (null when unset).
  static std::filesystem::path SettingsFolderFrom(const char* configHome, const char* home);
  // The language of the locale glibc takes for messages: the first set and non-empty of
  // LC_ALL, LC_MESSAGES and LANG (null when unset), e.g. "zh_TW.UTF-8" or "zh_HK.Big5HKSCS".
  static Language LanguageOfLocale(const char* all, const char* messages, const char* lang);
  // The language of a Windows language identifier, as GetUserDefaultUILanguage gives it:
  // traditional for Chinese of Taiwan, Hong Kong, Macau and the traditional script.
  static Language LanguageOfWindows(std::uint16_t languageId);
};

}  // namespace san8
