#pragma once

#include <QTableWidget>

namespace san8 {

// The one-column list of characters. Besides the table's own signals it tells when the user
// has finished a mouse selection (on release, also on the row already selected), and whether
// a mouse button is down, so that a selection made by the mouse is reported once.
class StringGridView : public QTableWidget {
  Q_OBJECT
 public:
  StringGridView(int columnWidth, int rowHeight, QWidget* parent = nullptr);

  bool mouseSelecting() const { return mouseSelecting_; }

 signals:
  void rowReleased();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool mouseSelecting_ = false;
  int rowAtPress_ = -1;
};

}  // namespace san8
