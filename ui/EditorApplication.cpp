#include "EditorApplication.h"

#include <exception>

#include <QIcon>

#include "ErrorText.h"
#include "FallbackFont.h"
#include "MessageBoxDisplay.h"
#include "NativePath.h"
#include "ProgramTitle.h"
#include "QtChineseTexts.h"
#include "UiFonts.h"

// The pictures live in this static library; pull them in for whoever links it.
static void InitUiResources() { Q_INIT_RESOURCE(resources); }

namespace san8 {

EditorApplication::EditorApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      ownDisplay_(std::make_unique<MessageBoxDisplay>()),
      display_(ownDisplay_.get()) {
  InitUiResources();
  UiFonts::InstallSubstitutes();
  FallbackFont::AddIfSystemHasNone();
  setWindowIcon(QIcon(QStringLiteral(":/icons/coins.xpm")));
  // The window speaks Chinese, so Qt's own dialogs and buttons must too.
  InstallQtTexts(QtChineseTexts::Load(QtChineseTexts::Folders()));
  // The main window says when the program ends: an About box left open must not keep it alive.
  setQuitOnLastWindowClosed(false);
}

EditorApplication::~EditorApplication() = default;

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
  // The last line of defence: the window's handlers stop their own errors before Qt's code.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowError(error.what());
  } catch (...) {
    ShowError(UnknownErrorText());
  }
  // The error has been dealt with.
  return true;
}

QString EditorApplication::TitleFor(const QString& executablePath) {
  return QString::fromStdString(ProgramTitle(NativePath::FromQt(executablePath)));
}

QString EditorApplication::Title() { return TitleFor(applicationFilePath()); }

void EditorApplication::ShowError(const std::string& message) { Report(*display_, message); }

void EditorApplication::Report(ErrorDisplay& display, const std::string& message) {
  display.ShowError(Title(), QString::fromStdString(ErrorDisplayText(message)));
}

void EditorApplication::LanguageChanged() {
  InstallQtTexts(QtChineseTexts::Load(QtChineseTexts::Folders()));
}

bool EditorApplication::LoadQtTranslation(const QString& folder) {
  return InstallQtTexts(QtChineseTexts::Load({folder}));
}

bool EditorApplication::InstallQtTexts(std::unique_ptr<QTranslator> texts) {
  // A failed load leaves the texts in use as they are.
  if (!texts) return false;
  if (qtTranslation_) removeTranslator(qtTranslation_.get());
  qtTranslation_ = std::move(texts);
  installTranslator(qtTranslation_.get());
  return true;
}

void EditorApplication::SetErrorDisplay(ErrorDisplay* display) {
  display_ = display ? display : ownDisplay_.get();
}

}  // namespace san8
