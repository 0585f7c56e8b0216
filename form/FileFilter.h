#pragma once

#include <string>

namespace san8::form {

// One entry of the file-open dialog's list of file types.
struct FileFilter {
  std::string description;  // UTF-8
  std::string pattern;      // "*.*" or a file name

  // What the dialog shows: the description, then the pattern in brackets.
  std::string Text() const { return description + " (" + pattern + ")"; }
};

}  // namespace san8::form
