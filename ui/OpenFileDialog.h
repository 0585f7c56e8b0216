#pragma once

#include <filesystem>
#include <optional>

#include <QObject>

#include "FileChooser.h"

class QFileDialog;
class QWidget;

namespace san8 {

// The Qt window's file-open dialog, for when none of the usual places has the game's file:
// Qt's own dialog (the same on every desktop, and one tests can drive), made on first use and
// then one dialog for the window's life, which offers again what was chosen last.
class OpenFileDialog : public QObject, public FileChooser {
  Q_OBJECT
 public:
  explicit OpenFileDialog(QWidget* window);

  std::optional<std::filesystem::path> ChooseFile() override;
  // The file types in the language of the run.
  void ShowTexts();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFileDialog& Dialog();
  void ShowFilterDescriptions();

  QWidget* window_;
  QFileDialog* dialog_ = nullptr;
};

}  // namespace san8
