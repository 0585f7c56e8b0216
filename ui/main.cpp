#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;  // placeholder until the real window lands
  window.resize(687, 439);
  window.show();
  return app.exec();
}
