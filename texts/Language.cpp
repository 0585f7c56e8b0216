/*
 * Keeps the process's language in one function-local static that getter and setter share, and
 * matches locale-style names against two fixed lists.
 */
#include "Language.h"

#include <string>

namespace san8 {

namespace {

Language& Current() {
  static Language language = Language::Simplified;
  return language;
}

}  // namespace

Language CurrentLanguage() { return Current(); }

void SetCurrentLanguage(Language language) { Current() = language; }

std::optional<Language> LanguageNamed(std::string_view name) {
  // Demands exactly five bytes with the separator third, so "zh" and "zh_TW.UTF-8" both give
  // nothing, and folded[2] below is always in range.
  if (name.size() != 5 || (name[2] != '_' && name[2] != '-')) return std::nullopt;
  std::string folded;
  for (char c : name) folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  folded[2] = '_';
  for (const char* traditional : {"zh_tw", "zh_hk", "zh_mo"}) {
    if (folded == traditional) return Language::Traditional;
  }
  for (const char* simplified : {"zh_cn", "zh_sg"}) {
    if (folded == simplified) return Language::Simplified;
  }
  return std::nullopt;
}

}  // namespace san8
