#pragma once

namespace san8::form {

// Which font a control's text is drawn in; FontChoice says what each one is.
enum class FontRole {
  // Every control that shows Chinese text.
  Song12,
  // The same, underlined: the About box's credit lines.
  Song12Underlined,
  // The main window's own font, which only the tool bar takes.
  WindowFont,
  // The system's status bar font.
  StatusBar,
  // The About box's own font, which none of its controls takes.
  AboutForm,
  // The About box's heading.
  AboutHeading,
};

}  // namespace san8::form
