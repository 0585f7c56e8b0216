/*
 * Finds Qt's own translations for the simplified or traditional Chinese of this run. The folders
 * are tried in order with a fresh translator for each, and the caller owns the first that loads
 * and must install it.
 */
#include "QtChineseTexts.h"

#include <QLibraryInfo>
#include <QLocale>

#include "Language.h"

namespace san8 {

QStringList QtChineseTexts::Folders() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

std::unique_ptr<QTranslator> QtChineseTexts::Load(const QStringList& folders) {
  for (const QString& folder : folders) {
    auto texts = std::make_unique<QTranslator>();
    const QLocale chinese =
        CurrentLanguage() == Language::Traditional
            ? QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan)
            : QLocale(QLocale::Chinese, QLocale::China);
    if (texts->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      return texts;
    }
  }
  return nullptr;
}

}  // namespace san8
