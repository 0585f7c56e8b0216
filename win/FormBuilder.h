#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Command.h"
#include "ControlEntry.h"
#include "FontRole.h"
#include "MenuEntry.h"

namespace san8::win {

// Makes the Win32 controls and the menu of a window's description (form/), places them for a
// DPI in the fonts of the description, and puts their texts into the language of the run
// again. A control's WM_COMMAND id, or a menu item's, leads back to what it was made from.
class FormBuilder {
 public:
  struct Made {
    const form::ControlEntry* described;
    HWND hwnd;
    int id;
  };

  FormBuilder(HINSTANCE instance, HWND window);
  ~FormBuilder();
  FormBuilder(const FormBuilder&) = delete;
  FormBuilder& operator=(const FormBuilder&) = delete;

  void BuildMenu(const std::vector<form::MenuEntry>& menu);
  // `controls` must outlive the builder: what it made keeps pointing into it.
  // Every control, at no place yet (Place), with WM_COMMAND ids from `firstId` in order; a
  // dialog's OK and Cancel buttons take IDOK and IDCANCEL, which Enter and Esc press, so
  // `firstId` must lie past the system's ids (IDOK 1 … IDCONTINUE 11).
  void BuildControls(const std::vector<form::ControlEntry>& controls, int firstId = 1000);
  // Only these stop Tab, in this order; group boxes stand behind what is in them.
  void SetTabOrder(const std::vector<std::string>& order);
  // Makes the fonts for `dpi`, and puts every control at its place in them, with its picture
  // and its tool tip. `inClientArea` gives where a control stands in the window, unscaled; by
  // default its own place.
  void Place(UINT dpi, form::Rect (*inClientArea)(std::string_view objectName) = nullptr);

  // The captions, items and menu texts as the description now gives them; the player's texts,
  // a list's choice and the menu's states stay.
  void ShowTexts(const std::vector<form::ControlEntry>& controls,
                 const std::vector<form::MenuEntry>& menu);
  // The size of a menu entry the window draws itself (a greyed entry on the bar), and its
  // drawing: false for anything else.
  bool MeasureMenuEntry(MEASUREITEMSTRUCT& item) const;
  bool DrawMenuEntry(const DRAWITEMSTRUCT& item) const;
  // Runs a menu item's shortcut key: true when `message` was one (it then goes no further).
  bool TranslateShortcut(MSG& message) const;
  // Enables every control and menu item bound to `command`.
  void SetEnabled(form::Command command, bool enabled);
  // The caption of the menu items bound to `command`; their shortcut stays beside it.
  void SetMenuCaption(form::Command command, const std::string& caption);

  // What the control or menu item with WM_COMMAND id `id` was made from, or nullptr.
  const Made* ControlById(int id) const;
  const form::MenuEntry* MenuItemById(int id) const;
  HWND Control(std::string_view objectName) const;
  UINT MenuCommand(std::string_view objectName) const;
  HFONT Font(form::FontRole role) const;
  const std::vector<Made>& made() const { return made_; }
  // The tool tips of the controls, which the window may give tools of its own.
  HWND toolTips() const { return toolTips_; }

 private:
  void MakeFonts(UINT dpi);
  // The menu entry a WM_MEASUREITEM or WM_DRAWITEM is about, when it is one this builder made.
  const form::MenuEntry* DrawnEntry(UINT type, UINT id, ULONG_PTR data) const;
  // The system's menu font at the DPI of the last Place; the caller deletes it.
  HFONT MenuFont() const;

  HINSTANCE instance_;
  HWND window_;
  HMENU menu_ = nullptr;
  UINT dpi_ = 96;
  HACCEL shortcuts_ = nullptr;
  HWND toolTips_ = nullptr;
  std::vector<Made> made_;
  std::map<int, const form::MenuEntry*> menuItems_;
  std::map<form::FontRole, HFONT> fonts_;
  // What a screen reader calls each control, by objectName; the controls keep pointing here.
  std::map<std::string, std::wstring, std::less<>> spoken_;
  std::vector<HICON> pictures_;
};

}  // namespace san8::win
