#pragma once

#include <filesystem>
#include <optional>

#include "FileChooser.h"

namespace san8::test {

// Answers the open dialog with a set path, or cancels when none is set.
class FakeFileChooser : public FileChooser {
 public:
  std::optional<std::filesystem::path> answer;
  int asked = 0;

  std::optional<std::filesystem::path> ChooseFile() override {
    ++asked;
    return answer;
  }
};

}  // namespace san8::test
