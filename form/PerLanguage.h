#pragma once

#include "Language.h"

namespace san8::form {

// What `Build` makes, made once in each language from that language's texts; the one of the
// run's language.
template <auto Build>
const auto& PerLanguage() {
  using Built = decltype(Build());
  auto madeIn = [](Language language) {
    const Language was = CurrentLanguage();
    SetCurrentLanguage(language);
    Built built = Build();
    SetCurrentLanguage(was);
    return built;
  };
  static const Built simplified = madeIn(Language::Simplified);
  static const Built traditional = madeIn(Language::Traditional);
  return CurrentLanguage() == Language::Traditional ? traditional : simplified;
}

}  // namespace san8::form
