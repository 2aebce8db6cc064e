// The lines under the preview window's drawing: the value and where its text
// stands, what was moved and the zoom, a key of the pens, and the keys of the
// drag. The window draws them as they come, each run in its own ink.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "preview/DragPlacement.h"
#include "preview/PreviewModel.h"
#include "drawing/Page.h"

namespace kx52 {

using preview::LegendLine;
using preview::LegendRun;

// How the view was chosen: the first view's rule (F7, 全体表示, a double
// click), the whole drawing (a second F7), or the user's zoom and pan.
enum class ViewRule { First, Whole, Free };

// The marks the view shows, which the pens' line names and no others.
struct LegendMarks {
  bool picked = true;               // some of the picked line is in sight
  std::vector<int> crosses = {2, 3, 4};  // the points whose crosses are drawn
  bool offview = false;             // a marker points at a point out of sight
};

// Lines of the legend under a drawing that has one (none under a message):
// the value, what stands moved and the zoom, where points 4 and 3 stand (as
// --text-at and --line-at take them), the pens, the mouse's keys and the
// function keys, in that order; a small page keeps the first ones. As many
// whether a point is moved or not, so that a drag never changes the page.
inline constexpr int kPreviewLegendLines = 6;
int PreviewLegendLines(const Preview& p);

// The percentage "表示 N%" gives a view of `pixelsPerUnit` at `dpi`: 100 is
// the drawing at its paper size (one paper millimetre dpi / 25.4 pixels, so
// 96 / 25.4 on a 96-DPI screen), `paperScale` drawing units to the millimetre.
long ZoomPercent(double pixelsPerUnit, double paperScale, int dpi);

// The legend of `p` while a drag stands at `snap`, the view at `zoomPercent`
// and chosen by `rule`, naming `marks`; its first `lines` lines
// (PreviewLegendLines(p) when negative).
std::vector<LegendLine> PreviewLegend(const Preview& p, PlaceSnap snap, long zoomPercent,
                                      ViewRule rule = ViewRule::Free, const LegendMarks& marks = {},
                                      int lines = -1);

}  // namespace kx52
