#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ControlEntry.h"
#include "FileFilter.h"
#include "FontRole.h"
#include "MenuEntry.h"
#include "Rect.h"

namespace san8::form {

// The editor's main window: its controls at their places, its menu, its keyboard order, its
// file dialog's file types. Every window of the editor builds from this.
class MainFormLayout {
 public:
  static constexpr const char* kWindowName = "MainForm";
  static constexpr const char* kMenuBarName = "MainMenu";
  // The window below its menu bar, where every control is placed.
  static constexpr const char* kClientArea = "ClientArea";
  // The list of characters, and the box a name is first typed in.
  static constexpr const char* kListName = "StringGrid";
  static constexpr const char* kFirstNameBox = "first_name";
  static constexpr int kClientWidth = 687;
  static constexpr int kClientHeight = 439;
  static constexpr int kToolBarHeight = 29;
  static constexpr int kStatusBarHeight = 19;
  // The client area's font, which its controls take unless they name their own.
  static constexpr FontRole kClientFont = FontRole::Song12;
  // The file the open dialog offers at first.
  static constexpr const char* kOfferedFile = "svd_sys.sav";

  // The window's caption: the title, two blanks, the credit.
  static std::string Title();

  // Every control, parents before their children. Where two overlap, the later stands above.
  static const std::vector<ControlEntry>& Controls();
  // The control of that name, or nullptr.
  static const ControlEntry* Find(std::string_view objectName);
  // Where a control stands in the client area, through the group boxes it stands in.
  static Rect InClientArea(std::string_view objectName);

  // The menu bar's entries in order; each item follows its menu.
  static const std::vector<MenuEntry>& Menu();
  // The controls Tab walks, in order; the others never take the focus from it. Controls of a
  // kind that stops Tab once (the skills) stand together in it.
  static const std::vector<std::string>& TabOrder();
  // The file-open dialog's file types; the first is chosen at first.
  static const std::vector<FileFilter>& FileFilters();
};

}  // namespace san8::form
