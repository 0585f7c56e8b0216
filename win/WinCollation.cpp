/*
 * Compares two UTF-8 names by converting them to UTF-16 and asking Windows for their order in the
 * current language's locale, read anew on each call.
 */
#include "WinCollation.h"

#include <windows.h>

#include <string>

#include "Language.h"
#include "WideText.h"

namespace san8::win {

int WinCollation::Compare(std::string_view a, std::string_view b) const {
  const wchar_t* locale = CurrentLanguage() == Language::Traditional ? L"zh-TW" : L"zh-CN";
  const std::wstring left = Wide(a);
  const std::wstring right = Wide(b);
  const int order =
      ::CompareStringEx(locale, 0, left.c_str(), static_cast<int>(left.size()), right.c_str(),
                        static_cast<int>(right.size()), nullptr, nullptr, 0);
  // CSTR_LESS_THAN 1, CSTR_EQUAL 2, CSTR_GREATER_THAN 3; 0 when the system cannot say.
  if (order == 0) return left.compare(right);
  // Shifts 1, 2, 3 to -1, 0, 1, the signs the fallback's compare gives too.
  return order - CSTR_EQUAL;
}

}  // namespace san8::win
