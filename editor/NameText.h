#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Language.h"

namespace san8 {

// The rules for a name between the player's text (UTF-8) and the game's Big5 bytes, shared by
// every front-end: what a name box shows, which characters it takes, what a save stores.
//
// Each rule comes in the two ways of writing Chinese, the language of the run unless one is
// named. Simplified shows and takes names through the code tables. Traditional has no table:
// the bytes are Big5 as the system has it (Big5Text), so every character the game can hold
// shows as itself and a typed name is stored as typed. The player's messages are in the
// language of the run either way.
class NameText {
 public:
  // A character that cannot be stored, and why (for the player).
  struct Refusal {
    std::string character;  // UTF-8
    std::string reason;
  };

  // The text shown for a stored Big5 name: converted to simplified Chinese, or in traditional
  // the Big5 decoded as it is (a pair that is no character shows as one U+FFFD).
  static std::string Show(const std::string& big5, Language language = CurrentLanguage());

  // Why this one character (UTF-8) cannot be part of a name, or nothing when it can.
  // Simplified: GBK cannot hold it, or the bytes it would be saved as are no Big5 (it has no Big5
  // form, so the game would show "？", or it converts to bytes that are no Big5 pair, as "€"
  // does); without the code tables the GBK bytes themselves are what would be saved, and are
  // judged so. Traditional: Big5 cannot hold it, or holds it outside the pairs a name may hold
  // (its user-defined area). A control character never.
  static std::optional<std::string> RefusalOf(std::string_view character,
                                              Language language = CurrentLanguage());
  // The first character of a text that cannot be stored.
  static std::optional<Refusal> FirstRefusal(std::string_view utf8,
                                             Language language = CurrentLanguage());
  // How many bytes the text takes in a name field, or nothing when it cannot be stored. A field
  // holds record::kMaxNameBytes.
  static std::optional<std::size_t> StoredBytes(std::string_view utf8,
                                                Language language = CurrentLanguage());

  // The Big5 bytes to store for a name box's text. A text equal to what `shownBig5` shows gives
  // exactly those bytes, whatever they are: converting it back could pick another traditional
  // form, or in traditional the standard one of two codes for the same character. Any other text
  // gives ASCII and Big5 bytes only: throws NameError naming the character and `box` when the
  // text cannot be stored so.
  static std::string ToBig5(const std::string& utf8, const std::optional<std::string>& shownBig5,
                            std::string_view box, Language language = CurrentLanguage());

  // Whether bytes are what a name may hold in the file: ASCII bytes and Big5 pairs (lead byte
  // 0xA1..0xF9, trail 0x40..0x7E or 0xA1..0xFE), nothing else.
  static bool IsAsciiOrBig5(std::string_view bytes);

  // The characters of a UTF-8 text, each as its own bytes; a byte that starts no valid
  // character stands alone.
  static std::vector<std::string_view> Characters(std::string_view utf8);
};

}  // namespace san8
