#include "NameText.h"

#include <cstdio>

#include "Big5Text.h"
#include "CodeTables.h"
#include "GbkText.h"
#include "NameError.h"
#include "NameTexts.h"
#include "TextConversion.h"
#include "VisibleText.h"

namespace san8 {

namespace {

// What the code tables give for a character they have no counterpart for: "？" in each.
constexpr std::string_view kBig5Question = "\xA1\x48";
constexpr std::string_view kGbkQuestion = "\xA3\xBF";

std::size_t Utf8Width(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t width = 1;
  if (lead >= 0xF0 && lead <= 0xF4) {
    width = 4;
  } else if (lead >= 0xE0) {
    width = 3;
  } else if (lead >= 0xC2) {
    width = 2;
  }
  if (width == 1 || at + width > text.size()) return 1;
  for (std::size_t i = 1; i < width; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  }
  return width;
}

// The bytes a text would be saved as, when every character has some.
std::optional<std::string> Encoded(std::string_view utf8, Language language) {
  if (language == Language::Traditional) return Big5Text::FromUtf8(utf8);
  const std::optional<std::string> gbk = GbkText::FromUtf8(utf8);
  if (!gbk) return std::nullopt;
  return GbkToBig5(*gbk);
}

}  // namespace

bool NameText::IsAsciiOrBig5(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) continue;
    if (lead < 0xA1 || lead > 0xF9 || i + 1 >= bytes.size()) return false;
    const auto trail = static_cast<unsigned char>(bytes[++i]);
    if (!((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE))) return false;
  }
  return true;
}

std::vector<std::string_view> NameText::Characters(std::string_view utf8) {
  std::vector<std::string_view> characters;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t width = Utf8Width(utf8, i);
    characters.push_back(utf8.substr(i, width));
    i += width;
  }
  return characters;
}

std::string NameText::Show(const std::string& big5, Language language) {
  if (language == Language::Traditional) return Big5Text::ToUtf8(big5);
  return GbkText::ToUtf8(Big5ToGbk(big5));
}

std::optional<std::string> NameText::RefusalOf(std::string_view character, Language language) {
  // A line break or a zero byte in a name would garble the game's text, and a zero would even
  // end the surname early and empty the slot.
  if (character.size() == 1 &&
      (static_cast<unsigned char>(character[0]) < 0x20 || character[0] == '\x7F')) {
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character[0]));
    return NameTexts::ControlCharacter(code);
  }
  if (language == Language::Traditional) {
    // Big5 as the system has it also encodes its user-defined area and a lone 0x80 (U+0080),
    // which are no pairs the game's names hold.
    const std::optional<std::string> big5 = Big5Text::FromUtf8(character);
    if (!big5 || !IsAsciiOrBig5(*big5)) return NameTexts::NotBig5(VisibleText::Of(character));
    return std::nullopt;
  }
  const std::optional<std::string> gbk = GbkText::FromUtf8(character);
  if (!gbk) return NameTexts::NotGbk(VisibleText::Of(character));
  // What counts is the bytes the save would write: the C library's GBK gives "€" as the single
  // byte 0x80, which converts to nothing and is no Big5.
  const std::string big5 = GbkToBig5(*gbk);
  const bool question =
      GbkToBig5Table() != nullptr && *gbk != kGbkQuestion && big5 == kBig5Question;
  if (question || !IsAsciiOrBig5(big5)) return NameTexts::NoBig5Form(VisibleText::Of(character));
  return std::nullopt;
}

std::optional<NameText::Refusal> NameText::FirstRefusal(std::string_view utf8, Language language) {
  for (std::string_view character : Characters(utf8)) {
    if (std::optional<std::string> reason = RefusalOf(character, language)) {
      return Refusal{std::string(character), *reason};
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> NameText::StoredBytes(std::string_view utf8, Language language) {
  if (FirstRefusal(utf8, language)) return std::nullopt;
  // The conversion to Big5 keeps the length, so in simplified the GBK bytes count.
  const std::optional<std::string> bytes =
      language == Language::Traditional ? Big5Text::FromUtf8(utf8) : GbkText::FromUtf8(utf8);
  if (!bytes) return std::nullopt;
  return bytes->size();
}

std::string NameText::ToBig5(const std::string& utf8, const std::optional<std::string>& shownBig5,
                             std::string_view box, Language language) {
  if (shownBig5 && utf8 == Show(*shownBig5, language)) return *shownBig5;
  if (std::optional<Refusal> refusal = FirstRefusal(utf8, language)) {
    throw NameError(NameTexts::BoxRefused(box, refusal->reason));
  }
  // Every character passed, so the whole text converts; the bytes are judged once more as a
  // whole, so nothing but ASCII and Big5 can reach the file whatever the tables hold.
  const std::string big5 = Encoded(utf8, language).value_or(std::string());
  if (!IsAsciiOrBig5(big5)) throw NameError(NameTexts::BoxNotBig5(box, VisibleText::Of(utf8)));
  return big5;
}

}  // namespace san8
