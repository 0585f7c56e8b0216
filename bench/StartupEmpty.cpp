// An empty main window built the same way: what any Qt program pays to reach its first paint.
#include <QApplication>
#include <QMainWindow>

#include "StartupProbe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(687, 439);
  StartupProbe probe;
  window.installEventFilter(&probe);
  window.show();
  return app.exec();
}
