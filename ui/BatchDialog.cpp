#include "BatchDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "BatchFormLayout.h"
#include "UiFonts.h"

namespace san8 {

using form::BatchFormLayout;

BatchDialog::BatchDialog(std::size_t characters, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(BatchFormLayout::kWindowName));
  setWindowTitle(QString::fromStdString(BatchFormLayout::Title()));
  setFont(UiFonts::Of(BatchFormLayout::kFont));
  // Its buttons answer the dialog; no control runs a command of the editor.
  builder_ = std::make_unique<FormBuilder>(this, BatchFormLayout::kWindowName,
                                           BatchFormLayout::kFont, FormBuilder::Commands());
  controls_ = BatchFormLayout::Controls(characters);
  builder_->BuildControls(controls_);
  builder_->SetTabOrder(BatchFormLayout::TabOrder());
  connect(static_cast<QPushButton*>(builder_->Widget(BatchFormLayout::kOkName)),
          &QPushButton::clicked, this, &QDialog::accept);
  connect(static_cast<QPushButton*>(builder_->Widget(BatchFormLayout::kCancelName)),
          &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(BatchFormLayout::kWidth, BatchFormLayout::kHeight);
  builder_->Widget(BatchFormLayout::kAbilityName)->setFocus();
}

BatchDialog::~BatchDialog() = default;

int BatchDialog::Chosen(const char* name) const {
  return static_cast<QComboBox*>(builder_->Widget(name))->currentIndex();
}

BatchChange BatchDialog::Change() const {
  const auto* value = static_cast<QLineEdit*>(builder_->Widget(BatchFormLayout::kValueName));
  return BatchChange::FromChoices(
      Chosen(BatchFormLayout::kAbilityName), Chosen(BatchFormLayout::kAbilityHowName),
      value->text().toStdString(), Chosen(BatchFormLayout::kSkillName),
      Chosen(BatchFormLayout::kSkillHowName), Chosen(BatchFormLayout::kTacticName),
      Chosen(BatchFormLayout::kLevelName));
}

}  // namespace san8
