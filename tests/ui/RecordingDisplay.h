#pragma once

#include <vector>

#include <QString>

#include "ErrorDisplay.h"

namespace san8::test {

// Records what would have been shown in a message box, so nothing blocks a test.
class RecordingDisplay : public ErrorDisplay {
 public:
  struct Shown {
    bool error;  // false: a notice
    QString title;
    QString text;
  };

  void ShowError(const QString& title, const QString& text) override {
    shown.push_back({true, title, text});
  }
  void ShowNotice(const QString& title, const QString& text) override {
    shown.push_back({false, title, text});
  }

  std::vector<Shown> shown;
};

}  // namespace san8::test
