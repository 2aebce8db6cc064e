#include "app/PreviewFrame.h"

#include <algorithm>
#include <cmath>

namespace kx52 {

preview::View FrameDimension(const DimPlan& plan, double width, double height, double margin,
                             double textPixels) {
  const DimGeometry& g = plan.Geometry;
  const DimPlacement& pl = plan.Placement;
  const double w = plan.Value.PaperWidth * g.S;
  const double h = plan.Value.H * g.S;
  const preview::P u = {pl.V.x / 10, pl.V.y / 10};
  const preview::P n = {-u.y, u.x};
  preview::Box box;
  // The text's box.
  for (const double a : {0.0, w}) {
    for (const double b : {0.0, h}) box.Add({pl.T.x + a * u.x + b * n.x, pl.T.y + a * u.y + b * n.y});
  }
  // The dimension line with a stretch of each extension line on both sides
  // (three text heights, at least a tenth of the dimension's length), and
  // room for the text outside.
  const double reach = std::max(3 * h, g.Length / 10);
  const Pt along = Rotate({0, 1}, {0, 0}, g.Theta);  // the extension lines' direction
  // Room for half a text outside either extension line, so that a text
  // dragged outside stays in sight without making the text much smaller.
  const Pt across = Rotate({1, 0}, {0, 0}, g.Theta);
  const double room = w / 2 + h;
  for (const Pt e : {g.D1, g.D2}) {
    box.Add({e.x + reach * along.x, e.y + reach * along.y});
    box.Add({e.x - reach * along.x, e.y - reach * along.y});
    box.Add({e.x + room * across.x, e.y + room * across.y});
    box.Add({e.x - room * across.x, e.y - room * across.y});
  }
  preview::View v = preview::Fit(box, width, height, margin);
  if (h > 0 && std::isfinite(h) && textPixels / h < v.scale) v.scale = textPixels / h;
  return v;
}

}  // namespace kx52
