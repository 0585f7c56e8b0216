#pragma once

#include <memory>

#include <QDialog>

#include "FormBuilder.h"

class QLabel;

namespace san8 {

// The About box: created hidden at start, shown by the About command, hidden (never destroyed)
// by its close button or the title bar's.
class TAbout_Form : public QDialog {
  Q_OBJECT
 public:
  explicit TAbout_Form(QWidget* parent = nullptr);
  ~TAbout_Form() override;

  // Where the box's close button passes its command (the main window's runner); until then the
  // box hides itself.
  void SetCommands(FormBuilder::Commands commands);
  void SpeedButton1Click();
  // The title, texts and fonts in the language of the run.
  void ShowTexts();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The heading's font, as small as it takes for the whole title to show.
  void FitHeading();

  FormBuilder::Commands commands_;
  std::unique_ptr<FormBuilder> builder_;
  QLabel* heading_ = nullptr;
  bool headingFitted_ = false;
};

}  // namespace san8
