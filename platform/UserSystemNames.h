#pragma once

// Shared by the system's halves of UserSystem; no header of the program's includes this.
namespace san8::user_system {

// The settings folder's own name, in the system's folder of settings.
inline constexpr const char* kProgramFolder = "san8editor";

inline bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace san8::user_system
