/*
 * Compares two UTF-8 names with a Chinese collator that is kept between calls.
 */
#include "QtCollation.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include "Language.h"

namespace san8 {

QtCollation::QtCollation() = default;
// Defined here because unique_ptr needs the complete QCollator to delete it.
QtCollation::~QtCollation() = default;

int QtCollation::Compare(std::string_view a, std::string_view b) const {
  const bool traditional = CurrentLanguage() == Language::Traditional;
  // Rebuilt on first use or when the script has changed since the last call.
  if (!collator_ || traditional != traditional_) {
    collator_ =
        std::make_unique<QCollator>(traditional ? QLocale(QLocale::Chinese, QLocale::Taiwan)
                                                : QLocale(QLocale::Chinese, QLocale::China));
    traditional_ = traditional;
  }
  return collator_->compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                            QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())));
}

}  // namespace san8
