#include "FontChoice.h"

namespace san8::form {

FontChoice FontChoice::Of(FontRole role) {
  switch (role) {
    case FontRole::Song12:
      return {"宋体", 12, false, false};
    case FontRole::Song12Underlined:
      return {"宋体", 12, false, true};
    case FontRole::WindowFont:
      return {"MS Sans Serif", 11, true, false};
    case FontRole::StatusBar:
      return {};
    case FontRole::AboutForm:
      return {"MS Sans Serif", 11, false, false};
    case FontRole::AboutHeading:
      return {"华文行楷", 21, false, false};
  }
  return {};
}

}  // namespace san8::form
