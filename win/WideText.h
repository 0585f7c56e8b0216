#pragma once

#include <string>
#include <string_view>

namespace san8::win {

// UTF-8, which the editor's texts are, to the UTF-16 the Windows calls take, and back.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace san8::win
