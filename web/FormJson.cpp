/*
 * Turns window descriptions into the JSON from which the page builds its controls and menus.
 * Controls writes one object per control, in the order of the description, taking the type word
 * from KindName, the font from Font and the rows of an image from PictureRows. Menu does the same
 * for menu entries, and Names writes a plain list of strings. Nothing is kept between calls, and
 * each result is a complete JSON array that a caller can put into a larger message with
 * JsonText::AddJson.
 */
#include "FormJson.h"

#include <cstdio>

#include "FontChoice.h"
#include "JsonText.h"

namespace san8::web {

namespace {

// The tool bar's pictures, the files the other windows show.
#include "open.xpm"
#include "save.xpm"

using form::ControlKind;

// The words are part of the message to the page, so changing one changes what the page receives.
// The switch has no default, which lets a compiler that warns about unhandled enumerators point
// here when a kind is added.
const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return "Label";
    case ControlKind::CreditLabel:
      return "CreditLabel";
    case ControlKind::NameEdit:
      return "NameEdit";
    case ControlKind::AbilityEdit:
      return "AbilityEdit";
    case ControlKind::GroupBox:
      return "GroupBox";
    case ControlKind::ToolBar:
      return "ToolBar";
    case ControlKind::StatusBar:
      return "StatusBar";
    case ControlKind::PictureButton:
      return "PictureButton";
    case ControlKind::TextButton:
      return "TextButton";
    case ControlKind::SkillButton:
      return "SkillButton";
    case ControlKind::FillButton:
      return "FillButton";
    case ControlKind::TacticList:
      return "TacticList";
    case ControlKind::ChoiceList:
      return "ChoiceList";
    case ControlKind::CheckList:
      return "CheckList";
    case ControlKind::StringGrid:
      return "StringGrid";
    case ControlKind::ReportList:
      return "ReportList";
    case ControlKind::Table:
      return "Table";
    case ControlKind::OkButton:
      return "OkButton";
    case ControlKind::CancelButton:
      return "CancelButton";
  }
  // Reached only by a value that matches none of the cases above.
  return "Label";
}

// Copies the XPM strings of a named picture. A name other than "open" or "save", or a header
// without four numbers, gives no rows.
std::vector<std::string> PictureRows(const std::string& picture) {
  const char* const* xpm = picture == "open" ? open_xpm : picture == "save" ? save_xpm : nullptr;
  std::vector<std::string> rows;
  if (xpm == nullptr) return rows;
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4) return rows;
  // An XPM holds one header string, then one string per colour, then one per row of pixels. A
  // header of "16 16 4 1" gives 1 + 4 + 16 = 21 strings. The count has to come from the header,
  // because the pointer does not carry the array's length.
  for (int i = 0; i < 1 + colours + height; ++i) rows.emplace_back(xpm[i]);
  return rows;
}

std::string Font(form::FontRole role) {
  const form::FontChoice font = form::FontChoice::Of(role);
  return JsonText()
      .Add("family", font.family)
      .Add("windowsName", font.windowsName)
      .Add("pixels", font.pixels)
      .Add("bold", font.bold)
      .Add("underline", font.underline)
      .Done();
}

}  // namespace

std::string FormJson::Controls(const std::vector<form::ControlEntry>& controls) {
  std::vector<std::string> all;
  all.reserve(controls.size());
  for (const form::ControlEntry& c : controls) {
    JsonText json;
    json.Add("kind", KindName(c.kind))
        .Add("name", c.objectName)
        .Add("parent", c.parent)
        .AddJson("rect", JsonText()
                             .Add("x", c.rect.x)
                             .Add("y", c.rect.y)
                             .Add("width", c.rect.width)
                             .Add("height", c.rect.height)
                             .Done())
        .Add("caption", c.caption)
        .AddJson("font", Font(c.font))
        .Add("toolTip", c.toolTip)
        .Add("accessibleName", c.accessibleName)
        .Add("command", static_cast<int>(c.command))
        .Add("index", c.index)
        .Add("enabled", c.enabled)
        .Add("maxBytes", c.maxBytes)
        .Add("maxCharacters", c.maxCharacters)
        .AddJson("items", JsonText::Texts(c.items))
        .Add("itemHeight", c.itemHeight)
        .Add("columnWidth", c.columnWidth);
    // Only a control with a colour of its own gets this key. The buffer has room for exactly the
    // hash sign, six hex digits and the closing zero: 255, 128, 0 becomes "#ff8000".
    if (c.colour) {
      char colour[8];
      std::snprintf(colour, sizeof(colour), "#%02x%02x%02x", c.colour->red, c.colour->green,
                    c.colour->blue);
      json.Add("colour", colour);
    }
    // A picture name that PictureRows does not know still gets the key, with an empty array; a
    // control without a picture has no key at all.
    if (!c.picture.empty()) json.AddJson("picture", JsonText::Texts(PictureRows(c.picture)));
    all.push_back(json.Done());
  }
  return JsonText::Array(all);
}

std::string FormJson::Menu(const std::vector<form::MenuEntry>& menu) {
  std::vector<std::string> all;
  all.reserve(menu.size());
  for (const form::MenuEntry& m : menu) {
    // A kind other than the three tested here is written as "Item".
    const char* kind = m.kind == form::MenuEntry::Kind::Menu        ? "Menu"
                       : m.kind == form::MenuEntry::Kind::Separator ? "Separator"
                       : m.kind == form::MenuEntry::Kind::BarItem   ? "BarItem"
                                                                    : "Item";
    all.push_back(JsonText()
                      .Add("kind", kind)
                      .Add("name", m.objectName)
                      .Add("caption", m.caption)
                      .Add("menu", m.menu)
                      .Add("command", static_cast<int>(m.command))
                      .Add("enabled", m.enabled)
                      .Add("shortcut", m.shortcut)
                      .Add("otherShortcut", m.otherShortcut)
                      .Done());
  }
  return JsonText::Array(all);
}

std::string FormJson::Names(const std::vector<std::string>& names) {
  return JsonText::Texts(names);
}

}  // namespace san8::web
