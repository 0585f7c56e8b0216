#include "QtChineseTexts.h"

#include <QLibraryInfo>
#include <QLocale>

namespace san8 {

QStringList QtChineseTexts::Folders() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

std::unique_ptr<QTranslator> QtChineseTexts::Load(const QStringList& folders) {
  for (const QString& folder : folders) {
    auto texts = std::make_unique<QTranslator>();
    if (texts->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                    QStringLiteral("_"), folder)) {
      return texts;
    }
  }
  return nullptr;
}

}  // namespace san8
