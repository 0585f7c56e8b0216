#pragma once

#include <string>
#include <vector>

namespace san8 {

// The program's arguments after its name, as UTF-8. On Windows `argv` holds them in the narrow
// code page, where a Chinese folder name may not fit, so they are read again from the wide
// command line.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace san8
