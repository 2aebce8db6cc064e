// The preview's answers to the probe message (PreviewProbe.h).
#include <cstdint>
#include <cstring>

#include "app/win32/PreviewPixels.h"
#include "app/win32/PreviewProbe.h"
#include "app/win32/PreviewWindow.h"

namespace kx52::win32 {

// A pixel query returns one screen coordinate per call, x for `part` 0 and otherwise y.
LRESULT PreviewWindow::Probe(WPARAM query, LPARAM part) const {
  if (query == kProbeLastSnap) return static_cast<LRESULT>(lastSnap_);
  // Points and plan are read only for a drawn preview; the last snap needs neither, so it is
  // answered first.
  if (preview_.outcome != PreviewOutcome::Drawn) return kProbeNone;
  auto pixel = [&](kx52::Pt p) -> LRESULT {
    POINT q = Px(view_, {p.x, p.y});
    ::ClientToScreen(hwnd_, &q);
    return part == 0 ? q.x : q.y;
  };
  switch (query) {
    case kProbeLinePoint:
    case kProbeTextPoint: {
      const kx52::Pt p = preview_.points[query == kProbeTextPoint ? kTextPoint : kLinePoint];
      std::uint64_t bits = 0;
      const double v = part < 2 ? p.x : p.y;
      std::memcpy(&bits, &v, sizeof bits);
      // A double may not fit one LRESULT, so parts 0 and 1 carry the low and high halves of x, 2
      // and 3 those of y: x = 1.0 gives 0, then 0x3FF00000.
      return static_cast<LRESULT>(static_cast<std::uint32_t>(part % 2 == 0 ? bits : bits >> 32));
    }
    case kProbeTextPixel: {
      const DimPlacement& pl = preview_.plan.Placement;
      const double w = preview_.plan.Value.PaperWidth * preview_.plan.Geometry.S;
      const double h = preview_.plan.Value.H * preview_.plan.Geometry.S;
      const kx52::Pt u = {pl.V.x / 10, pl.V.y / 10};
      // From T, half the width along u and half the height along its perpendicular: V = (10, 0), w
      // = 20, h = 4 gives T + (10, 2).
      return pixel({pl.T.x + u.x * w / 2 - u.y * h / 2, pl.T.y + u.y * w / 2 + u.x * h / 2});
    }
    case kProbeStartPixel: return pixel(preview_.plan.Geometry.D1);
    case kProbeEndPixel: return pixel(preview_.plan.Geometry.D2);
    default: return kProbeNone;
  }
}

}  // namespace kx52::win32
