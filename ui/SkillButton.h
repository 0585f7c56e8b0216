#pragma once

#include <QToolButton>
#include <functional>

#include "Arrow.h"

namespace san8 {

// A skill: flat, and raised and filled in the highlight colours while the skill is chosen, so
// the choice shows in every colour scheme. It is checkable, so a screen reader says whether it
// is chosen, but only the editor checks it: a click or Space asks, and the editor answers
// (setChecked). The arrow keys go to the handler, which moves the keyboard among the skills.
class SkillButton : public QToolButton {
 public:
  explicit SkillButton(QWidget* parent);

  void SetArrowHandler(std::function<void(form::Arrow)> handler);

 protected:
  void nextCheckState() override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(form::Arrow)> arrowHandler_;
};

}  // namespace san8
