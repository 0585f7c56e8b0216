#include "Guarded.h"

#include <exception>

#include "ErrorText.h"
#include "PlayerQuestions.h"

namespace san8 {

void RunGuarded(PlayerQuestions& questions, const std::function<void()>& action) {
  // Errors stop here, at the edge of our code: they must not unwind through a toolkit's own.
  try {
    action();
  } catch (const std::exception& error) {
    questions.ShowError(ErrorDisplayText(error.what()));
  } catch (...) {
    questions.ShowError(ErrorDisplayText(UnknownErrorText()));
  }
}

}  // namespace san8
