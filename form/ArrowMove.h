#pragma once

#include <string_view>
#include <vector>

#include "Arrow.h"
#include "ControlEntry.h"

namespace san8::form {

// Where an arrow key takes the keyboard from a control that stops Tab once for all of its kind
// (the skills): to the nearest control of that kind in the arrow's direction as they stand on
// screen. Past the end of a row Left and Right go on to the previous or next one in reading
// order, so one of them alone reaches every control; Up and Down stop at the edge.
class ArrowMove {
 public:
  // The control the keyboard goes to; `from` itself where nothing lies that way, nullptr when
  // `from` is not in `controls`.
  static const ControlEntry* Target(const std::vector<ControlEntry>& controls,
                                    std::string_view from, Arrow arrow);
};

}  // namespace san8::form
