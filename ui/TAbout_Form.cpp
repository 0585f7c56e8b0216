#include "TAbout_Form.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include "AboutFormLayout.h"
#include "CreditLabel.h"
#include "UiFonts.h"

namespace san8 {

namespace {

using form::AboutFormLayout;
using form::ControlEntry;
using form::ControlKind;

void SetTextColour(QWidget* widget, const form::Colour& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
  widget->setPalette(palette);
}

}  // namespace

TAbout_Form::TAbout_Form(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QString::fromLatin1(AboutFormLayout::kWindowName));
  setWindowTitle(QString::fromStdString(AboutFormLayout::Title()));
  setFont(UiFonts::Of(AboutFormLayout::kFont));
  setFixedSize(AboutFormLayout::kWidth, AboutFormLayout::kHeight);
  move(AboutFormLayout::kLeft, AboutFormLayout::kTop);
  // Shown and hidden again and again without blocking the main window.
  setModal(false);

  for (const ControlEntry& described : AboutFormLayout::Controls()) {
    QWidget* widget = nullptr;
    if (described.kind == ControlKind::TextButton) {
      auto* close = new QToolButton(this);
      close->setText(QString::fromStdString(described.caption));
      close->setAutoRaise(true);
      close->setFocusPolicy(Qt::NoFocus);
      connect(close, &QToolButton::clicked, this, &TAbout_Form::SpeedButton1Click);
      widget = close;
    } else {
      QLabel* label =
          described.kind == ControlKind::CreditLabel ? new CreditLabel(this) : new QLabel(this);
      label->setText(QString::fromStdString(described.caption));
      // Plain credit lines: nothing happens on a click.
      label->setTextInteractionFlags(Qt::NoTextInteraction);
      widget = label;
      if (described.font == form::FontRole::AboutHeading) heading_ = label;
    }
    widget->setObjectName(QString::fromStdString(described.objectName));
    // The heading's own font is fitted when the box first shows, not while the program starts.
    widget->setFont(UiFonts::Of(widget == heading_ ? form::FontRole::Song12 : described.font));
    widget->setGeometry(described.rect.x, described.rect.y, described.rect.width,
                        described.rect.height);
    if (described.colour) SetTextColour(widget, *described.colour);
  }
}

void TAbout_Form::showEvent(QShowEvent* event) {
  FitHeading();
  QDialog::showEvent(event);
}

void TAbout_Form::FitHeading() {
  if (!headingFitted_ && heading_ != nullptr) {
    headingFitted_ = true;
    // A stand-in font with wider glyphs gets as small as it takes for the whole title to show.
    QFont headingFont = UiFonts::AboutHeading();
    while (headingFont.pixelSize() > 12 &&
           QFontMetrics(headingFont).horizontalAdvance(heading_->text()) > heading_->width()) {
      headingFont.setPixelSize(headingFont.pixelSize() - 1);
    }
    heading_->setFont(headingFont);
  }
}

void TAbout_Form::SpeedButton1Click() { hide(); }

void TAbout_Form::ShowTexts() {
  setWindowTitle(QString::fromStdString(AboutFormLayout::Title()));
  for (const ControlEntry& described : AboutFormLayout::Controls()) {
    auto* widget = findChild<QWidget*>(QString::fromStdString(described.objectName));
    const QString caption = QString::fromStdString(described.caption);
    if (auto* button = qobject_cast<QToolButton*>(widget)) button->setText(caption);
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(caption);
    if (widget != nullptr && widget != heading_) widget->setFont(UiFonts::Of(described.font));
  }
  // The heading is fitted again, in its new font, when the box next shows.
  headingFitted_ = false;
  if (heading_ != nullptr) {
    heading_->setFont(UiFonts::Of(form::FontRole::Song12));
    if (isVisible()) FitHeading();
  }
}

}  // namespace san8
