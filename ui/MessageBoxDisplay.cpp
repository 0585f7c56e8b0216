/*
 * Both kinds of message go through one helper, whose exec() blocks until the player closes the
 * box; errors carry the critical icon and notices the warning one.
 */
#include "MessageBoxDisplay.h"

#include <QApplication>
#include <QMessageBox>

namespace san8 {

namespace {

void Show(QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace

void MessageBoxDisplay::ShowError(const QString& title, const QString& text) {
  Show(QMessageBox::Critical, title, text);
}

void MessageBoxDisplay::ShowNotice(const QString& title, const QString& text) {
  Show(QMessageBox::Warning, title, text);
}

}  // namespace san8
