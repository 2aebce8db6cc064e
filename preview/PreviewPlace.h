// The preview window's place beside the dialog, in screen pixels: where it
// goes and at what size, what of the dialog it leaves in sight, and the move
// of a window into a monitor's work area. Plain integers (y down, right and
// bottom exclusive, as Windows' RECT), so that the native tests state the
// rules; the window converts RECT, SIZE and POINT at its edge
// (window/Screen.cpp, window/PreviewWindow.cpp).
#pragma once

#include <vector>

namespace kx52 {

struct PixelPoint {
  int X = 0, Y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelSize {
  int Width = 0, Height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  PixelSize Size() const { return {Width(), Height()}; }
  bool Contains(const PixelRect& r) const {
    return r.Left >= Left && r.Top >= Top && r.Right <= Right && r.Bottom <= Bottom;
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// True when the two share pixels (as IntersectRect: an empty rectangle
// meets nothing, touching edges do not meet).
bool Overlap(const PixelRect& a, const PixelRect& b);

// Where the work area has no room for the wanted size beside the dialog, the
// preview shrinks down to this (pixels at 96 DPI) before it may cover the dialog.
inline constexpr PixelSize kPreviewMinimumSize{360, 300};

// `at`, the top left corner of a window of `size`, moved by the least amount
// that puts the window inside `work`; at its top or left edge when it cannot fit.
PixelPoint IntoWorkArea(const PixelRect& work, PixelPoint at, PixelSize size);

// The rectangle of a window of `wanted` size beside the window `owner`
// inside `work`, never covering it while it can: on its right, else its left
// at that size, its top the owner's moved into the work area; else the
// largest that fits on one of its four sides (right, left, below, above: the
// first of equal areas), down to `minimum`; else `minimum` (or the work area,
// when smaller) over the owner, clear of each of `keepClear` where one of the
// places tried is (the work area's right and left edges, at the owner's top
// and just above or below each of `keepClear`). An owner wholly off the work
// area on one side is beside the work area's edge there.
PixelRect PlaceBeside(const PixelRect& owner, const PixelRect& work, PixelSize wanted, PixelSize minimum,
                      const std::vector<PixelRect>& keepClear);

// What of the dialog stays in sight wherever the preview has a place that
// leaves it: the caption (the window's top down to its client area), OK and
// Cancel, where the window puts them at `dpi` (the design's rectangles, each
// edge scaled, within their panel). `dialog` is the dialog's window
// rectangle, `client` its client area's top left corner on the screen.
std::vector<PixelRect> DialogKeepClear(const PixelRect& dialog, PixelPoint client, int dpi);

}  // namespace kx52
