#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>

namespace san8 {

// The running program's file, where the system tells it.
std::optional<std::filesystem::path> RunningProgramFile();

// Opens a file to read its bytes (any path, Chinese names included on Windows); nullptr when it
// does not open.
std::FILE* OpenForReading(const std::filesystem::path& path);

// This is the Windows program: a few texts name Windows' own ways of doing things.
#ifdef _WIN32
inline constexpr bool kWindowsProgram = true;
#else
inline constexpr bool kWindowsProgram = false;
#endif

}  // namespace san8
