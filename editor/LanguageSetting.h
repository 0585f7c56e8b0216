#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Language.h"

namespace san8 {

// The language a user chose in the window, remembered in one small file of the user's own
// (`language=zh_TW`), so that it wins over the system's language from then on. Nothing of it
// ever stops the program: a file that is missing, unreadable or not what was written is as if
// nothing were remembered, and a failed write is told to the caller, never thrown.
class LanguageSetting {
 public:
  // The settings file in `folder`, which is made when a language is remembered.
  explicit LanguageSetting(std::filesystem::path folder);
  // This user's, in UserSystem::SettingsFolder().
  static LanguageSetting ForUser();

  const std::filesystem::path& file() const { return file_; }

  // The language remembered, or nothing.
  std::optional<Language> Read() const;
  // Remembers `language`: written whole to a new file beside the old one, handed to the disk,
  // then renamed over it, so a crash leaves the old setting or the new one, never half of one.
  // False when it could not be remembered.
  bool Write(Language language) const;

  // The text of the file for `language`, and the language a file's text names.
  static std::string TextFor(Language language);
  static std::optional<Language> Parse(std::string_view text);

  // More than this is no file of ours, and is not read.
  static constexpr std::size_t kMaxBytes = 4096;

 private:
  std::filesystem::path folder_;
  std::filesystem::path file_;
};

// The language this user chose, if any.
std::optional<Language> RememberedLanguage();
// Remembers the language this user chose; false when it could not be.
bool RememberLanguage(Language language);

}  // namespace san8
