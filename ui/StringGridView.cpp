#include "StringGridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace san8 {

StringGridView::StringGridView(int columnWidth, int rowHeight, QWidget* parent)
    : QTableWidget(1, 1, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  setColumnWidth(0, columnWidth);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(rowHeight);
  setShowGrid(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab leave the list for the window's next and previous stops, as in every
  // other control; only the arrow keys, Home, End and the page keys move among the characters.
  setTabKeyNavigation(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  viewport()->setCursor(Qt::PointingHandCursor);
}

void StringGridView::mousePressEvent(QMouseEvent* event) {
  // Only the left button selects, so every mouse selection ends in a reported release.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  mouseSelecting_ = true;
  rowAtPress_ = indexAt(event->position().toPoint()).row();
  QTableWidget::mousePressEvent(event);
}

void StringGridView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  const int before = rowAtPress_;
  QTableWidget::mouseReleaseEvent(event);
  mouseSelecting_ = false;
  rowAtPress_ = -1;
  const int now = indexAt(event->position().toPoint()).row();
  if (before >= 0 || now >= 0) emit rowReleased();
}

void StringGridView::keyPressEvent(QKeyEvent* event) {
  // The table selects the new row after it has reported it; a row put back while it reports
  // would be selected over again.
  const int before = currentRow();
  keySelecting_ = true;
  if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) &&
      event->modifiers() == Qt::NoModifier) {
    // One column: Home and End go to the first and the last character, as in a list.
    QKeyEvent toRow(event->type(), event->key(), Qt::ControlModifier, event->text());
    QTableWidget::keyPressEvent(&toRow);
  } else {
    QTableWidget::keyPressEvent(event);
  }
  keySelecting_ = false;
  if (currentRow() != before) emit rowKeyed();
}

}  // namespace san8
