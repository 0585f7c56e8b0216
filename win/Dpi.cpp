/*
 * Asks Windows for DPI values and for metrics sized to a DPI through entry points found at run
 * time, and falls back to the system DPI and the older calls where an entry point is absent or
 * gives nothing. Each looked-up pointer sits in a function-local static, so the search is made
 * once and a null result is remembered too. Fitting builds on Scale and AdjustWindowRect to choose
 * a scale at which a window fits its work area.
 */
#include "Dpi.h"

#include <initializer_list>

namespace san8::win {

namespace {

template <class Function>
Function Lookup(const wchar_t* module, const char* name) {
  // GetModuleHandleW finds only a module that is already loaded and adds no reference, so there is
  // nothing to free.
  HMODULE handle = ::GetModuleHandleW(module);
  if (handle == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(handle, name)));
}

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using SetThreadDpiAwarenessContextCall = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiCall = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiCall = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

UINT SystemDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : Dpi::kDefault;
}

}  // namespace

void Dpi::MakeThreadAware() {
  static const auto set =
      Lookup<SetThreadDpiAwarenessContextCall>(L"user32.dll", "SetThreadDpiAwarenessContext");
  if (set == nullptr) return;
  // Null means the context was refused, as on a Windows 10 that does not know V2 yet; the first
  // per-monitor context is then tried.
  if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) == nullptr) {
    set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
  }
}

UINT Dpi::ForWindow(HWND window) {
  static const auto get = Lookup<GetDpiForWindowCall>(L"user32.dll", "GetDpiForWindow");
  if (get != nullptr && window != nullptr) {
    const UINT dpi = get(window);
    if (dpi > 0) return dpi;
  }
  return SystemDpi();
}

UINT Dpi::ForPoint(POINT point) {
  // Shcore is Windows 8.1's; loaded only to ask.
  static HMODULE shcore = ::LoadLibraryW(L"shcore.dll");
  // The library is never freed, so this pointer into it stays valid.
  static const auto get = shcore == nullptr
                              ? nullptr
                              : reinterpret_cast<GetDpiForMonitorCall>(reinterpret_cast<void*>(
                                    ::GetProcAddress(shcore, "GetDpiForMonitor")));
  if (get != nullptr) {
    UINT x = 0;
    UINT y = 0;
    // MDT_EFFECTIVE_DPI
    if (SUCCEEDED(get(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), 0, &x, &y)) && y > 0) {
      return y;
    }
  }
  return SystemDpi();
}

void Dpi::AdjustWindowRect(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi) {
  static const auto adjust =
      Lookup<AdjustWindowRectExForDpiCall>(L"user32.dll", "AdjustWindowRectExForDpi");
  if (adjust != nullptr && adjust(&rect, style, menu, exStyle, dpi)) return;
  ::AdjustWindowRectEx(&rect, style, menu, exStyle);
}

int Dpi::SystemMetric(int index, UINT dpi) {
  static const auto get =
      Lookup<GetSystemMetricsForDpiCall>(L"user32.dll", "GetSystemMetricsForDpi");
  if (get != nullptr) return get(index, dpi);
  // GetSystemMetrics answers for the system's DPI, so the value is rescaled: 17 at 96 becomes 34
  // at 192.
  return ::MulDiv(::GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

NONCLIENTMETRICSW Dpi::NonClientMetrics(UINT dpi) {
  static const auto get =
      Lookup<SystemParametersInfoForDpiCall>(L"user32.dll", "SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (get != nullptr && get(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
    return metrics;
  }
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  // The system's fonts are sized for the system's DPI.
  const UINT system = SystemDpi();
  // A font height may be negative and MulDiv keeps the sign: -12 at a system DPI of 96 becomes -18
  // at 144.
  for (LOGFONTW* font : {&metrics.lfMenuFont, &metrics.lfStatusFont, &metrics.lfMessageFont,
                         &metrics.lfCaptionFont, &metrics.lfSmCaptionFont}) {
    font->lfHeight = ::MulDiv(font->lfHeight, static_cast<int>(dpi), static_cast<int>(system));
  }
  return metrics;
}

UINT Dpi::Fitting(UINT dpi, int width, int height, const RECT& workArea, DWORD style,
                  DWORD exStyle) {
  const LONG areaWidth = workArea.right - workArea.left;
  const LONG areaHeight = workArea.bottom - workArea.top;
  // In steps of an eighth of the usual scale: 200 %, 187.5 %, 175 % …
  for (UINT fitting = dpi; fitting > kDefault; fitting -= kDefault / 8) {
    // Only the client area shrinks with each step; the frame is still measured at `dpi`. At 192 a
    // width of 800 is tried as 1600, then as 1500 at 180.
    RECT frame{0, 0, Scale(width, fitting), Scale(height, fitting)};
    AdjustWindowRect(frame, style, true, exStyle, dpi);
    if (frame.right - frame.left <= areaWidth && frame.bottom - frame.top <= areaHeight) {
      return fitting;
    }
  }
  // Reached when no step above 96 fits, or at once when `dpi` is 96 or less: 72 comes back as 72.
  return dpi < kDefault ? dpi : kDefault;
}

}  // namespace san8::win
