#include "FallbackFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace san8 {

QString FallbackFont::FolderBeside(const QString& programFolder) {
  return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(SAN8_FONTS_FROM_PROGRAM)));
}

QStringList FallbackFont::AddIfNoneIn(const QStringList& chineseFamilies, const QString& folder) {
  if (!chineseFamilies.isEmpty()) return {};
  QStringList added;
  const QDir fonts(folder);
  const QStringList files =
      fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.ttc"), QStringLiteral("*.otf")},
                      QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& file : files) {
    // A file that is no font is passed over: the next one may be.
    const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
    if (id < 0) continue;
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
      if (!added.contains(family)) added << family;
    }
  }
  // Qt's own fallback would find the font for the menus and the status line too, but the
  // window's named fonts are looked up by their stand-ins first.
  if (!added.isEmpty()) {
    QFont::insertSubstitutions(QStringLiteral("宋体"), added);
    QFont::insertSubstitutions(QStringLiteral("华文行楷"), added);
    QFont::insertSubstitutions(QStringLiteral("新細明體"), added);
    QFont::insertSubstitutions(QStringLiteral("標楷體"), added);
  }
  return added;
}

QStringList FallbackFont::AddIfSystemHasNone() {
  return AddIfNoneIn(QFontDatabase::families(QFontDatabase::SimplifiedChinese),
                     FolderBeside(QCoreApplication::applicationDirPath()));
}

}  // namespace san8
