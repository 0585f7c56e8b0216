/*
 * Shows an open failure as a notice worded by OpenTexts.
 */
#include "PlayerQuestions.h"

#include "OpenTexts.h"

namespace san8 {

void PlayerQuestions::ShowOpenProblem(const OpenProblem& problem) {
  ShowNotice(OpenTexts::Message(problem));
}

}  // namespace san8
