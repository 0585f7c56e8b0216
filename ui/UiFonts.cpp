#include "UiFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

#include "FontChoice.h"

namespace san8 {

namespace {

QFont Described(form::FontRole role) {
  const form::FontChoice described = form::FontChoice::Of(role);
  QFont font(QString::fromStdString(described.family));
  font.setPixelSize(described.pixels);
  font.setBold(described.bold);
  font.setUnderline(described.underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace

void UiFonts::InstallSubstitutes() {
  QFont::insertSubstitutions(QStringLiteral("宋体"),
                             {QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")});
  QFont::insertSubstitutions(QStringLiteral("华文行楷"), {QStringLiteral("AR PL UKai CN")});
  // The traditional window's: the same AR PL families in their Taiwanese form.
  QFont::insertSubstitutions(QStringLiteral("新細明體"),
                             {QStringLiteral("PMingLiU"), QStringLiteral("AR PL UMing TW")});
  QFont::insertSubstitutions(QStringLiteral("標楷體"), {QStringLiteral("AR PL UKai TW")});
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                            QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

QFont UiFonts::Song12() {
  // Windows draws 宋体 at 12 pixels from the bitmaps the font carries for that size: black,
  // without grey edges. AR PL UMing carries such bitmaps too, and FreeType takes them when no
  // antialiasing is asked for, which is also much quicker than rendering outlines. A font
  // without them is drawn in black and white from hinted outlines.
  QFont font = Described(form::FontRole::Song12);
  font.setHintingPreference(QFont::PreferDefaultHinting);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QFont UiFonts::MainWindowFont() { return Of(form::FontRole::WindowFont); }

QFont UiFonts::AboutFormFont() { return Of(form::FontRole::AboutForm); }

QFont UiFonts::AboutHeading() { return Of(form::FontRole::AboutHeading); }

QFont UiFonts::Of(form::FontRole role) {
  switch (role) {
    case form::FontRole::Song12:
      return Song12();
    case form::FontRole::Song12Underlined: {
      QFont font = Song12();
      font.setUnderline(true);
      return font;
    }
    case form::FontRole::StatusBar:
      return QApplication::font("QStatusBar");
    case form::FontRole::WindowFont:
    case form::FontRole::AboutForm:
    case form::FontRole::AboutHeading:
      break;
  }
  return Described(role);
}

}  // namespace san8
