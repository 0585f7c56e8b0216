#pragma once

#include <string>
#include <vector>

#include "ControlEntry.h"
#include "MenuEntry.h"

namespace san8::web {

// A window's description as the page builds it: each control with its kind, name, place, texts
// and font; the menu with its keys.
class FormJson {
 public:
  static std::string Controls(const std::vector<form::ControlEntry>& controls);
  static std::string Menu(const std::vector<form::MenuEntry>& menu);
  static std::string Names(const std::vector<std::string>& names);
};

}  // namespace san8::web
