#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace san8::test {

// Types text key by key. QTest::keyClicks knows only ASCII keys; a Chinese character comes as
// a key event that carries its text, as an input method hands it over.
class Keyboard {
 public:
  static void Type(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
      const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QString key = text.mid(i, width);
      i += width;
      if (key.size() == 1 && key[0].unicode() >= 0x20 && key[0].unicode() < 0x7F) {
        QTest::keyClick(widget, key[0].toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, key, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, key, Qt::NoModifier);
      }
    }
  }
};

}  // namespace san8::test
