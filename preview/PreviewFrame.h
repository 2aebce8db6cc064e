// The views of the preview by rule: the first view, with the value text at
// least 14 pixels high (at 96 DPI) and where the dimension attaches, whole
// when it fits at that size, else a detail around the text that shows as
// much of it as it can; the whole drawing (F7 twice). One rule for the
// window and the picture of kx52-batch --svg.
#pragma once

#include "dimension/Construction.h"
#include "preview/DragPlacement.h"
#include "preview/PreviewModel.h"
#include "drawing/Page.h"
#include "drawing/View.h"

namespace kx52 {

// The value text's height in the first view, pixels at 96 DPI.
inline constexpr int kFirstViewTextPixels = 14;
// The text is held this many pixels (at 96 DPI) inside the drawing area's edges.
inline constexpr int kTextInSightMargin = 12;
// Around the dimension in a view that shows it whole (pixels at 96 DPI):
// wider than the edge band and the snap radius together, so that a drop
// beside an extension line snaps without starting to scroll.
inline constexpr int kViewMarginPixels = kEdgeBandPixels + static_cast<int>(kSnapPixels) + 6;

// The view of width x height pixels (`margin` pixels kept free at each edge)
// that frames the dimension of `plan` with the text `textPixels` high, or
// smaller when the dimension would not fit otherwise.
preview::View FrameDimension(const DimPlan& plan, double width, double height, double margin,
                             double textPixels);

// Where the dimension attaches, in drawing units: the value text, the
// dimension line, both extension lines down to (or up from) their points
// (the picked line whole, the new one from point 2), and points 2, 3 and 4.
// What the first view and the whole view (F7) show, and what edge scrolling
// keeps within reach.
preview::Box DimensionContext(const Preview& p);

// The value text's box in drawing units, corners in order round it: the
// drawn text of the list when it has it, else the plan's estimate.
preview::Quad ValueTextCorners(const Preview& p);
// The same box in the pixels of `view`.
preview::Quad ValueTextPixels(const Preview& p, const preview::View& view);

struct FirstView {
  preview::View view;
  bool detail = false;  // not the whole context: the overview shows where it is
};

// The first view of a drawn preview on `page` at `dpi`: the value text at the
// readable height (filling the room where even the text alone is too wide);
// the whole context centred where it fits at that scale, kViewMarginPixels
// from the edges; else a detail with the text kept `page.margin` inside, the
// extension line on the text's side (the nearer one for a centred text)
// toward its point as far as it fits, and as much of the rest of the context
// as the text allows.
FirstView FirstViewOf(const Preview& p, const preview::Page& page, int dpi);

// The whole drawing and the context (F7 twice), kViewMarginPixels from the edges.
preview::View WholeViewOf(const Preview& p, const preview::Page& page, int dpi);

// `view` moved (never zoomed) by the least that puts the whole value text
// kTextInSightMargin pixels inside the page's drawing area; centred on it
// when it is larger than that.
preview::View KeepTextInSight(const Preview& p, const preview::Page& page, const preview::View& view,
                              int dpi);

// `view` moved (never zoomed) by the least that puts drawing point `at`
// kViewMarginPixels inside the page's drawing area: a click on the marker of
// a point out of view.
preview::View ViewShowing(const preview::Page& page, const preview::View& view, Pt at, int dpi);

}  // namespace kx52
