#pragma once

#include "Language.h"

namespace san8::test {

// Sets the language of the run for the life of the object, then puts the earlier one back, so a
// test in traditional mode leaves the next test in the default.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(Language language) : old_(CurrentLanguage()) {
    SetCurrentLanguage(language);
  }
  ~ScopedLanguage() { SetCurrentLanguage(old_); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  Language old_;
};

}  // namespace san8::test
