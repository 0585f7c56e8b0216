#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace san8::test {

// A button of a message box, by its object name.
inline QPushButton* BoxButton(QMessageBox& box, const char* name) {
  return box.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Runs `action`; when a modal message box shows meanwhile, `act` answers it. Gives whether one
// showed.
inline bool WithModalBox(const std::function<void()>& action,
                         const std::function<void(QMessageBox&)>& act) {
  bool shown = false;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    watch.stop();
    shown = true;
    act(*box);
  });
  watch.start();
  action();
  watch.stop();
  return shown;
}

// Runs the steps, in order, each on the modal window that shows next while `action` runs;
// gives how many ran.
inline int WithModals(const std::function<void()>& action,
                      std::vector<std::function<void(QWidget&)>> steps) {
  std::size_t next = 0;
  QWidget* last = nullptr;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == last || !modal->isVisible() || next >= steps.size()) return;
    last = modal;
    steps[next++](*modal);
  });
  watch.start();
  action();
  watch.stop();
  return static_cast<int>(next);
}

// The offscreen platform gives a window back no activation once a box over it closes, as a
// window manager does: the test gives it.
inline bool ActivateAgain(QWidget* window) {
  if (window->isActiveWindow()) return true;
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}

}  // namespace san8::test
