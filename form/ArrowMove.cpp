/*
 * Finds the control an arrow key moves to, among those of the same kind as the one it starts from.
 * Positions are first turned into window coordinates, so controls with different parents can be
 * compared. The nearest one in line wins; failing that, Left and Right step through reading order,
 * while Up and Down stay put. Null comes back only for an unknown start name.
 */
#include "ArrowMove.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "Rect.h"

namespace san8::form {

namespace {

// Where a control stands in its window, through the controls it stands in.
Rect InWindow(const std::vector<ControlEntry>& controls, const ControlEntry& control) {
  // Each round adds the parent's offset and moves up to its own parent, ending at a name no
  // control has, such as the window's. Parent names must therefore not form a cycle.
  Rect rect = control.rect;
  const std::string* parent = &control.parent;
  for (bool found = true; found;) {
    found = false;
    for (const ControlEntry& other : controls) {
      if (other.objectName != *parent) continue;
      rect.x += other.rect.x;
      rect.y += other.rect.y;
      parent = &other.parent;
      found = true;
      break;
    }
  }
  return rect;
}

}  // namespace

const ControlEntry* ArrowMove::Target(const std::vector<ControlEntry>& controls,
                                      std::string_view from, Arrow arrow) {
  const ControlEntry* start = nullptr;
  std::vector<const ControlEntry*> kin;
  for (const ControlEntry& control : controls) {
    if (control.objectName == from) start = &control;
  }
  if (start == nullptr) return nullptr;
  // A second pass, because the start's kind must be known first and it may stand anywhere in the
  // list.
  for (const ControlEntry& control : controls) {
    if (control.kind == start->kind) kin.push_back(&control);
  }

  const Rect here = InWindow(controls, *start);
  const int hereX = here.x + here.width / 2;
  const int hereY = here.y + here.height / 2;
  const bool across = arrow == Arrow::Left || arrow == Arrow::Right;
  const int sign = arrow == Arrow::Right || arrow == Arrow::Down ? 1 : -1;
  const ControlEntry* best = nullptr;
  int bestDistance = std::numeric_limits<int>::max();
  for (const ControlEntry* other : kin) {
    if (other == start) continue;
    const Rect there = InWindow(controls, *other);
    // Centres less than half the start's size apart are in line: at height 22, a dy of 10 counts
    // and 11 does not.
    const int dx = there.x + there.width / 2 - hereX;
    const int dy = there.y + there.height / 2 - hereY;
    // In the same row for Left and Right, the same column for Up and Down.
    const bool inLine = across ? std::abs(dy) * 2 < here.height : std::abs(dx) * 2 < here.width;
    // Positive when the control lies the way the key points: for Left, a dx of -40 times -1 gives
    // 40.
    const int ahead = (across ? dx : dy) * sign;
    if (inLine && ahead > 0 && ahead < bestDistance) {
      best = other;
      bestDistance = ahead;
    }
  }
  if (best != nullptr) return best;
  if (!across) return start;
  // Past the end of a row: on to the next in reading order, or back to the previous.
  std::vector<std::pair<Rect, const ControlEntry*>> reading;
  for (const ControlEntry* other : kin) reading.emplace_back(InWindow(controls, *other), other);
  std::stable_sort(reading.begin(), reading.end(), [&](const auto& a, const auto& b) {
    const int rowA = a.first.y + a.first.height / 2;
    const int rowB = b.first.y + b.first.height / 2;
    if (std::abs(rowA - rowB) * 2 >= here.height) return rowA < rowB;
    return a.first.x < b.first.x;
  });
  for (std::size_t i = 0; i < reading.size(); ++i) {
    if (reading[i].second != start) continue;
    // There is no wrapping: at either end of the reading order the start itself is returned.
    if (sign > 0 && i + 1 < reading.size()) return reading[i + 1].second;
    if (sign < 0 && i > 0) return reading[i - 1].second;
  }
  return start;
}

}  // namespace san8::form
