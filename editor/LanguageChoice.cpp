/*
 * Settles the language of a run by precedence and sets it as the current one.
 */
#include "LanguageChoice.h"

#include "LanguageSetting.h"
#include "UserSystem.h"

namespace san8 {

Language LanguageChoice::For(std::optional<Language> commandLine,
                             std::optional<Language> remembered, Language system) {
  return commandLine.value_or(remembered.value_or(system));
}

Language LanguageChoice::AtStart(std::optional<Language> commandLine) {
  // The system's language is asked for in each case, even when one of the other two wins.
  const Language chosen = For(commandLine, commandLine ? std::nullopt : RememberedLanguage(),
                              UserSystem::SystemLanguage());
  SetCurrentLanguage(chosen);
  return chosen;
}

}  // namespace san8
