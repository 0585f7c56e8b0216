#pragma once

#include <string>

namespace san8::web {

// The page's side of the program (page.js): every call hands one JSON message across, and the
// page's answer back as text. Nothing else passes between the two.
class PageCalls {
 public:
  // Something the page shows; no answer. Kept until the program next reads, asks or returns to
  // the page (Flush), so that a character shown is one message, not sixty.
  static void Tell(const std::string& json);
  // Hands the page what it was told, in order.
  static void Flush();
  // Something the page holds now (a box's text): answered at once.
  static std::string Read(const std::string& json);
  // A question in a dialog of the page: the program waits until the player answers.
  static std::string Ask(const std::string& json);
};

}  // namespace san8::web
