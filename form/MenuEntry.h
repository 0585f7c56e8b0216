#pragma once

#include <string>

#include "Command.h"

namespace san8::form {

// One entry of the main menu. Captions are UTF-8 and mark their key with "&".
struct MenuEntry {
  enum class Kind {
    // A menu on the bar.
    Menu,
    // A command in the menu named by `menu`.
    Item,
    Separator,
    // A plain entry on the bar itself, with no menu.
    BarItem,
  };
  Kind kind = Kind::Item;
  std::string objectName;
  std::string caption;
  std::string menu;  // the objectName of its menu; empty on the bar
  Command command = Command::None;
  bool enabled = true;  // at start
  // The key that runs it from anywhere in the window, "Ctrl+" and a capital letter; empty for
  // none. The menu shows it beside the caption.
  std::string shortcut{};
  // Another key that runs it too, not shown ("Ctrl+Shift+Z" beside Ctrl+Y); empty for none.
  std::string otherShortcut{};
};

}  // namespace san8::form
