#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include "FileChooser.h"

namespace san8::test {

// Answers the file question with a fixed choice and counts how often it was asked.
class FakeChooser : public FileChooser {
 public:
  explicit FakeChooser(std::optional<std::filesystem::path> answer = std::nullopt)
      : answer_(std::move(answer)) {}

  std::optional<std::filesystem::path> ChooseFile() override {
    ++asked_;
    return answer_;
  }

  int asked() const { return asked_; }

 private:
  std::optional<std::filesystem::path> answer_;
  int asked_ = 0;
};

}  // namespace san8::test
