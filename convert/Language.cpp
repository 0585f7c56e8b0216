/*
 * Keeps the language in one function-local static, which getter and setter reach by reference.
 */
#include "Language.h"

namespace san8 {

namespace {

Language& Current() {
  static Language language = Language::Simplified;
  return language;
}

}  // namespace

Language CurrentLanguage() { return Current(); }

void SetCurrentLanguage(Language language) { Current() = language; }

}  // namespace san8
