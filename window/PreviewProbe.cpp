// The preview's answers to the probe message (PreviewProbe.h).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "window/PreviewPixels.h"
#include "window/PreviewProbe.h"
#include "window/PreviewWindow.h"

namespace kx52::win32 {

// Queries about window state come before the Drawn check, so they answer even when the preview
// shows a message. Those after it need a drawing and otherwise give kProbeNone.
LRESULT PreviewWindow::Probe(WPARAM query, LPARAM part) const {
  if (query == kProbeLastSnap) return static_cast<LRESULT>(lastSnap_);
  if (query == kProbeViewRule) return static_cast<LRESULT>(rule_);
  if (query == kProbeOverview) return plan_.overview.Shown() ? 1 : 0;
  if (query == kProbeKeys) return part == 0 ? (keysHere_ ? 1 : 0) : static_cast<LRESULT>(selected_);
  if (preview_.outcome != PreviewOutcome::Drawn) return kProbeNone;
  // Captures part: 0 gives the screen x, any other value the y.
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
      // Parts 0 and 1 take x, 2 and 3 take y; even parts give the low half, odd the high. For x =
      // 1.0 the bits are 0x3FF0000000000000, so part 0 answers 0 and part 1 0x3FF00000. Going
      // through uint32_t keeps a 64-bit LRESULT free of sign extension.
      const double v = part < 2 ? p.x : p.y;
      std::memcpy(&bits, &v, sizeof bits);
      return static_cast<LRESULT>(static_cast<std::uint32_t>(part % 2 == 0 ? bits : bits >> 32));
    }
    case kProbeTextPixel: {
      const DimPlacement& pl = preview_.plan.Placement;
      const double w = preview_.plan.Value.PaperWidth * preview_.plan.Geometry.S;
      const double h = preview_.plan.Value.H * preview_.plan.Geometry.S;
      // Dividing by 10 gives a unit direction only while V is 10 long. The centre lies half the
      // width along u and half the height along u turned a quarter left: T (0, 0), V (0, 10), w 20
      // and h 5 give (-2.5, 10).
      const kx52::Pt u = {pl.V.x / 10, pl.V.y / 10};
      return pixel({pl.T.x + u.x * w / 2 - u.y * h / 2, pl.T.y + u.y * w / 2 + u.x * h / 2});
    }
    case kProbeTextBox: {
      // As last painted.
      if (!plan_.hasText || part < 0 || part > 8) return kProbeNone;
      // The length of one side, so turned text still gives its own height, not that of its upright
      // bounds.
      if (part == 4) {
        const preview::P a = plan_.text[1], c = plan_.text[2];
        return static_cast<LRESULT>(std::lround(std::hypot(c.x - a.x, c.y - a.y)));
      }
      const preview::Rect b = part < 4 ? preview::Bounds(plan_.text) : plan_.DrawingArea();
      const int side = static_cast<int>(part < 4 ? part : part - 5);  // 0 left, 1 top, 2 right, 3 bottom
      // Rounds outwards so the whole-pixel box covers the real one: edges 10.3 and 20.2 become 10
      // and 21.
      POINT q = {static_cast<LONG>(side < 2 ? std::floor(b.x1) : std::ceil(b.x2)),
                 static_cast<LONG>(side < 2 ? std::floor(b.y1) : std::ceil(b.y2))};
      ::ClientToScreen(hwnd_, &q);
      return side % 2 == 0 ? q.x : q.y;
    }
    case kProbeDragContext: {
      const preview::Box& c = drag_.context;
      if (drag_.part == DragPart::None || c.empty || part < 0 || part > 3) return kProbeNone;
      // Drawing y is up: the box's top is its greatest y.
      POINT q = Px(view_, {part % 2 == 0 ? (part == 0 ? c.x1 : c.x2) : 0.0, part == 1 ? c.y2 : c.y1});
      ::ClientToScreen(hwnd_, &q);
      return part % 2 == 0 ? q.x : q.y;
    }
    case kProbeStartPixel: return pixel(preview_.plan.Geometry.D1);
    case kProbeEndPixel: return pixel(preview_.plan.Geometry.D2);
    default: return kProbeNone;
  }
}

}  // namespace kx52::win32
