/*
 * Finds a window's DPI, works out frame sizes, and places windows inside a monitor's work area.
 * The user32 functions that may be missing are looked up once, on first use, and kept in function
 * statics; when one is missing or fails, an older call answers instead. The placement functions
 * convert Windows' types to the preview placement's pixels, let that code decide, and convert the
 * result back. MoveOntoAMonitor builds on the same conversion to bring back a window that is off
 * every monitor.
 */
#include "window/Screen.h"

#include <vector>

namespace kx52::win32 {

namespace {

// user32 of Windows 10 1607 and later; nullptr before.
template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  // Function must match the export's exact signature, WINAPI included, since the cast checks
  // nothing.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

}  // namespace

int WindowDpi(HWND hwnd) {
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpiForWindow != nullptr) {
    // GetDpiForWindow answers 0 for an invalid handle; the screen's DPI then stands in.
    if (UINT dpi = getDpiForWindow(hwnd); dpi != 0) return static_cast<int>(dpi);
  }
  int dpi = kDesignDpi;
  if (HDC dc = ::GetDC(nullptr)) {
    dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(nullptr, dc);
  }
  // Keeps the result above zero, because Unscale divides by it.
  return dpi > 0 ? dpi : kDesignDpi;
}

SIZE FrameSize(SIZE client, DWORD style, DWORD exStyle, int dpi) {
  static const auto adjustForDpi = User32Function<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT r{0, 0, client.cx, client.cy};
  // Without the per-DPI variant the frame metrics are the system DPI's, which
  // is then the only DPI there is.
  if (adjustForDpi == nullptr || !adjustForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
  }
  // The client starts at (0, 0), so the frame pushes left and top below zero: a 200 by 100 client
  // with 8 pixel borders and 31 on top becomes (-8, -31, 208, 108), that is 216 by 139.
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void TakeSuggestedRect(HWND hwnd, LPARAM suggested) {
  const RECT& r = *reinterpret_cast<const RECT*>(suggested);
  ::SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT WorkAreaOf(HWND hwnd) {
  // Zeroed first, so a failed query yields an empty rectangle instead of stray values.
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
  return mi.rcWork;
}

POINT IntoWorkArea(const RECT& work, POINT at, SIZE size) {
  return Native(kx52::IntoWorkArea(Pixels(work), Pixels(at), Pixels(size)));
}

RECT PlaceBeside(const RECT& owner, const RECT& work, SIZE wanted, SIZE minimum,
                 const std::vector<RECT>& keepClear) {
  std::vector<PixelRect> keep;
  for (const RECT& k : keepClear) keep.push_back(Pixels(k));
  return Native(kx52::PlaceBeside(Pixels(owner), Pixels(work), Pixels(wanted), Pixels(minimum), keep));
}

bool MoveOntoAMonitor(HWND hwnd) {
  RECT r{};
  // With DEFAULTTONULL the lookup is null only when the rectangle touches no monitor; any overlap
  // leaves the window alone.
  if (!::GetWindowRect(hwnd, &r) || ::MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr) return false;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!::GetMonitorInfoW(::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi)) return false;
  const POINT at = IntoWorkArea(mi.rcWork, {r.left, r.top}, {r.right - r.left, r.bottom - r.top});
  // SWP_NOSIZE makes the zero sizes ignored, and a refused move reports false.
  return ::SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace kx52::win32
