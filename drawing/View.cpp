/*
 * Finds the scale and centre of a view, either to frame a box or to zoom about a pixel.
 */
#include "drawing/View.h"

#include <algorithm>
#include <cmath>

namespace kx52::preview {

View Fit(const Box& box, double width, double height, double margin) {
  View v;
  v.width = std::max(width, 1.0);
  v.height = std::max(height, 1.0);
  if (box.empty) return v;
  // A flat or upright line has no extent one way; the tiny minimum avoids dividing by zero and
  // lets the other side decide.
  const double w = std::max(box.x2 - box.x1, 1e-9), h = std::max(box.y2 - box.y1, 1e-9);
  const double room_w = std::max(v.width - 2 * margin, 1.0);
  const double room_h = std::max(v.height - 2 * margin, 1.0);
  // The tighter side wins: 400 x 300 pixels of room for a 200 x 100 box allow 2 and 3, so 2.
  v.scale = std::min(room_w / w, room_h / h);
  if (!std::isfinite(v.scale) || v.scale <= 0) v.scale = 1.0;
  v.centre = {(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
  return v;
}

View ZoomAt(const View& view, P cursor, double factor) {
  View v = view;
  // Taken with the old scale, before it changes.
  const P fixed = view.ToDrawing(cursor);
  v.scale = view.scale * factor;
  // Move the centre so that `fixed` stays under the cursor.
  v.centre = {fixed.x - (cursor.x - v.width / 2) / v.scale,
              fixed.y + (cursor.y - v.height / 2) / v.scale};
  return v;
}

}  // namespace kx52::preview
