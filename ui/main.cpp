#include <exception>

#include "EditorApplication.h"
#include "TAbout_Form.h"
#include "TMainForm.h"

int main(int argc, char** argv) {
  san8::EditorApplication app(argc, argv);
  // An error outside any handler is shown like any other, and the program ends.
  try {
    san8::TMainForm mainForm(app.errorDisplay());
    san8::TAbout_Form aboutForm;
    mainForm.SetAboutForm(&aboutForm);
    QObject::connect(&mainForm, &san8::TMainForm::closed, &app, &QCoreApplication::quit);
    mainForm.show();
    app.exec();
  } catch (const std::exception& error) {
    app.ShowError(error.what());
  }
  return 0;
}
