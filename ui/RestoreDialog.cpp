#include "RestoreDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "FileError.h"
#include "NativePath.h"
#include "RestoreFormLayout.h"
#include "RestoreTexts.h"
#include "UiFonts.h"

namespace san8 {

using form::RestoreFormLayout;

RestoreDialog::RestoreDialog(const std::vector<BackupEntry>& entries, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::fromLatin1(RestoreFormLayout::kWindowName));
  setWindowTitle(QString::fromStdString(RestoreFormLayout::Title()));
  setFont(UiFonts::Of(RestoreFormLayout::kFont));

  // The controls of the description, laid out by Qt so the dialog can grow: the heading, the
  // list, the line when there is none, the buttons at the bottom right.
  // No control of the dialog runs a command of the editor: its buttons answer the dialog.
  builder_ = std::make_unique<FormBuilder>(this, RestoreFormLayout::kWindowName,
                                           RestoreFormLayout::kFont, FormBuilder::Commands());
  controls_ = RestoreFormLayout::Controls(!entries.empty());
  builder_->BuildControls(controls_);
  list_ = static_cast<QTreeWidget*>(builder_->Widget(RestoreFormLayout::kListName));
  restore_ = static_cast<QPushButton*>(builder_->Widget(RestoreFormLayout::kRestoreName));
  auto* cancel = static_cast<QPushButton*>(builder_->Widget(RestoreFormLayout::kCancelName));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(builder_->Widget("Heading"));
  layout->addWidget(list_);
  if (QWidget* none = builder_->Widget("NoBackups")) layout->addWidget(none);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(restore_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel, QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);

  for (const BackupEntry& entry : entries) {
    auto* row = new QTreeWidgetItem(list_);
    row->setText(0, QString::fromStdString(RestoreTexts::When(entry)));
    row->setText(1, QString::fromStdString(BackupCatalog::DifferenceText(entry)));
    // Where the copy is, for a player who wants to find it.
    const QString where = NativePath::ToQt(entry.path);
    row->setToolTip(0, where);
    row->setToolTip(1, where);
    const bool choosable = entry.refusal.empty();
    // Greyed and not selectable, but still there with its reason.
    if (!choosable) row->setFlags(Qt::NoItemFlags);
    choosable_.push_back(choosable);
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &RestoreDialog::SelectionChanged);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    const int row = list_->indexOfTopLevelItem(item);
    if (row >= 0 && choosable_[static_cast<std::size_t>(row)]) accept();
  });

  // The newest backup that can be restored is selected at first.
  for (std::size_t i = 0; i < choosable_.size(); ++i) {
    if (choosable_[i]) {
      list_->setCurrentItem(list_->topLevelItem(static_cast<int>(i)));
      break;
    }
  }
  SelectionChanged();
  resize(RestoreFormLayout::kWidth, RestoreFormLayout::kHeight);
}

RestoreDialog::~RestoreDialog() = default;

std::optional<std::size_t> RestoreDialog::Chosen() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.size() != 1) return std::nullopt;
  const int row = list_->indexOfTopLevelItem(selected.first());
  if (row < 0 || !choosable_[static_cast<std::size_t>(row)]) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void RestoreDialog::SelectionChanged() { restore_->setEnabled(Chosen().has_value()); }

}  // namespace san8
