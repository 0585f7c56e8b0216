#pragma once

#include <vector>

#include <QString>

#include "App.h"
#include "ErrorDisplay.h"

namespace san8::test {

// Records what would have been shown in a message box, so nothing blocks a test. It is the
// application's error display for as long as it lives, so a test that ends early (a failed
// ASSERT_) cannot leave the application pointing at a destroyed recorder.
class RecordingDisplay : public ErrorDisplay {
 public:
  struct Shown {
    bool error;  // false: a notice
    QString title;
    QString text;
  };

  RecordingDisplay() : previous_(&App().errorDisplay()) { App().SetErrorDisplay(this); }
  ~RecordingDisplay() override { App().SetErrorDisplay(previous_); }
  RecordingDisplay(const RecordingDisplay&) = delete;
  RecordingDisplay& operator=(const RecordingDisplay&) = delete;

  void ShowError(const QString& title, const QString& text) override {
    shown.push_back({true, title, text});
  }
  void ShowNotice(const QString& title, const QString& text) override {
    shown.push_back({false, title, text});
  }

  std::vector<Shown> shown;

 private:
  ErrorDisplay* previous_;
};

}  // namespace san8::test
