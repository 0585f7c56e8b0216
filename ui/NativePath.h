#pragma once

#include <filesystem>

#include <QString>

namespace san8 {

// Paths between Qt's text and the file system's own bytes. Every path the window hands to the editor, or shows, goes through here.
class NativePath {
 public:
  static std::filesystem::path FromQt(const QString& path);
  static QString ToQt(const std::filesystem::path& path);
};

}  // namespace san8
