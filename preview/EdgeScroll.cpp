#include "preview/EdgeScroll.h"

#include <algorithm>
#include <cmath>

#include "preview/DragPlacement.h"

namespace kx52 {
namespace {

// The step for a pointer `depth` pixels into a band `band` wide: from the
// slow step at its inner edge, growing with the square of the depth, to the
// band's width at the area's edge and past it (a captured pointer can leave
// the window).
double Speed(double depth, double band, double slow) {
  if (!(depth > 0) || !(band > 0)) return 0.0;
  const double t = std::min(depth / band, 1.0);
  return slow + (std::max(band, slow) - slow) * t * t;
}

// The signed step on one axis from the area's edges lo and hi.
double AxisStep(double at, double lo, double hi, double band, double slow) {
  const double low = lo + band - at, high = at - (hi - band);
  return low > high ? -Speed(low, band, slow) : Speed(high, band, slow);
}

preview::P Nearest(preview::P p, const preview::Box& box) {
  return {std::clamp(p.x, box.x1, box.x2), std::clamp(p.y, box.y1, box.y2)};
}

}  // namespace

preview::P EdgeScrollStep(preview::P pointer, const preview::Rect& area, int dpi) {
  const double band = preview::ScalePixels(kEdgeBandPixels, dpi);
  const double slow = preview::ScalePixels(kEdgeSlowPixels, dpi);
  return {AxisStep(pointer.x, area.x1, area.x2, band, slow), AxisStep(pointer.y, area.y1, area.y2, band, slow)};
}

double DistanceToBox(preview::P p, const preview::Box& box) {
  const preview::P n = Nearest(p, box);
  return std::hypot(p.x - n.x, p.y - n.y);
}

preview::View ScrollWithin(const preview::View& view, preview::P step, preview::P pointer,
                           const preview::Box& context, double reach) {
  preview::View v = view;
  if (!(v.scale > 0) || !std::isfinite(step.x) || !std::isfinite(step.y)) return v;
  v.centre = {v.centre.x + step.x / v.scale, v.centre.y - step.y / v.scale};
  if (context.empty || !(reach >= 0)) return v;
  const double before = DistanceToBox(view.ToDrawing(pointer), context);
  const preview::P q = v.ToDrawing(pointer);
  const double far = DistanceToBox(q, context);
  if (!(far > std::max(reach, before))) return v;
  // At the limit already (or beyond it, the pointer moved there in a view
  // larger than the reach): the view stays.
  if (!(before < reach)) return view;
  // Back along the way to the box's nearest point, to the reach.
  const preview::P n = Nearest(q, context);
  const double k = reach / far;
  const preview::P to = {n.x + (q.x - n.x) * k, n.y + (q.y - n.y) * k};
  v.centre = {v.centre.x + (to.x - q.x), v.centre.y + (to.y - q.y)};
  return v;
}

}  // namespace kx52
