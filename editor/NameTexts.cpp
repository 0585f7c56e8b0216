/*
 * Fetches each message about names from the table of texts and fills in its arguments, whose order
 * must match the places in the text.
 */
#include "NameTexts.h"

#include "Texts.h"

namespace san8 {

std::string NameTexts::ControlCharacter(std::string_view code) {
  return Tr(TextId::NameControlCharacter, {code});
}

std::string NameTexts::NotGbk(std::string_view character) {
  return Tr(TextId::NameNotGbk, {character});
}

std::string NameTexts::NoBig5Form(std::string_view character) {
  return Tr(TextId::NameNoBig5Form, {character});
}

std::string NameTexts::NotBig5(std::string_view character) {
  return Tr(TextId::NameNotBig5, {character});
}

// `reason` is already a finished message: NameText::RefusalOf gets it from one of the functions
// above, and NameText::ToBig5 has it wrapped here with the box.
std::string NameTexts::BoxRefused(std::string_view box, std::string_view reason) {
  return Tr(TextId::NameBoxRefused, {box, reason});
}

std::string NameTexts::BoxNotBig5(std::string_view box, std::string_view text) {
  return Tr(TextId::NameBoxNotBig5, {box, text});
}

}  // namespace san8
