#pragma once

#include <functional>

namespace san8 {

class PlayerQuestions;

// Runs `action`; an error that stops it is shown to the player, so that none unwinds through a
// toolkit's code.
void RunGuarded(PlayerQuestions& questions, const std::function<void()>& action);

}  // namespace san8
