/*
 * Paths cross in both directions as bytes in Qt's file name encoding; native() must be a byte
 * string, as on POSIX.
 */
#include "NativePath.h"

#include <QFile>

namespace san8 {

std::filesystem::path NativePath::FromQt(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString NativePath::ToQt(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace san8
