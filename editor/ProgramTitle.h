#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace san8 {

// The title every window's message boxes carry: the executable's file name without folder, cut
// at its first ".", every letter after the first in lower case: "/opt/bin/San8Editor.exe" gives
// "San8editor". UTF-8.
std::string ProgramTitle(const std::filesystem::path& executable);

// The notice shown once at start-up when code tables are missing (UTF-8); empty when none is.
std::string MissingTablesNotice(const std::vector<std::string>& missing);

}  // namespace san8
