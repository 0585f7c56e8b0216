#pragma once

#include <memory>
#include <string>

#include <QApplication>
#include <QTranslator>

#include "ErrorDisplay.h"
#include "ErrorText.h"

namespace san8 {

// The application object. Any error that escapes an event handler ends up in notify(), which
// shows it and lets the program go on.
class EditorApplication : public QApplication {
  Q_OBJECT
 public:
  EditorApplication(int& argc, char** argv);
  ~EditorApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

  // The executable's file name without folder, cut at its first ".", every letter after the
  // first in lower case: "/opt/bin/San8Editor.exe" gives "San8editor".
  static QString TitleFor(const QString& executablePath);
  // The title of this process; captions the error display and the notices.
  static QString Title();

  // Shows a message through this application's error display.
  void ShowError(const std::string& message);
  // Shows a message through `display`, captioned with the application title, with the closing
  // full stop rule applied.
  static void Report(ErrorDisplay& display, const std::string& message);

  // After the language of the run changed: Qt's own texts in it.
  void LanguageChanged();

  // Loads Qt's own texts in the language of the run from `folder` and puts them in use; false, with
  // the texts in use left as they are, when they are not there.
  bool LoadQtTranslation(const QString& folder);

  ErrorDisplay& errorDisplay() { return *display_; }
  // Replaces the message boxes (tests record instead); nullptr brings them back.
  void SetErrorDisplay(ErrorDisplay* display);

 private:
  bool InstallQtTexts(std::unique_ptr<QTranslator> texts);

  std::unique_ptr<ErrorDisplay> ownDisplay_;
  ErrorDisplay* display_;
  std::unique_ptr<QTranslator> qtTranslation_;
};

}  // namespace san8
