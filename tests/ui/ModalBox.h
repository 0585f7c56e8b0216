#pragma once

#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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

}  // namespace san8::test
