#include <exception>
#include <filesystem>
#include <optional>

#include "CommandLine.h"
#include "EditorApplication.h"
#include "TAbout_Form.h"
#include "TMainForm.h"

int main(int argc, char** argv) {
  // --help, --version and a line that is not understood are answered before the window system
  // starts, so where there is no display too.
  std::optional<std::filesystem::path> file;
  if (const std::optional<int> answered = san8::CommandLine::ReadAtStart(argc, argv, file)) {
    return *answered;
  }

  san8::EditorApplication app(argc, argv);
  // An error outside any handler is shown like any other, and the program ends with a failure.
  try {
    san8::TMainForm mainForm(app.errorDisplay());
    san8::TAbout_Form aboutForm;
    mainForm.SetAboutForm(&aboutForm);
    QObject::connect(&mainForm, &san8::TMainForm::closed, &app, &QCoreApplication::quit);
    mainForm.show();
    if (file) mainForm.OpenFile(*file);
    return app.exec();
  } catch (const std::exception& error) {
    app.ShowError(error.what());
  } catch (...) {
    app.ShowError(san8::UnknownErrorText());
  }
  return 1;
}
