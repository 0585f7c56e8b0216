/*
 * Turns the text lines of an XPM picture into a Windows icon. The first string gives the sizes,
 * the next ones fill a palette keyed by pixel characters, and the rest are pixel rows, looked up
 * one output pixel at a time and written to a 32-bit bitmap. Recolouring happens per pixel, after
 * the palette lookup, and leaves transparent pixels alone. The caller gets null on a bad header or
 * a failed bitmap, and otherwise owns the icon.
 */
#include "XpmPicture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace san8::win {

namespace {

// A marker, not a colour: six hex digits never reach the top byte, so no #RRGGBB value equals it.
constexpr std::uint32_t kTransparent = 0xFF000000;

std::uint32_t ColourOf(const char* definition) {
  // "<chars> c #RRGGBB" or "<chars> c None"
  const char* c = std::strstr(definition, " c ");
  if (c == nullptr) return kTransparent;
  c += 3;
  while (*c == ' ') ++c;
  if (*c != '#') return kTransparent;
  const std::uint32_t rgb = static_cast<std::uint32_t>(std::strtoul(c + 1, nullptr, 16));
  if (rgb == 0xC0C0C0) return kTransparent;
  return rgb;
}

}  // namespace

HICON XpmIcon(const char* const* xpm, int scale, bool disabled, std::optional<COLORREF> oneColour) {
  int width = 0;
  int height = 0;
  int colours = 0;
  int perPixel = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || width <= 0 ||
      height <= 0 || perPixel <= 0 || scale <= 0) {
    return nullptr;
  }
  std::map<std::string, std::uint32_t> palette;
  for (int i = 1; i <= colours; ++i) {
    palette[std::string(xpm[i], static_cast<std::size_t>(perPixel))] = ColourOf(xpm[i] + perPixel);
  }
  const int w = width * scale;
  const int h = height * scale;
  // 32-bit colour with alpha, top-down, and a mask that is all "draw".
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = w;
  header.bV5Height = -h;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = ::GetDC(nullptr);
  HBITMAP colour = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
  ::ReleaseDC(nullptr, screen);
  if (colour == nullptr) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < h; ++y) {
    // Rows follow the header and the palette; at scale 2, y = 0 and y = 1 both read the first one.
    const char* row = xpm[1 + colours + y / scale];
    for (int x = 0; x < w; ++x) {
      const auto found = palette.find(
          std::string(row + (x / scale) * perPixel, static_cast<std::size_t>(perPixel)));
      std::uint32_t rgb = found == palette.end() ? kTransparent : found->second;
      if (disabled && rgb != kTransparent) {
        const std::uint32_t light =
            ((rgb >> 16) & 0xFF) * 3 + ((rgb >> 8) & 0xFF) * 6 + (rgb & 0xFF);  // times 10
        // The weights add up to 10, so 1280 means a brightness of 128: pure red gives 765 and
        // turns grey, pure green 1530 and turns white.
        rgb = light < 1280 ? 0x808080 : 0xFFFFFF;
      }
      if (oneColour && rgb != kTransparent) {
        // Its dark lines, in the one colour; its light fills let the face show through.
        const std::uint32_t light =
            ((rgb >> 16) & 0xFF) * 3 + ((rgb >> 8) & 0xFF) * 6 + (rgb & 0xFF);  // times 10
        // A COLORREF keeps red in its low byte, so the channels are reordered to match the
        // bitmap's masks.
        rgb = light < 1280 ? (GetRValue(*oneColour) << 16) | (GetGValue(*oneColour) << 8) |
                                 GetBValue(*oneColour)
                           : kTransparent;
      }
      pixels[y * w + x] = rgb == kTransparent ? 0 : (0xFF000000 | rgb);
    }
  }
  // CreateBitmap wants rows padded to 16 bits: 24 pixels take 4 bytes, not 3.
  std::vector<BYTE> maskBits(static_cast<std::size_t>(((w + 15) / 16) * 2 * h), 0);
  HBITMAP mask = ::CreateBitmap(w, h, 1, 1, maskBits.data());
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  // The icon gets its own copies of both bitmaps, so they are deleted whether or not this
  // succeeds.
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(colour);
  ::DeleteObject(mask);
  return icon;
}

}  // namespace san8::win
