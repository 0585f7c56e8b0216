#pragma once

#include <QString>
#include <QStringList>

namespace san8 {

// The Chinese font that the portable download carries beside the program, for systems that have
// none (a bare distribution, a Steam Deck): without one every Chinese text of the window would
// be an empty box. A font of the system is always preferred, so nothing changes where the
// player has one.
class FallbackFont {
 public:
  // Where the download keeps its fonts, relative to the program's folder (bin).
  static QString FolderBeside(const QString& programFolder);

  // When `chineseFamilies` (the system's fonts that cover simplified Chinese) is empty, adds
  // every font file in `folder` to the program and makes the families added stand in for the
  // fonts the window names ("宋体", "华文行楷") after their own stand-ins. Returns the families
  // added: none when the system has a Chinese font or the folder holds no font.
  static QStringList AddIfNoneIn(const QStringList& chineseFamilies, const QString& folder);

  // The above for this system and the fonts beside this program. Call after the substitutes of
  // UiFonts::InstallSubstitutes, before the first window.
  static QStringList AddIfSystemHasNone();
};

}  // namespace san8
