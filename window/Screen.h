// The window's DPI and the monitors' work areas.
//
// The layout tables are pixels at 96 DPI; the window scales each rectangle
// and font height by its DPI. Functions that only newer Windows versions
// have are looked up at run time, so that the program still starts on the
// older ones (there the whole desktop has one DPI).
#pragma once

#include <windows.h>

#include <vector>

#include "preview/PreviewPlace.h"
#include "support/MyFunc.h"

namespace kx52::win32 {

using ::kDesignDpi;

// A length of the 96-DPI design at `dpi`, rounded as Windows rounds, and back.
inline int Scale(int value, int dpi) { return ::ScalePixels(value, dpi); }
inline int Unscale(int value, int dpi) { return ::MulDiv(value, kDesignDpi, dpi); }

// The DPI of the monitor the window is on (GetDpiForWindow), or the
// system's DPI where that function is missing.
int WindowDpi(HWND hwnd);

// The window rectangle around a client area of `client` pixels at `dpi`.
SIZE FrameSize(SIZE client, DWORD style, DWORD exStyle, int dpi);

// WM_DPICHANGED: the window moved to a monitor of another DPI (or the user
// changed the scale); it takes the rectangle that Windows suggests (lParam).
void TakeSuggestedRect(HWND hwnd, LPARAM suggested);

// The work area (the screen without the task bar) of the monitor nearest to
// the window.
RECT WorkAreaOf(HWND hwnd);

// RECT, SIZE and POINT as the preview placement's pixels, and back.
inline PixelRect Pixels(const RECT& r) {
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}
inline PixelSize Pixels(SIZE s) { return {static_cast<int>(s.cx), static_cast<int>(s.cy)}; }
inline PixelPoint Pixels(POINT p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }
inline RECT Native(const PixelRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
inline POINT Native(PixelPoint p) { return {p.X, p.Y}; }

// preview/PreviewPlace.h's IntoWorkArea and PlaceBeside on Windows' types.
POINT IntoWorkArea(const RECT& work, POINT at, SIZE size);
RECT PlaceBeside(const RECT& owner, const RECT& work, SIZE wanted, SIZE minimum,
                 const std::vector<RECT>& keepClear);

// When the window's rectangle meets no monitor's work area (the monitors
// changed since the position was saved), moves it into the work area of the
// nearest monitor, keeping its size; a window that is at least partly on a
// work area stays where it is. True when it moved.
bool MoveOntoAMonitor(HWND hwnd);

}  // namespace kx52::win32
