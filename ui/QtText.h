#pragma once

#include <QString>

#include "Texts.h"

namespace san8 {

// A text of the table in the language of this run, for Qt.
inline QString QtText(TextId id) {
  const std::string_view text = Tr(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace san8
