// The lines under the preview window's drawing: the value and where its text
// stands, what was moved and the zoom, a key of the pens, and the keys of the
// drag. The window draws them as they come, each run in its own ink.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/DragPlacement.h"
#include "app/PreviewModel.h"

namespace kx52 {

struct LegendRun {
  std::u16string Text;
  std::uint32_t Ink = 0;  // RGB
};
using LegendLine = std::vector<LegendRun>;

// Lines of the legend under a drawing that has one (none under a message).
inline constexpr int kPreviewLegendLines = 5;
int PreviewLegendLines(const Preview& p);

// The legend of `p` while a drag stands at `snap`, the view at `zoomPercent`
// of the whole drawing; PreviewLegendLines(p) lines.
std::vector<LegendLine> PreviewLegend(const Preview& p, PlaceSnap snap, long zoomPercent);

}  // namespace kx52
