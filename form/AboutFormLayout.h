#pragma once

#include <string>
#include <vector>

#include "ControlEntry.h"
#include "FontRole.h"
#include "Rect.h"

namespace san8::form {

// The About box: a fixed dialog at a fixed place on the screen, credit lines and a close button.
class AboutFormLayout {
 public:
  static constexpr const char* kWindowName = "About_Form";
  static constexpr int kWidth = 315;
  static constexpr int kHeight = 168;
  // Where the box stands on the screen.
  static constexpr int kLeft = 495;
  static constexpr int kTop = 311;
  // The box's own font, which none of its controls takes.
  static constexpr FontRole kFont = FontRole::AboutForm;

  static std::string Title();
  // Every control, in the box (parent kWindowName).
  static const std::vector<ControlEntry>& Controls();
};

}  // namespace san8::form
