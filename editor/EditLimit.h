#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace san8 {

// What an edit box with a limit lets in of a typed or pasted text, shared by every window's boxes.
// Texts are UTF-8.
class EditLimit {
 public:
  // How long a text is in the box's own unit, or nothing when it cannot be stored at all.
  using Measure = std::function<std::optional<std::size_t>(std::string_view)>;
  // Why one character cannot be stored, or nothing when it can.
  using Refusal = std::function<std::optional<std::string>(std::string_view)>;

  struct Insert {
    std::string kept;                    // the characters that came in, in order
    std::optional<std::string> refusal;  // why the first refused character was refused
  };

  EditLimit(std::size_t limit, Measure measure, Refusal refusal = {});

  // A name box: GBK bytes counted up to `limitBytes`, and the names' refusals.
  static EditLimit NameBox(std::size_t limitBytes);

  bool Fits(std::string_view text) const;
  // Of `incoming`, typed or pasted between `head` and `tail`, keeps in order what still fits;
  // a character that merely did not fit is left out plainly, one that cannot be stored says why.
  Insert Take(std::string_view head, std::string_view incoming, std::string_view tail) const;

 private:
  std::size_t limit_;
  Measure measure_;
  Refusal refusal_;
};

}  // namespace san8
