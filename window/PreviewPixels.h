// The preview's drawing coordinates as GDI pixels and colours.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/View.h"

namespace kx52::win32 {

inline COLORREF Rgb(std::uint32_t rgb) { return RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

// The pixel of drawing point `p`, held inside the coordinates GDI draws
// reliably however far the view is zoomed.
inline POINT Px(const preview::View& v, preview::P p) {
  const preview::P q = v.ToPixel(p);
  auto clamp = [](double d) { return static_cast<LONG>(std::max(-30000.0, std::min(30000.0, std::round(d)))); };
  return {clamp(q.x), clamp(q.y)};
}

}  // namespace kx52::win32
