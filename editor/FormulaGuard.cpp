/*
 * Guard and Unguard undo each other: whatever byte a name starts with, Unguard(Guard(name)) is the
 * name again.
 */
#include "FormulaGuard.h"

namespace san8 {

namespace {

constexpr char kPlainText = '\'';

bool NeedsGuard(std::string_view name) {
  if (name.empty()) return false;
  switch (name.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    // Without this case "'a" would be written unchanged and read back as "a"; with it the cell is
    // "''a".
    case kPlainText:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string FormulaGuard::Guard(std::string_view name) {
  if (!NeedsGuard(name)) return std::string(name);
  return kPlainText + std::string(name);
}

// The result points into `cell`, so it must not outlive those bytes.
std::string_view FormulaGuard::Unguard(std::string_view cell) {
  if (!cell.empty() && cell.front() == kPlainText) cell.remove_prefix(1);
  return cell;
}

}  // namespace san8
