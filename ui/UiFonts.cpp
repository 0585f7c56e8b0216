#include "UiFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace san8 {

namespace {

QFont Sized(const QString& family, int pixels, bool bold) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace

void UiFonts::InstallSubstitutes() {
#ifdef Q_OS_WIN
  // The fonts themselves, which Windows may list under their English names.
  QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("SimSun"));
  QFont::insertSubstitution(QStringLiteral("华文行楷"), QStringLiteral("STXingkai"));
#else
  QFont::insertSubstitutions(QStringLiteral("宋体"),
                             {QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")});
  QFont::insertSubstitutions(QStringLiteral("华文行楷"), {QStringLiteral("AR PL UKai CN")});
#endif
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                            QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

QFont UiFonts::Song12() {
  // Windows draws 宋体 at 12 pixels from the bitmaps the font carries for that size: black,
  // without grey edges. AR PL UMing carries such bitmaps too, and FreeType takes them when no
  // antialiasing is asked for, which is also much quicker than rendering outlines. A font
  // without them is drawn in black and white from hinted outlines.
  QFont font = Sized(QStringLiteral("宋体"), 12, false);
  font.setHintingPreference(QFont::PreferDefaultHinting);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QFont UiFonts::MainWindowFont() { return Sized(QStringLiteral("MS Sans Serif"), 11, true); }

QFont UiFonts::AboutFormFont() { return Sized(QStringLiteral("MS Sans Serif"), 11, false); }

QFont UiFonts::AboutHeading() { return Sized(QStringLiteral("华文行楷"), 21, false); }

}  // namespace san8
