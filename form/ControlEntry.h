#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Colour.h"
#include "Command.h"
#include "ControlKind.h"
#include "FontRole.h"
#include "Rect.h"

namespace san8::form {

// One control of a window. Texts are UTF-8.
struct ControlEntry {
  ControlKind kind = ControlKind::Label;
  std::string objectName{};
  // The objectName of the group box or tool bar it stands in, or of the window's client area.
  std::string parent{};
  Rect rect{};  // in its parent
  std::string caption{};
  FontRole font = FontRole::Song12;
  std::optional<Colour> colour{};  // the text's, where it is not the system's
  std::string toolTip{};
  // What a screen reader calls it where the caption alone does not say it (a box, a picture,
  // one of three 全满); empty: its caption.
  std::string accessibleName{};
  Command command = Command::None;
  // Which name, ability, skill or tactic the control stands for, from 0; -1 for none.
  int index = -1;
  bool enabled = true;
  int maxBytes = 0;       // NameEdit
  int maxCharacters = 0;  // AbilityEdit
  // PictureButton: the picture's name ("open", "save") and size; light grey is transparent.
  std::string picture{};
  int pictureWidth = 0;
  int pictureHeight = 0;
  std::vector<std::string> items{};  // the lists' items; a table's headings
  // TacticList, ChoiceList: of an opened list's item; StringGrid, CheckList: of a row
  int itemHeight = 0;
  int columnWidth = 0;  // StringGrid
};

}  // namespace san8::form
