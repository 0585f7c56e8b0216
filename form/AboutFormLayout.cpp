#include "AboutFormLayout.h"

#include "PerLanguage.h"
#include "Texts.h"

namespace san8::form {

namespace {

constexpr const char* kBox = AboutFormLayout::kWindowName;
constexpr Colour kRed{255, 0, 0};
constexpr Colour kTeal{0, 128, 128};
constexpr Colour kBlue{0, 0, 255};

ControlEntry Credit(const char* name, TextId text, Rect rect) {
  return {.kind = ControlKind::CreditLabel,
          .objectName = name,
          .parent = kBox,
          .rect = rect,
          .caption = std::string(Tr(text)),
          .font = FontRole::Song12Underlined,
          .colour = kBlue};
}

std::vector<ControlEntry> BuildAboutControls() {
  return {
      // 21-pixel characters; a window whose stand-in font is wider may make them smaller, so
      // the whole heading shows.
      {.kind = ControlKind::Label,
       .objectName = "Label1",
       .parent = kBox,
       .rect = {16, 16, 279, 22},
       .caption = std::string(Tr(TextId::AboutHeading)),
       .font = FontRole::AboutHeading,
       .colour = kRed},
      {.kind = ControlKind::Label,
       .objectName = "Label2",
       .parent = kBox,
       .rect = {64, 64, 180, 12},
       .caption = std::string(Tr(TextId::ProgramLine)),
       .colour = kTeal},
      Credit("Label3", TextId::VersionLine, {72, 88, 138, 12}),
      // Label5 stands above Label4 on the box.
      Credit("Label5", TextId::LicenceLine, {72, 112, 156, 12}),
      Credit("Label4", TextId::ReportLine, {72, 136, 120, 12}),
      // The box's one button: it takes the keyboard, and Enter or Esc closes the box.
      {.kind = ControlKind::OkButton,
       .objectName = "SpeedButton1",
       .parent = kBox,
       .rect = {248, 136, 41, 22},
       .caption = std::string(Tr(TextId::CloseButton)),
       .command = Command::CloseAbout},
  };
}

}  // namespace

std::string AboutFormLayout::Title() { return std::string(Tr(TextId::AboutTitle)); }

const std::vector<ControlEntry>& AboutFormLayout::Controls() {
  return PerLanguage<&BuildAboutControls>();
}

}  // namespace san8::form
