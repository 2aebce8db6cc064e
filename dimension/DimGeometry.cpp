// The geometry of the dimension: direction, the dimension line's ends, the
// lengthening of the picked line and the second extension line.
#include <cmath>
#include <utility>

#include "dimension/Construction.h"
#include "dimension/IndicatedPoints.h"
#include "dimension/ModelAccess.h"
#include "support/MyFunc.h"

namespace kx52 {
namespace {

double Distance(Pt a, Pt b) { return PointDistance(a.x, a.y, b.x, b.y); }

}  // namespace

Refusal PlanGeometry(const TJGdata& jg, const DimSettings& ds, DimGeometry& g) {
  g = DimGeometry{};
  if (jg.EntLineN <= 0 || jg.EntLine.empty()) return Refusal::NoLine;
  const TJwwEntLine& line = jg.EntLine[0];
  // A picked line whose ends coincide has no direction to measure across.
  if (static_cast<long double>(PointDistance(line.x1, line.y1, line.x2, line.y2)) < kTol) {
    return Refusal::LineWithoutLength;
  }
  const double curScale = LayerGroupScale(jg, jg.CurLGrp);
  const double lineScale = LayerGroupScale(jg, line.att.LGrp);

  // 1. The picked line in the current layer group's units.
  const double r = curScale / lineScale;
  g.P1 = {line.x1 * r, line.y1 * r};
  g.P2 = {line.x2 * r, line.y2 * r};

  // 2. Direction: the picked line turned by -90 degrees, reduced to a half turn.
  const double alpha = VectorAngleDeg(g.P2.x - g.P1.x, g.P2.y - g.P1.y);
  g.Theta = alpha - 90;
  if (g.Theta < 0) g.Theta += 360;
  if (g.Theta >= 180) {
    g.Theta -= 180;
    SwapFloat(g.P1.x, g.P2.x);
    SwapFloat(g.P1.y, g.P2.y);
    g.Swapped = true;
  }

  // 3. Only an extension line of a dimension may be picked.
  if ((line.att.Attr & kDimensionAttr) == 0) return Refusal::NotDimension;

  // 4. Paper millimetres to drawing units.
  g.S = curScale;
  g.TextGap = ds.TextGap * g.S;
  g.ExtGap = ds.ExtGap * g.S;
  g.ExtOver = ds.ExtOver * g.S;
  g.ReverseOver = ds.ReverseOver * g.S;

  // 5. The dimension line's ends and the local frame.
  const Pt ip2 = IndicatedPoint(jg, kMeasuredPoint);
  const Pt ip3 = IndicatedPoint(jg, kLinePoint);
  const double theta = g.Theta;
  const double y3 = Rotate(ip3, g.P1, -theta).y;
  g.D1 = Rotate({g.P1.x, y3}, g.P1, theta);
  const double y3b = Rotate(ip3, ip2, -theta).y;
  g.D2 = Rotate({ip2.x, y3b}, ip2, theta);
  g.R2 = Rotate(ip2, g.P1, -theta);
  g.R3 = Rotate(ip3, g.P1, -theta);
  g.RP2 = Rotate(g.P2, g.P1, -theta);

  // 6. A dimension of no length cannot be drawn.
  g.Length = Distance(g.D1, g.D2);
  if (std::fabs(static_cast<long double>(g.Length)) < kTol) return Refusal::ZeroLength;

  // 7. Lengthen the picked line at the end facing the dimension line. In the
  // local frame P2 lies above P1, so the overshoot goes up when P2 is the
  // nearer end and down otherwise; taking the side from P1 alone would leave
  // an end that the dimension line passes through without overshoot, or
  // move P1 past P2 when ExtOver is long.
  g.LineX1 = line.x1;
  g.LineY1 = line.y1;
  g.LineX2 = line.x2;
  g.LineY2 = line.y2;
  const bool p2Nearer = std::fabs(g.RP2.y - g.R3.y) < std::fabs(g.P1.y - g.R3.y);
  const double e = p2Nearer ? g.R3.y + g.ExtOver : g.R3.y - g.ExtOver;
  const Pt n = Rotate({g.P1.x, e}, g.P1, theta);
  const double len = Distance(g.P1, g.P2);
  const double back = lineScale / curScale;
  const Pt moved = {n.x * back, n.y * back};
  if (p2Nearer) {
    if (Distance(g.P1, n) > len) {
      // The end P2 came from.
      if (g.Swapped) {
        g.LineX1 = moved.x;
        g.LineY1 = moved.y;
      } else {
        g.LineX2 = moved.x;
        g.LineY2 = moved.y;
      }
    }
  } else if (Distance(g.P2, n) > len) {
    // The end P1 came from.
    if (g.Swapped) {
      g.LineX2 = moved.x;
      g.LineY2 = moved.y;
    } else {
      g.LineX1 = moved.x;
      g.LineY1 = moved.y;
    }
  }

  // 10. The second extension line, when the measured point lies farther from
  // the dimension line than the gap.
  const long double farOff =
      std::fabs(static_cast<long double>(g.R3.y) - static_cast<long double>(g.R2.y)) -
      static_cast<long double>(g.ExtGap);
  if (farOff > kTol) {
    g.SecondExtension = true;
    const Pt q = Rotate(ip3, ip2, -theta);
    const double s = q.y >= ip2.y ? 1.0 : -1.0;
    g.E1 = Rotate({ip2.x, ip2.y + s * g.ExtGap}, ip2, theta);
    g.E2 = Rotate({ip2.x, q.y + s * g.ExtOver}, ip2, theta);
  }
  return Refusal::None;
}

}  // namespace kx52
