/*
 * Lets the player pick one backup and which of its differing characters to take. The constructor
 * builds and lays out the controls, fills the list, connects the signals and selects a first row.
 * After that a change of row runs SelectionChanged, which refills the ticks, and then
 * TicksChanged, which decides whether the restore button is enabled. Row numbers double as indices
 * into entries_, so the list must keep that order. entries_ is a reference, so the caller's vector
 * must outlive the dialog.
 */
#include "RestoreDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "FileComparison.h"
#include "NativePath.h"
#include "RestoreFormLayout.h"
#include "RestoreTexts.h"
#include "UiFonts.h"

namespace san8 {

using form::RestoreFormLayout;

RestoreDialog::RestoreDialog(const std::vector<BackupEntry>& entries, BackupChoice::Purpose purpose,
                             QWidget* parent)
    : QDialog(parent), entries_(entries), purpose_(purpose) {
  setObjectName(QString::fromLatin1(RestoreFormLayout::kWindowName));
  setWindowTitle(QString::fromStdString(RestoreFormLayout::Title(purpose)));
  setFont(UiFonts::Of(RestoreFormLayout::kFont));

  // The controls of the description, laid out by Qt so the dialog can grow: the heading, the
  // list, the ticks, the line when there is none, the buttons at the bottom right.
  // No control of the dialog runs a command of the editor: its buttons answer the dialog.
  builder_ = std::make_unique<FormBuilder>(this, RestoreFormLayout::kWindowName,
                                           RestoreFormLayout::kFont, FormBuilder::Commands());
  controls_ = RestoreFormLayout::Controls(!entries.empty(), purpose);
  builder_->BuildControls(controls_);
  builder_->SetTabOrder(RestoreFormLayout::TabOrder(purpose));
  // These casts are unchecked: each name must belong to a control of exactly the type it is cast
  // to.
  list_ = static_cast<QTreeWidget*>(builder_->Widget(RestoreFormLayout::kListName));
  ticks_ = static_cast<QListWidget*>(builder_->Widget(RestoreFormLayout::kTicksName));
  restore_ = static_cast<QPushButton*>(builder_->Widget(RestoreFormLayout::kRestoreName));
  // This may be null, so each later use of whole_ is guarded.
  whole_ = static_cast<QPushButton*>(builder_->Widget(RestoreFormLayout::kWholeName));
  auto* cancel = static_cast<QPushButton*>(builder_->Widget(RestoreFormLayout::kCancelName));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(builder_->Widget("Heading"));
  // The stretch factors 2 and 3 divide the height between the two lists: of 500 pixels about 200
  // go to the copies and 300 to the ticks, as far as their minimum sizes allow.
  layout->addWidget(list_, 2);
  layout->addWidget(builder_->Widget(RestoreFormLayout::kTicksLabelName));
  layout->addWidget(ticks_, 3);
  if (QWidget* none = builder_->Widget("NoBackups")) layout->addWidget(none);
  auto* buttons = new QDialogButtonBox(this);
  // A button with ActionRole triggers neither accepted nor rejected, which is why its click is
  // connected separately below.
  if (whole_ != nullptr) buttons->addButton(whole_, QDialogButtonBox::ActionRole);
  buttons->addButton(restore_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel, QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);

  for (const BackupEntry& entry : entries) {
    auto* row = new QTreeWidgetItem(list_);
    row->setText(0, QString::fromStdString(RestoreTexts::Named(entry, purpose)));
    row->setText(1, QString::fromStdString(RestoreTexts::Differs(entry, purpose)));
    // Where the copy is, for a player who wants to find it.
    const QString where = NativePath::ToQt(entry.path);
    row->setToolTip(0, where);
    row->setToolTip(1, where);
    // Greyed and not selectable, but still there with its reason.
    if (!entry.refusal.empty()) row->setFlags(Qt::NoItemFlags);
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  if (whole_ != nullptr) {
    connect(whole_, &QPushButton::clicked, this, [this] {
      // Set before accept(), so that Chosen() already sees it when exec() returns.
      wholeChosen_ = true;
      accept();
    });
  }
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &RestoreDialog::SelectionChanged);
  connect(ticks_, &QListWidget::itemChanged, this, &RestoreDialog::TicksChanged);

  // The newest copy that can be restored is selected at first.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // An empty refusal means the copy can be restored. If only the first of three copies is
    // refused, row 1 is selected.
    if (entries[i].refusal.empty()) {
      list_->setCurrentItem(list_->topLevelItem(static_cast<int>(i)));
      break;
    }
  }
  // Needed even after the loop: when every copy is refused, or there is none, no selection signal
  // comes, and this call is what disables the buttons.
  SelectionChanged();
  resize(RestoreFormLayout::kWidth, RestoreFormLayout::kHeight);
  list_->setFocus();
}

RestoreDialog::~RestoreDialog() = default;

std::optional<std::size_t> RestoreDialog::Selected() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  // No selection counts as no choice, as does a refused row below, so callers may use the result
  // as an index into entries_ without further checks.
  if (selected.size() != 1) return std::nullopt;
  const int row = list_->indexOfTopLevelItem(selected.first());
  if (row < 0 || !entries_[static_cast<std::size_t>(row)].refusal.empty()) return std::nullopt;
  return static_cast<std::size_t>(row);
}

std::vector<bool> RestoreDialog::Ticks() const {
  std::vector<bool> ticks;
  for (int i = 0; i < ticks_->count(); ++i) {
    // The greyed reason line has no check state and reads as unchecked, so a copy without
    // differences gives one false and not an empty list.
    ticks.push_back(ticks_->item(i)->checkState() == Qt::Checked);
  }
  return ticks;
}

std::optional<BackupChoice> RestoreDialog::Chosen() const {
  const std::optional<std::size_t> row = Selected();
  if (!row) return std::nullopt;
  // The ticks are in the order of the entry's differences, because SelectionChanged adds one item
  // for each of them.
  return BackupChoice::Of(*row, entries_[*row], Ticks(), wholeChosen_);
}

void RestoreDialog::SelectionChanged() {
  const std::optional<std::size_t> row = Selected();
  // Setting the flags and check state of a new item emits itemChanged, which would run
  // TicksChanged on a half-filled list. Signals stay blocked until this method returns, and
  // TicksChanged is called once by hand at the end.
  const QSignalBlocker quiet(ticks_);
  ticks_->clear();
  if (row) {
    const BackupEntry& entry = entries_[*row];
    for (const CharacterDifference& difference : entry.differences) {
      auto* item =
          new QListWidgetItem(QString::fromStdString(FileComparison::Line(difference)), ticks_);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
    }
    // Nothing to tick: the reason, greyed.
    if (entry.differences.empty()) {
      auto* item = new QListWidgetItem(QString::fromUtf8(Tr(BackupCatalog::FileDamaged(entry)
                                                                ? TextId::RestoreOnlyWhole
                                                                : TextId::RestoreNoCharacterDiffers)
                                                             .data()),
                                       ticks_);
      item->setFlags(Qt::NoItemFlags);
    }
    ticks_->setCurrentRow(0);
  }
  // Taking the whole file needs only a restorable row; the ticks play no part, so it also works
  // for a copy with nothing to tick.
  if (whole_ != nullptr) whole_->setEnabled(row.has_value());
  TicksChanged();
}

void RestoreDialog::TicksChanged() {
  const std::optional<std::size_t> row = Selected();
  // The row is tested first, so entries_ is not indexed when nothing is selected; the button is
  // then disabled.
  restore_->setEnabled(row && BackupChoice::Takes(entries_[*row], Ticks()));
}

}  // namespace san8
