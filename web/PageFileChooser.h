#pragma once

#include <filesystem>
#include <optional>

#include "FileChooser.h"

namespace san8::web {

// The page's file chooser: the browser's own (or the file dropped on the page, or set in the
// page's file field). The page puts the chosen file's bytes into the program's folder of saves,
// or, for a file to compare with, into a folder of its own, and answers with its path there.
class PageFileChooser : public FileChooser {
 public:
  // What the next file chosen is for: the file to edit, or another one beside it.
  void ForOtherFile(bool other) { other_ = other; }
  std::optional<std::filesystem::path> ChooseFile() override;

 private:
  bool other_ = false;
};

}  // namespace san8::web
