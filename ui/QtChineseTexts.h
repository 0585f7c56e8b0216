#pragma once

#include <memory>

#include <QStringList>
#include <QTranslator>

namespace san8 {

// Qt's own texts (dialogs, message box buttons, the edit boxes' menu, the command line's help)
// in the Chinese of this run, whatever the system's language: the window speaks Chinese, so Qt's
// parts of it must too.
class QtChineseTexts {
 public:
  // Where Qt keeps its translations on this system.
  static QStringList Folders();
  // Qt's base texts in the language of this run (qtbase_zh_CN or qtbase_zh_TW) from the first
  // of `folders` that holds them; nullptr when none does.
  static std::unique_ptr<QTranslator> Load(const QStringList& folders);
};

}  // namespace san8
