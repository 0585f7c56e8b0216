#include "TAbout_Form.h"

#include <QFontMetrics>
#include <QLabel>

#include "AboutFormLayout.h"
#include "UiFonts.h"

namespace san8 {

using form::AboutFormLayout;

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

  builder_ =
      std::make_unique<FormBuilder>(this, AboutFormLayout::kWindowName, AboutFormLayout::kFont,
                                    [this](form::Command command, int index) {
                                      if (commands_) {
                                        commands_(command, index);
                                      } else {
                                        SpeedButton1Click();
                                      }
                                    });
  builder_->BuildControls(AboutFormLayout::Controls());
  for (const FormBuilder::Built& made : builder_->built()) {
    auto* label = qobject_cast<QLabel*>(made.widget);
    if (label == nullptr) continue;
    // Plain credit lines: nothing happens on a click.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    if (made.described->font == form::FontRole::AboutHeading) heading_ = label;
  }
  // The heading's own font is fitted when the box first shows, not while the program starts.
  if (heading_ != nullptr) heading_->setFont(UiFonts::Of(form::FontRole::Song12));
}

TAbout_Form::~TAbout_Form() = default;

void TAbout_Form::SetCommands(FormBuilder::Commands commands) { commands_ = std::move(commands); }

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
  builder_->ShowTexts(AboutFormLayout::Controls(), {});
  // The heading is fitted again, in its new font, when the box next shows.
  headingFitted_ = false;
  if (heading_ != nullptr) {
    heading_->setFont(UiFonts::Of(form::FontRole::Song12));
    if (isVisible()) FitHeading();
  }
}

}  // namespace san8
