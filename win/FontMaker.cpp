#include "FontMaker.h"

#include <algorithm>
#include <cwctype>

#include "Dpi.h"
#include "WideText.h"

namespace san8::win {

namespace {

// Ignores case; the sizes are compared first so that std::equal cannot run past the end of `b`.
bool SameName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// Windows may report a family once per style, so a name already in the list is skipped; the order
// of first sight is kept.
int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
  auto& faces = *reinterpret_cast<std::vector<std::wstring>*>(list);
  const std::wstring face = font->lfFaceName;
  // "@SimSun" is the same font turned for vertical text.
  if (!face.empty() && face[0] != L'@' &&
      std::none_of(faces.begin(), faces.end(),
                   [&](const std::wstring& known) { return SameName(known, face); })) {
    faces.push_back(face);
  }
  // Zero would end the enumeration.
  return 1;
}

}  // namespace

BYTE FontMaker::CharsetOf(form::CharacterSet set) {
  switch (set) {
    case form::CharacterSet::ChineseSimplified:
      return GB2312_CHARSET;
    case form::CharacterSet::ChineseTraditional:
      return CHINESEBIG5_CHARSET;
    case form::CharacterSet::Default:
      break;
  }
  return DEFAULT_CHARSET;
}

HFONT FontMaker::Make(const form::FontChoice& described, UINT dpi, int pixels) {
  LOGFONTW font{};
  // A negative height means the height of the characters without the leading: 12 pixels at 144 DPI
  // give -18.
  font.lfHeight = -Dpi::Scale(pixels, dpi);
  font.lfWeight = described.bold ? FW_BOLD : FW_NORMAL;
  font.lfUnderline = described.underline;
  font.lfCharSet = CharsetOf(described.characterSet);
  // Small text at 96 DPI is drawn from the font's own bitmaps: black, without grey edges.
  font.lfQuality = dpi == Dpi::kDefault && pixels <= 12 ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
  // copy writes no closing zero; the zeroed structure and the one place kept free supply it.
  Wide(described.WindowsFamily()).copy(font.lfFaceName, LF_FACESIZE - 1);
  return Make(font, Wide(described.family), described.characterSet);
}

HFONT FontMaker::Make(const LOGFONTW& wanted, const std::wstring& localName,
                      form::CharacterSet set) {
  HFONT font = ::CreateFontIndirectW(&wanted);
  if (set == form::CharacterSet::Default || font == nullptr) return font;
  const std::wstring chosen = ChosenFace(font);
  if (SameName(chosen, wanted.lfFaceName) || SameName(chosen, localName)) return font;

  // Not installed: Windows took whatever it took, which may hold no Chinese at all. The best
  // stand-in that is there, else any font that holds the set.
  const std::vector<std::wstring> installed = FacesOf(wanted.lfCharSet);
  if (installed.empty()) return font;
  std::wstring standIn = installed.front();
  for (const std::string& name : form::FontChoice::StandIns(set)) {
    const auto found =
        std::find_if(installed.begin(), installed.end(),
                     [&](const std::wstring& face) { return SameName(face, Wide(name)); });
    if (found != installed.end()) {
      standIn = *found;
      break;
    }
  }
  LOGFONTW other = wanted;
  // Cleared whole, or the end of a longer old name would remain behind a shorter new one.
  std::fill(std::begin(other.lfFaceName), std::end(other.lfFaceName), L'\0');
  standIn.copy(other.lfFaceName, LF_FACESIZE - 1);
  if (HFONT replaced = ::CreateFontIndirectW(&other)) {
    ::DeleteObject(font);
    return replaced;
  }
  return font;
}

std::wstring FontMaker::ChosenFace(HFONT font) {
  HDC dc = ::GetDC(nullptr);
  // The face can be asked only of a font selected into a DC.
  HGDIOBJ old = ::SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  ::GetTextFaceW(dc, LF_FACESIZE, face);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return face;
}

std::vector<std::wstring> FontMaker::FacesOf(BYTE charset) {
  std::vector<std::wstring> faces;
  // The face name stays empty, which asks for the families of the charset whatever their name.
  LOGFONTW filter{};
  filter.lfCharSet = charset;
  HDC dc = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(dc, &filter, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
  ::ReleaseDC(nullptr, dc);
  return faces;
}

}  // namespace san8::win
