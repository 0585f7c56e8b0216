#pragma once

namespace san8::form {

// What a control is; each window makes its own kind of control for each.
enum class ControlKind {
  // A line of text.
  Label,
  // A credit line of the About box: underlined, coloured, nothing happens on a click.
  CreditLabel,
  // A name box: counts GBK bytes up to `maxBytes`.
  NameEdit,
  // An ability box: counts characters up to `maxCharacters`.
  AbilityEdit,
  // A framed box with a caption; the controls that name it as parent stand in it.
  GroupBox,
  // The tool bar: along the top edge, as wide as the window.
  ToolBar,
  // The status line: along the bottom edge, as wide as the window.
  StatusBar,
  // A flat button without focus that shows a picture; the keyboard has the menu's item.
  PictureButton,
  // A flat button without focus that shows its caption.
  TextButton,
  // A skill: a flat button, raised and filled in the highlight colours while the skill is
  // chosen. The skills stop Tab once, at the one the keyboard was last on; the arrow keys move
  // among them (ArrowMove) and Space chooses or drops one. A click leaves the keyboard where it
  // was.
  SkillButton,
  // A push button that fills a group of values.
  FillButton,
  // A drop-down list of fixed items, none chosen at start.
  TacticList,
  // A drop-down of fixed items, the first chosen at start.
  ChoiceList,
  // A list of fixed items, each with a box to tick, none ticked at start: one Tab stop, the
  // arrows move, Space or a click on the box ticks or clears an item.
  CheckList,
  // The list of characters: one column of rows, no headers.
  StringGrid,
  // Rows of texts in columns under headers, one row chosen at a time: `items` are the columns'
  // captions, `columnWidth` the first column's width; the last takes the rest.
  ReportList,
  // The table of all characters: rows of texts in columns under `items`, sorted by a click on
  // a heading, several rows chosen at a time; `columnWidth` is the narrowest column's width.
  Table,
  // A dialog's push buttons: the one Enter presses, and the one Esc presses.
  OkButton,
  CancelButton,
};

}  // namespace san8::form
