// A main window with one line of Chinese text in the editor's font: what any window that shows
// text pays to start fontconfig and load a CJK font, on top of the empty window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "StartupProbe.h"
#include "UiFonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  san8::UiFonts::InstallSubstitutes();
  QMainWindow window;
  window.resize(687, 439);
  auto* label = new QLabel(QStringLiteral("姓、名、字请使用简体中文输入，保存时自动"), &window);
  label->setFont(san8::UiFonts::Song12());
  label->setGeometry(424, 272, 240, 12);
  StartupProbe probe;
  window.installEventFilter(&probe);
  window.show();
  return app.exec();
}
