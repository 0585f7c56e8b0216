#pragma once

#include <optional>

#include "Language.h"

namespace san8 {

// Which language a run speaks: the one the command line names, for that run only; else the one
// the user chose in the window and that was remembered; else the system's.
class LanguageChoice {
 public:
  static Language For(std::optional<Language> commandLine, std::optional<Language> remembered,
                      Language system);
  // Chooses by the rule, from this user's setting and system, and makes it the language of the
  // run. The setting is read only when the command line names no language.
  static Language AtStart(std::optional<Language> commandLine);
};

}  // namespace san8
