// The look shared by the back ends: the host's white paper, one pen per role
// and the place of the legend.
#pragma once

#include <cstdint>
#include <string_view>

#include "drawing/DisplayList.h"

namespace kx52::preview {

inline constexpr std::uint32_t kPaper = 0xFFFFFF;    // RGB
inline constexpr std::uint32_t kLegendInk = 0x202020;
inline constexpr std::uint32_t kMessageInk = 0xB00000;
// Pixels at 96 DPI; drawing/Page.h places them.
inline constexpr int kMargin = 16;                   // around the drawing and the message
inline constexpr int kLegendSize = 13;               // legend and message font
inline constexpr int kLegendLine = 18;               // legend lines, baseline to baseline
inline constexpr int kLegendBelow = 8;               // under the last legend line
inline constexpr int kCrossHalf = 4;                 // the crosses of the indicated points
inline constexpr int kOverviewCrossHalf = 3;         // and in the overview
inline constexpr int kPointLabelSize = 11;           // their labels' font
inline constexpr int kOverviewWidth = 136;           // the overview in a corner, at most
inline constexpr int kOverviewHeight = 100;
inline constexpr int kOverviewGap = 6;               // from the drawing area's edges
inline constexpr double kPenWidth = 1.25;            // pixels
inline constexpr std::uint32_t kOverviewInk = 0x808080;
inline constexpr std::uint32_t kDetailInk = 0xD02020;
inline constexpr std::uint32_t kGuideInk = 0x00A040;
inline constexpr std::u16string_view kFallbackFonts = u"IPAGothic, MS Gothic, sans-serif";

// The picked line in the drawing's own grey, new records in blue, the
// indicated points in red.
constexpr std::uint32_t PenColour(Pen pen) {
  switch (pen) {
    case Pen::Picked: return 0x505050;
    case Pen::New: return 0x0040C0;
    case Pen::Point: return 0xD02020;
  }
  return 0;
}

}  // namespace kx52::preview
