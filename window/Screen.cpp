#include "window/Screen.h"

#include <algorithm>

namespace kx52::win32 {

namespace {

// user32 of Windows 10 1607 and later; nullptr before.
template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

LONG Into(LONG value, LONG length, LONG low, LONG high) {
  return std::max(low, std::min(value, high - length));
}

}  // namespace

int WindowDpi(HWND hwnd) {
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpiForWindow != nullptr) {
    if (UINT dpi = getDpiForWindow(hwnd); dpi != 0) return static_cast<int>(dpi);
  }
  int dpi = kDesignDpi;
  if (HDC dc = ::GetDC(nullptr)) {
    dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(nullptr, dc);
  }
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
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void TakeSuggestedRect(HWND hwnd, LPARAM suggested) {
  const RECT& r = *reinterpret_cast<const RECT*>(suggested);
  ::SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT WorkAreaOf(HWND hwnd) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
  return mi.rcWork;
}

POINT IntoWorkArea(const RECT& work, POINT at, SIZE size) {
  return {Into(at.x, size.cx, work.left, work.right), Into(at.y, size.cy, work.top, work.bottom)};
}

RECT PlaceBeside(const RECT& owner, const RECT& work, SIZE wanted, SIZE minimum,
                 const std::vector<RECT>& keepClear) {
  auto at = [](LONG x, LONG y, LONG w, LONG h) { return RECT{x, y, x + w, y + h}; };
  const LONG workW = work.right - work.left, workH = work.bottom - work.top;
  // The room on each side: right, left, below, above.
  const SIZE room[4] = {{work.right - owner.right, workH}, {owner.left - work.left, workH},
                        {workW, work.bottom - owner.bottom}, {workW, owner.top - work.top}};
  auto placed = [&](int side, LONG w, LONG h) {
    switch (side) {
      case 0: return at(owner.right, Into(owner.top, h, work.top, work.bottom), w, h);
      case 1: return at(owner.left - w, Into(owner.top, h, work.top, work.bottom), w, h);
      case 2: return at(Into(owner.left, w, work.left, work.right), owner.bottom, w, h);
      default: return at(Into(owner.left, w, work.left, work.right), owner.top - h, w, h);
    }
  };
  for (int side : {0, 1}) {
    if (room[side].cx >= wanted.cx && room[side].cy >= wanted.cy) return placed(side, wanted.cx, wanted.cy);
  }
  int best = -1;
  long long bestArea = 0;
  SIZE bestSize{};
  for (int side = 0; side < 4; ++side) {
    const SIZE s{std::min(wanted.cx, room[side].cx), std::min(wanted.cy, room[side].cy)};
    if (s.cx < minimum.cx || s.cy < minimum.cy) continue;
    const long long area = static_cast<long long>(s.cx) * s.cy;
    if (area > bestArea) best = side, bestArea = area, bestSize = s;
  }
  if (best >= 0) return placed(best, bestSize.cx, bestSize.cy);
  // Over the owner: at the work area's right edge, at a height clear of what must stay seen.
  const LONG w = std::min(minimum.cx, workW), h = std::min(minimum.cy, workH);
  std::vector<LONG> tops = {Into(owner.top, h, work.top, work.bottom)};
  for (const RECT& k : keepClear) tops.insert(tops.end(), {k.bottom, k.top - h});
  for (const LONG x : {work.right - w, work.left}) {
    for (const LONG y : tops) {
      const RECT r = at(x, y, w, h);
      if (r.top < work.top || r.bottom > work.bottom) continue;
      bool clear = true;
      for (const RECT& k : keepClear) {
        RECT both{};
        if (::IntersectRect(&both, &r, &k)) clear = false;
      }
      if (clear) return r;
    }
  }
  return at(work.right - w, tops.front(), w, h);
}

bool MoveOntoAMonitor(HWND hwnd) {
  RECT r{};
  if (!::GetWindowRect(hwnd, &r) || ::MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr) return false;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!::GetMonitorInfoW(::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi)) return false;
  const POINT at = IntoWorkArea(mi.rcWork, {r.left, r.top}, {r.right - r.left, r.bottom - r.top});
  return ::SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace kx52::win32
