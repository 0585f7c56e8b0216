/*
 * Creates the dialog's controls from BatchFormLayout and reads them back as a BatchChange. The
 * constructor has FormBuilder make the widgets, and the other methods then look them up by name.
 * No choice is copied into a member: the widgets hold the state, and Change collects it when
 * called.
 */
#include "BatchDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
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
  // The static_cast here and in the methods below is unchecked, so the kind of control described
  // under each name must match the type used.
  connect(static_cast<QPushButton*>(builder_->Widget(BatchFormLayout::kOkName)),
          &QPushButton::clicked, this, &QDialog::accept);
  connect(static_cast<QPushButton*>(builder_->Widget(BatchFormLayout::kCancelName)),
          &QPushButton::clicked, this, &QDialog::reject);
  for (const char* all : {BatchFormLayout::kSkillsAllName, BatchFormLayout::kTacticsAllName}) {
    // This compares pointers, not text, which works because `all` was copied from these same
    // constants.
    const char* list = all == BatchFormLayout::kSkillsAllName ? BatchFormLayout::kSkillName
                                                              : BatchFormLayout::kTacticName;
    // `list` is captured by value, since the loop variable is gone by the time the button is
    // clicked.
    connect(static_cast<QPushButton*>(builder_->Widget(all)), &QPushButton::clicked, this,
            [this, list] { TickAll(list); });
  }
  setFixedSize(BatchFormLayout::kWidth, BatchFormLayout::kHeight);
  builder_->Widget(BatchFormLayout::kAbilityName)->setFocus();
}

BatchDialog::~BatchDialog() = default;

// Gives the position in the combo box, or -1 when nothing is selected, so the order of its items
// carries meaning for BatchChange.
int BatchDialog::Chosen(const char* name) const {
  return static_cast<QComboBox*>(builder_->Widget(name))->currentIndex();
}

// One element per row, in row order; a partially checked item would count as not ticked.
std::vector<bool> BatchDialog::Ticked(const char* name) const {
  const auto* list = static_cast<QListWidget*>(builder_->Widget(name));
  std::vector<bool> ticks;
  for (int row = 0; row < list->count(); ++row) {
    ticks.push_back(list->item(row)->checkState() == Qt::Checked);
  }
  return ticks;
}

// Reads the ticks, lets BatchChange::TickAll work out the new ones and writes them back row by
// row. The vector must keep one element per row, as the loop below indexes it by row.
void BatchDialog::TickAll(const char* name) {
  std::vector<bool> ticks = Ticked(name);
  BatchChange::TickAll(ticks);
  auto* list = static_cast<QListWidget*>(builder_->Widget(name));
  for (int row = 0; row < list->count(); ++row) {
    list->item(row)->setCheckState(ticks[static_cast<std::size_t>(row)] ? Qt::Checked
                                                                        : Qt::Unchecked);
  }
}

// Passes on raw positions, ticks and the typed text; checking and interpreting them is left to
// FromChoices, whose exception reaches the caller.
BatchChange BatchDialog::Change() const {
  const auto* value = static_cast<QLineEdit*>(builder_->Widget(BatchFormLayout::kValueName));
  return BatchChange::FromChoices({.ability = Chosen(BatchFormLayout::kAbilityName),
                                   .abilityHow = Chosen(BatchFormLayout::kAbilityHowName),
                                   .value = value->text().toStdString(),
                                   .skills = Ticked(BatchFormLayout::kSkillName),
                                   .skillHow = Chosen(BatchFormLayout::kSkillHowName),
                                   .tactics = Ticked(BatchFormLayout::kTacticName),
                                   .level = Chosen(BatchFormLayout::kLevelName)});
}

}  // namespace san8
