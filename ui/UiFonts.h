#pragma once

#include <QFont>

#include "FontRole.h"

namespace san8 {

// The fonts the windows ask for, and what stands in for them where they are missing.
class UiFonts {
 public:
  // "宋体" → "SimSun", then "AR PL UMing CN"; "华文行楷" → "AR PL UKai CN";
  // "MS Sans Serif" → the platform's sans serif. Call once, after the application exists.
  static void InstallSubstitutes();

  // The font the windows' description names.
  static QFont Of(form::FontRole role);

  // Every control that shows Chinese text: "宋体", 12-pixel characters, regular, drawn without
  // antialiasing so that the font's own 12-pixel bitmaps are used where it has them.
  static QFont Song12();
  // The main window's own font, which only the tool bar takes: "MS Sans Serif" 11 px bold.
  static QFont MainWindowFont();
  // The About box's font, which no control of it takes: "MS Sans Serif" 11 px regular.
  static QFont AboutFormFont();
  // The About box's heading: "华文行楷", 21-pixel characters.
  static QFont AboutHeading();
};

}  // namespace san8
