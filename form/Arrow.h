#pragma once

namespace san8::form {

// An arrow key, as it moves the keyboard among controls of one kind.
enum class Arrow { Left, Right, Up, Down };

}  // namespace san8::form
