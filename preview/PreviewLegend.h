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

// Lines of the legend under a drawing that has one (none under a message).
inline constexpr int kPreviewLegendLines = 5;
int PreviewLegendLines(const Preview& p);

// The legend of `p` while a drag stands at `snap`, the view at `zoomPercent`
// of the whole drawing, chosen by `rule`; PreviewLegendLines(p) lines.
std::vector<LegendLine> PreviewLegend(const Preview& p, PlaceSnap snap, long zoomPercent,
                                      ViewRule rule = ViewRule::Free);

}  // namespace kx52
