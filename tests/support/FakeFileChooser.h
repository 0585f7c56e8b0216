#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include "FileChooser.h"

namespace san8::test {

// Answers the open dialog with a set path, or cancels when none is set, and counts how often
// it was asked.
class FakeFileChooser : public FileChooser {
 public:
  explicit FakeFileChooser(std::optional<std::filesystem::path> answer = std::nullopt)
      : answer_(std::move(answer)) {}

  std::optional<std::filesystem::path> ChooseFile() override {
    ++asked_;
    return answer_;
  }

  void SetAnswer(std::optional<std::filesystem::path> answer) { answer_ = std::move(answer); }
  int asked() const { return asked_; }

 private:
  std::optional<std::filesystem::path> answer_;
  int asked_ = 0;
};

}  // namespace san8::test
