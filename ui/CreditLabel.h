#pragma once

#include <QLabel>

namespace san8 {

// A credit line of the About box: underlined text in a line exactly as high as its characters.
// A plain label would put the underline just below its own bottom edge, where it is cut off.
class CreditLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace san8
