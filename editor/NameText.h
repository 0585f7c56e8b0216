#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace san8 {

// The rules for a name between the player's text (UTF-8) and the game's Big5 bytes, shared by
// every front-end: what a name box shows, which characters it takes, what a save stores.
class NameText {
 public:
  // A character that cannot be stored, and why (for the player).
  struct Refusal {
    std::string character;  // UTF-8
    std::string reason;
  };

  // The text shown for a stored Big5 name: converted to simplified Chinese.
  static std::string Show(const std::string& big5);

  // Why this one character (UTF-8) cannot be part of a name: GBK cannot hold it, or it has no
  // Big5 form, so the game would show "？" for it. Nothing when it can. The Big5 check needs the
  // code tables and is off without them, as the conversion is.
  static std::optional<std::string> RefusalOf(std::string_view character);
  // The first character of a text that cannot be stored.
  static std::optional<Refusal> FirstRefusal(std::string_view utf8);
  // How many bytes the text takes in a name field, or nothing when it cannot be stored. A field
  // holds record::kMaxNameBytes.
  static std::optional<std::size_t> StoredBytes(std::string_view utf8);

  // The Big5 bytes to store for a name box's text. A text equal to what `shownBig5` shows gives
  // exactly those bytes: converting it back could pick another traditional form. Throws
  // NameError naming the character and `box` when the text cannot be stored.
  static std::string ToBig5(const std::string& utf8, const std::optional<std::string>& shownBig5,
                            std::string_view box);

  // The characters of a UTF-8 text, each as its own bytes; a byte that starts no valid
  // character stands alone.
  static std::vector<std::string_view> Characters(std::string_view utf8);
};

}  // namespace san8
