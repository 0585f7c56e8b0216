#pragma once

#include <QTableWidget>

namespace san8 {

// The one-column list of characters. Besides the table's own signals it tells when the user
// has finished a mouse selection (on release, also on the row already selected), and whether
// a mouse button is down, so that a selection made by the mouse is reported once. A row
// reached by a key is reported once the key is handled, so the row can be put back then.
class StringGridView : public QTableWidget {
  Q_OBJECT
 public:
  StringGridView(int columnWidth, int rowHeight, QWidget* parent = nullptr);

  bool mouseSelecting() const { return mouseSelecting_; }
  bool keySelecting() const { return keySelecting_; }

 signals:
  void rowReleased();
  // A key moved the selection to another row.
  void rowKeyed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool mouseSelecting_ = false;
  bool keySelecting_ = false;
  int rowAtPress_ = -1;
};

}  // namespace san8
