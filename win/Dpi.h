#pragma once

#include <windows.h>

namespace san8::win {

// The monitor's scale, through the calls Windows 10 added where they exist (looked up at run
// time, so the program still starts on Windows 7), else the system's.
class Dpi {
 public:
  static constexpr UINT kDefault = 96;

  // Per-monitor aware for windows this thread makes, where the manifest was not read.
  static void MakeThreadAware();
  static UINT ForWindow(HWND window);
  // The DPI of the monitor nearest to the point.
  static UINT ForPoint(POINT point);
  static int Scale(int value, UINT dpi) { return ::MulDiv(value, static_cast<int>(dpi), 96); }
  // The window's outer rectangle for a client rectangle, at that DPI.
  static void AdjustWindowRect(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi);
  static int SystemMetric(int index, UINT dpi);
  // The system's fonts for menus, the status line and message boxes, at that DPI.
  static NONCLIENTMETRICSW NonClientMetrics(UINT dpi);
  // The largest DPI up to `dpi` at which a window with a client area of `width` × `height`
  // (at 96 DPI), framed at `dpi`, fits `workArea`; 96 at the least.
  static UINT Fitting(UINT dpi, int width, int height, const RECT& workArea, DWORD style,
                      DWORD exStyle);
};

}  // namespace san8::win
