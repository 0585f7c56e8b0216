#include "WindowsDeviceName.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace san8 {
namespace {

constexpr std::array<std::string_view, 7> kDevices{"con",    "prn",     "aux",   "nul",
                                                   "conin$", "conout$", "clock$"};
constexpr std::array<std::string_view, 2> kNumberedDevices{"com", "lpt"};
// The digits Windows accepts after COM and LPT: 0..9 and the superscripts ¹ ² ³ (UTF-8).
constexpr std::array<std::string_view, 13> kDeviceDigits{
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool IsDeviceBase(const std::string& base) {
  if (std::find(kDevices.begin(), kDevices.end(), base) != kDevices.end()) return true;
  for (std::string_view stem : kNumberedDevices) {
    if (base.size() <= stem.size() || base.compare(0, stem.size(), stem) != 0) continue;
    const std::string_view digit = std::string_view(base).substr(stem.size());
    if (std::find(kDeviceDigits.begin(), kDeviceDigits.end(), digit) != kDeviceDigits.end()) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool WindowsDeviceName::Names(const std::filesystem::path& path) {
  const std::u8string u8 = path.u8string();
  const std::string text(u8.begin(), u8.end());
  // The device namespace: \\.\COM1, \\.\PhysicalDrive0, \\.\pipe\...
  if (text.size() >= 4 && (text[0] == '\\' || text[0] == '/') &&
      (text[1] == '\\' || text[1] == '/') && text[2] == '.' &&
      (text[3] == '\\' || text[3] == '/')) {
    return true;
  }
  // The last name, after any folder and after a drive ("c:nul").
  std::string_view name(text);
  const std::size_t cut = name.find_last_of("\\/");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
  // What stands before the first dot or colon, without the spaces that end it.
  name = name.substr(0, name.find_first_of(".:"));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return IsDeviceBase(Lower(name));
}

}  // namespace san8
