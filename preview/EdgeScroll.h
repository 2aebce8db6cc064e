// Scrolling the preview while a drag holds the pointer near the drawing
// area's edge: slowly where the pointer just enters the band, faster the
// deeper it goes, and never so far that the pointer's drawing point (and so
// the part it drags) ends more than a drawing area's width away from where
// the dimension attaches. Pixels are the page's, y down.
#pragma once

#include "drawing/Page.h"
#include "drawing/View.h"

namespace kx52 {

// The step of one tick at the band's inner edge, pixels at 96 DPI; it grows
// to the band's width (kEdgeBandPixels) at the area's edge and beyond.
inline constexpr int kEdgeSlowPixels = 2;

// The view's scroll in one tick for the pointer at `pointer` during a drag:
// pixels on each axis, towards the edge the pointer is near (x right, y
// down), 0 on an axis where the pointer is not within kEdgeBandPixels of an
// edge of `area`.
preview::P EdgeScrollStep(preview::P pointer, const preview::Rect& area, int dpi);

// `view` scrolled by `step` pixels, then moved back where needed so that the
// drawing point under `pointer` lies within `reach` (drawing units) of
// `context`; where it already lay at the reach or beyond (the pointer moved
// there in a view larger than the reach), the view scrolls only nearer.
preview::View ScrollWithin(const preview::View& view, preview::P step, preview::P pointer,
                           const preview::Box& context, double reach);

// The distance of drawing point `p` from `box` (0 inside it).
double DistanceToBox(preview::P p, const preview::Box& box);

}  // namespace kx52
