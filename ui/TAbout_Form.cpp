#include "TAbout_Form.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include "CreditLabel.h"
#include "Credits.h"
#include "UiFonts.h"

namespace san8 {

namespace {

void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

TAbout_Form::TAbout_Form(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("About_Form"));
  setWindowTitle(QString::fromUtf8(credits::kAboutTitle));
  setFont(UiFonts::AboutFormFont());
  setFixedSize(315, 168);
  move(495, 311);
  // Shown and hidden again and again without blocking the main window.
  setModal(false);

  heading_ = AddLabel("Label1", credits::kAboutHeading, {16, 16, 279, 22});
  SetTextColour(heading_, Qt::red);

  QLabel* program = AddLabel("Label2", credits::kProgramLine, {64, 64, 180, 12});
  SetTextColour(program, Qt::darkCyan);
  QFont underlined = UiFonts::Song12();
  underlined.setUnderline(true);
  // Label5 stands above Label4 on the box.
  const struct {
    const char* name;
    const char* text;
    QRect geometry;
  } links[] = {{"Label3", credits::kVersionLine, {72, 88, 138, 12}},
               {"Label5", credits::kLicenceLine, {72, 112, 156, 12}},
               {"Label4", credits::kReportLine, {72, 136, 120, 12}}};
  for (const auto& link : links) {
    QLabel* label = AddLabel(link.name, link.text, link.geometry, new CreditLabel(this));
    label->setFont(underlined);
    SetTextColour(label, Qt::blue);
  }

  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("SpeedButton1"));
  close->setText(QStringLiteral("关闭"));
  close->setFont(UiFonts::Song12());
  close->setAutoRaise(true);
  close->setFocusPolicy(Qt::NoFocus);
  close->setGeometry(248, 136, 41, 22);
  connect(close, &QToolButton::clicked, this, &TAbout_Form::SpeedButton1Click);
}

void TAbout_Form::showEvent(QShowEvent* event) {
  // The heading's font is fitted when the box first shows, not while the program starts.
  if (!headingFitted_) {
    headingFitted_ = true;
    // 21-pixel characters; a stand-in font with wider glyphs gets as small as it takes for the
    // whole title to show.
    QFont headingFont = UiFonts::AboutHeading();
    while (headingFont.pixelSize() > 12 &&
           QFontMetrics(headingFont).horizontalAdvance(heading_->text()) > heading_->width()) {
      headingFont.setPixelSize(headingFont.pixelSize() - 1);
    }
    heading_->setFont(headingFont);
  }
  QDialog::showEvent(event);
}

QLabel* TAbout_Form::AddLabel(const char* name, const char* text, const QRect& geometry,
                              QLabel* label) {
  if (!label) label = new QLabel(this);
  label->setText(QString::fromUtf8(text));
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(UiFonts::Song12());
  label->setGeometry(geometry);
  // Plain credit lines: nothing happens on a click.
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}

void TAbout_Form::SpeedButton1Click() { hide(); }

}  // namespace san8
