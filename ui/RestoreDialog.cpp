#include "RestoreDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "FileError.h"
#include "NativePath.h"
#include "QtText.h"
#include "RestoreTexts.h"
#include "UiFonts.h"

namespace san8 {

RestoreDialog::RestoreDialog(const std::vector<BackupEntry>& entries, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::fromLatin1(kObjectName));
  setWindowTitle(QtText(TextId::RestoreTitle));
  setFont(UiFonts::Song12());

  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QtText(TextId::RestoreHeading), this);
  heading->setObjectName(QStringLiteral("Heading"));
  layout->addWidget(heading);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QString::fromLatin1(kListName));
  list_->setColumnCount(2);
  list_->setHeaderLabels(
      {QtText(TextId::RestoreTimeColumn), QtText(TextId::RestoreDifferenceColumn)});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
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
  list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  list_->header()->setStretchLastSection(true);
  layout->addWidget(list_);

  if (entries.empty()) {
    auto* none = new QLabel(QtText(TextId::RestoreNoBackups), this);
    none->setObjectName(QStringLiteral("NoBackups"));
    layout->addWidget(none);
  }

  auto* buttons = new QDialogButtonBox(this);
  restore_ = buttons->addButton(QtText(TextId::RestoreButton), QDialogButtonBox::AcceptRole);
  restore_->setObjectName(QStringLiteral("Restore"));
  QPushButton* cancel = buttons->addButton(QtText(TextId::Cancel), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Cancel"));
  layout->addWidget(buttons);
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
  resize(560, 300);
}

std::optional<std::size_t> RestoreDialog::Chosen() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.size() != 1) return std::nullopt;
  const int row = list_->indexOfTopLevelItem(selected.first());
  if (row < 0 || !choosable_[static_cast<std::size_t>(row)]) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void RestoreDialog::SelectionChanged() { restore_->setEnabled(Chosen().has_value()); }

}  // namespace san8
