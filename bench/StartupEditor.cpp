// The editor's own start-up, as its entry does it, ended at the main window's first paint.
#include <filesystem>
#include <optional>

#include "CommandLine.h"
#include "EditorApplication.h"
#include "StartupProbe.h"
#include "TAbout_Form.h"
#include "TMainForm.h"

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> file;
  if (const std::optional<int> answered = san8::CommandLine::ReadAtStart(argc, argv, file)) {
    return *answered;
  }
  san8::EditorApplication app(argc, argv);
  san8::TMainForm mainForm(app.errorDisplay());
  san8::TAbout_Form aboutForm;
  mainForm.SetAboutForm(&aboutForm);
  StartupProbe probe;
  mainForm.installEventFilter(&probe);
  mainForm.show();
  return app.exec();
}
