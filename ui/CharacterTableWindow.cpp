#include "CharacterTableWindow.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CharacterTable.h"
#include "CharacterTableState.h"
#include "TableFormLayout.h"
#include "UiFonts.h"

namespace san8 {

using form::Command;
using form::TableFormLayout;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Hands a widget's key presses to a function first; true there takes the key.
class KeyHook : public QObject {
 public:
  KeyHook(QObject* parent, std::function<bool(QKeyEvent&)> hook)
      : QObject(parent), hook_(std::move(hook)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && hook_(*static_cast<QKeyEvent*>(event))) return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool(QKeyEvent&)> hook_;
};

}  // namespace

CharacterTableWindow::CharacterTableWindow(QWidget* owner, FormBuilder::Commands commands)
    : owner_(owner), commands_(std::move(commands)) {}

// Before the main window goes: the table's handlers point here.
CharacterTableWindow::~CharacterTableWindow() { delete window_; }

void CharacterTableWindow::Make() {
  // A window of its own beside the main one, closed with it.
  window_ = new QWidget(owner_, Qt::Window);
  window_->setObjectName(QString::fromLatin1(TableFormLayout::kWindowName));
  window_->setFont(UiFonts::Of(TableFormLayout::kFont));
  builder_ = std::make_unique<FormBuilder>(window_, TableFormLayout::kWindowName,
                                           TableFormLayout::kFont, commands_);
  controls_ = TableFormLayout::Controls();
  builder_->BuildControls(controls_);
  builder_->SetTabOrder(TableFormLayout::TabOrder());
  table_ = static_cast<QTableWidget*>(builder_->Widget(TableFormLayout::kTableName));
  filter_ = static_cast<QLineEdit*>(builder_->Widget(TableFormLayout::kFilterName));
  skill_ = static_cast<QComboBox*>(builder_->Widget(TableFormLayout::kSkillFilterName));
  count_ = static_cast<QLabel*>(builder_->Widget(TableFormLayout::kCountName));

  // The description's places, laid out so that the table takes the room the window is given.
  auto* layout = new QVBoxLayout(window_);
  auto* top = new QHBoxLayout;
  top->addWidget(builder_->Widget("FilterLabel"));
  top->addWidget(filter_);
  top->addWidget(skill_);
  top->addWidget(count_);
  top->addStretch();
  layout->addLayout(top);
  layout->addWidget(table_, 1);
  auto* bottom = new QHBoxLayout;
  for (const char* name :
       {TableFormLayout::kBatchName, TableFormLayout::kExportName, TableFormLayout::kImportName,
        TableFormLayout::kHistoryName}) {
    bottom->addWidget(builder_->Widget(name));
  }
  bottom->addStretch();
  layout->addLayout(bottom);
  window_->resize(TableFormLayout::kWidth, TableFormLayout::kHeight);

  QObject::connect(filter_, &QLineEdit::textChanged, window_, [this] { FilterChanged(); });
  QObject::connect(skill_, &QComboBox::currentIndexChanged, window_, [this] { FilterChanged(); });
  QObject::connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, window_,
                   [this](int column) {
                     if (state_ != nullptr) state_->HeaderClicked(column);
                   });
  // F2 and a double-click edit an ability cell (the only ones editable); a double-click
  // elsewhere shows the row's character.
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  // Tab leaves the table for the buttons; the arrows move in it.
  table_->setTabKeyNavigation(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  filter_->setMaximumWidth(TableFormLayout::kWidth / 4);
  QObject::connect(table_, &QTableWidget::cellDoubleClicked, window_, [this](int row, int column) {
    if (state_ != nullptr && CharacterTable::AbilityOf(column) < 0) state_->RowActivated(row);
  });
  QObject::connect(table_, &QTableWidget::itemChanged, window_, [this](QTableWidgetItem* item) {
    if (filling_ || state_ == nullptr) return;
    const int row = item->row();
    const int column = item->column();
    const std::string text = item->text().toStdString();
    // After the editor has closed: the change refills the table.
    QMetaObject::invokeMethod(
        window_, [this, row, column, text] { state_->CellEdited(row, column, text); },
        Qt::QueuedConnection);
  });
  table_->installEventFilter(new KeyHook(table_, [this](QKeyEvent& key) {
    if (state_ == nullptr || key.modifiers() != Qt::NoModifier) return false;
    // Enter in a cell's editor reaches the table too, once the editor has posted its change:
    // it ends the edit, and must not refill the table under it.
    if (QApplication::focusWidget() != table_) return false;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
      state_->RowActivated(table_->currentRow());
      return true;
    }
    return false;
  }));

  // In the table Ctrl+C and Ctrl+V copy and paste its chosen characters; the edit menu's keys
  // work here too.
  const auto key = [this](const char* keys, Command command, QWidget* on,
                          Qt::ShortcutContext where) {
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), on);
    shortcut->setContext(where);
    QObject::connect(shortcut, &QShortcut::activated, window_,
                     [this, command] { commands_(command, -1); });
  };
  key("Ctrl+C", Command::TableCopy, table_, Qt::WidgetShortcut);
  key("Ctrl+V", Command::TablePaste, table_, Qt::WidgetShortcut);
  key("Ctrl+Shift+C", Command::TableCopy, window_, Qt::WindowShortcut);
  key("Ctrl+Shift+V", Command::TablePaste, window_, Qt::WindowShortcut);
  // In the filter box these keys stay the box's: it takes them first.
  key("Ctrl+Z", Command::Undo, window_, Qt::WindowShortcut);
  key("Ctrl+Y", Command::Redo, window_, Qt::WindowShortcut);
  key("Ctrl+Shift+Z", Command::Redo, window_, Qt::WindowShortcut);
  // Esc closes the window (a cell's editor takes its own Esc first).
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window_);
  QObject::connect(close, &QShortcut::activated, window_, [this] { window_->close(); });
}

void CharacterTableWindow::ShowTable() {
  if (window_ == nullptr) Make();
  window_->show();
  window_->raise();
  window_->activateWindow();
  table_->setFocus(Qt::OtherFocusReason);
}

bool CharacterTableWindow::TableShown() const { return window_ != nullptr && window_->isVisible(); }

void CharacterTableWindow::FilterChanged() {
  if (state_ == nullptr || filling_) return;
  state_->FilterChanged(filter_->text().toStdString(), skill_->currentIndex() - 1);
}

void CharacterTableWindow::SetTable(const std::vector<std::string>& headers,
                                    const std::vector<std::vector<std::string>>& rows) {
  if (window_ == nullptr) return;
  filling_ = true;
  const bool first = table_->rowCount() == 0;
  QStringList labels;
  for (const std::string& header : headers) labels << Q(header);
  table_->setHorizontalHeaderLabels(labels);
  table_->clearSelection();
  table_->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(Q(rows[r][c]));
      const int column = static_cast<int>(c);
      const bool ability = CharacterTable::AbilityOf(column) >= 0;
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                     (ability ? Qt::ItemIsEditable : Qt::NoItemFlags));
      if (column == CharacterTable::kSlotColumn || CharacterTable::AbilityOf(column) >= 0) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      table_->setItem(static_cast<int>(r), column, item);
    }
  }
  marked_ = -1;
  if (first && !rows.empty()) table_->resizeColumnsToContents();
  filling_ = false;
}

void CharacterTableWindow::SetSortMark(int column, bool ascending) {
  if (window_ == nullptr) return;
  table_->horizontalHeader()->setSortIndicator(
      column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CharacterTableWindow::SetCountText(const std::string& text) {
  if (count_ != nullptr) count_->setText(Q(text));
}

void CharacterTableWindow::SetMarkedRow(int row) {
  if (window_ == nullptr) return;
  filling_ = true;
  // The character of the main window: its row in bold, and said so to a screen reader.
  for (int column = 0; column < table_->columnCount(); ++column) {
    for (const int r : {marked_, row}) {
      QTableWidgetItem* item = r >= 0 ? table_->item(r, column) : nullptr;
      if (item == nullptr) continue;
      QFont font = item->font();
      font.setBold(r == row);
      item->setFont(font);
    }
  }
  marked_ = row;
  filling_ = false;
}

std::vector<int> CharacterTableWindow::SelectedTableRows() {
  std::vector<int> rows;
  if (window_ == nullptr) return rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

void CharacterTableWindow::SelectTableRows(const std::vector<int>& rows) {
  if (window_ == nullptr) return;
  table_->clearSelection();
  // The first row current, as a click makes it, so that Shift and an arrow go on from there; the
  // column stays, so that F2 edits the same ability.
  if (!rows.empty() && rows.front() < table_->rowCount()) {
    table_->setCurrentIndex(
        table_->model()->index(rows.front(), std::max(0, table_->currentColumn())));
  }
  QItemSelection selection;
  for (int row : rows) {
    if (row < 0 || row >= table_->rowCount()) continue;
    selection.select(table_->model()->index(row, 0),
                     table_->model()->index(row, table_->columnCount() - 1));
  }
  table_->selectionModel()->select(selection, QItemSelectionModel::Select);
  if (rows.empty()) table_->clearSelection();
}

void CharacterTableWindow::ShowTableTexts() {
  if (window_ == nullptr) return;
  window_->setWindowTitle(Q(TableFormLayout::Title()));
  controls_ = TableFormLayout::Controls();
  builder_->ShowTexts(controls_, {});
}

}  // namespace san8
