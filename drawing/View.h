// Drawing coordinates (y up) to the pixels of a view (y down): a scale and the
// drawing point at the view's centre. Fit frames a drawing with a margin and
// its aspect ratio kept; ZoomAt keeps the point under the cursor in place.
#pragma once

#include "drawing/DisplayList.h"

namespace kx52::preview {

struct View {
  double width = 1.0, height = 1.0;  // pixels
  double scale = 1.0;                // pixels per drawing unit
  P centre;                          // drawing point at the view's centre

  P ToPixel(P p) const {
    return {width / 2 + (p.x - centre.x) * scale, height / 2 - (p.y - centre.y) * scale};
  }
  P ToDrawing(P px) const {
    return {centre.x + (px.x - width / 2) / scale, centre.y - (px.y - height / 2) / scale};
  }
};

// The view that shows `box` whole inside width x height pixels, `margin`
// pixels from every edge.
View Fit(const Box& box, double width, double height, double margin);

// `view` zoomed by `factor` about the pixel `cursor`.
View ZoomAt(const View& view, P cursor, double factor);

}  // namespace kx52::preview
