#pragma once

#include <filesystem>

#include <QString>

namespace san8::test {

// A path as Qt text, made without the window's own conversion so that what the window shows
// is checked against something it did not compute.
inline QString QtPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace san8::test
