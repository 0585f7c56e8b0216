#pragma once

#include <string>

#include "Texts.h"

namespace san8 {

// The text an error box shows for a message: a full stop is added when the message is not
// empty and its last character's code is above that of ".". `message` is UTF-8.
std::string ErrorDisplayText(const std::string& message);

// What is shown for an error that carries no message of its own.
inline std::string UnknownErrorText() { return std::string(Tr(TextId::UnknownError)); }

}  // namespace san8
