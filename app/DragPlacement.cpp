#include "app/DragPlacement.h"

#include <cmath>

#include "support/MyFunc.h"

namespace kx52 {
namespace {

// `v` moved by `steps` units in its last place.
double Ulps(double v, int steps) {
  for (; steps > 0; --steps) v = std::nextafter(v, INFINITY);
  for (; steps < 0; ++steps) v = std::nextafter(v, -INFINITY);
  return v;
}

// A point whose local x (turned by -theta about p1, as the construction turns
// point 4) is exactly `x`. Turning back rounds, so the point is corrected
// along the dimension direction, then the points a few units in the last
// place around it are tried, until the construction reads `x` again (or the
// nearest it can).
Pt PointAtLocalX(const DimGeometry& g, double x, double localY) {
  auto off = [&](Pt q) { return std::fabs(Rotate(q, g.P1, -g.Theta).x - x); };
  const Pt axis = Rotate({1.0, 0.0}, {0.0, 0.0}, g.Theta);
  Pt q = Rotate({x, localY}, g.P1, g.Theta);
  for (int i = 0; i < 4 && off(q) != 0.0; ++i) {
    const double d = x - Rotate(q, g.P1, -g.Theta).x;
    q = {q.x + d * axis.x, q.y + d * axis.y};
  }
  Pt best = q;
  double bestOff = off(q);
  constexpr int kReach = 8;
  for (int i = -kReach; i <= kReach && bestOff != 0.0; ++i) {
    for (int j = -kReach; j <= kReach && bestOff != 0.0; ++j) {
      const Pt c = {Ulps(q.x, i), Ulps(q.y, j)};
      if (const double o = off(c); o < bestOff) {
        best = c;
        bestOff = o;
      }
    }
  }
  return best;
}

double SegmentDistance(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

double SnapRadius(int dpi, double pixelsPerUnit) {
  if (!(pixelsPerUnit > 0)) return 0.0;
  return kSnapPixels * (dpi > 0 ? dpi : 96) / 96.0 / pixelsPerUnit;
}

Placed PlaceText(const DimGeometry& g, Pt wanted, double radius, bool snap) {
  Placed p{wanted, PlaceSnap::None};
  if (!snap) return p;
  const Pt local = Rotate(wanted, g.P1, -g.Theta);
  const double xs = g.P1.x;
  const double xe = g.R2.x;
  const double xm = (xs + xe) / 2;
  // The nearest of the three within reach.
  const struct {
    double x;
    PlaceSnap snap;
  } targets[] = {{xm, PlaceSnap::Centre}, {xs, PlaceSnap::StartOutside}, {xe, PlaceSnap::EndOutside}};
  double nearest = radius;
  for (const auto& t : targets) {
    const double off = std::fabs(local.x - t.x);
    if (off <= nearest) {
      nearest = off;
      p.Snap = t.snap;
      p.At = PointAtLocalX(g, t.x, local.y);
    }
  }
  return p;
}

Placed PlaceLine(const DimGeometry& g, Pt host, Pt wanted, double radius, bool snap) {
  if (snap) {
    const double y = Rotate(wanted, g.P1, -g.Theta).y;
    const double hostY = Rotate(host, g.P1, -g.Theta).y;
    if (std::fabs(y - hostY) <= radius) return {host, PlaceSnap::HostLine};
  }
  return {wanted, PlaceSnap::None};
}

DragPart PartAt(const DimPlan& plan, Pt at, double radius) {
  const DimPlacement& pl = plan.Placement;
  const double w = plan.Value.PaperWidth * plan.Geometry.S;
  const double h = plan.Value.H * plan.Geometry.S;
  const Pt u = {pl.V.x / 10, pl.V.y / 10};  // along the text
  const Pt n = {-u.y, u.x};                 // up from its base line
  const Pt d = {at.x - pl.T.x, at.y - pl.T.y};
  const double a = d.x * u.x + d.y * u.y;
  const double b = d.x * n.x + d.y * n.y;
  if (a >= -radius && a <= w + radius && b >= -radius && b <= h + radius) return DragPart::Text;
  if (SegmentDistance(at, plan.Geometry.D1, plan.Geometry.D2) <= radius) return DragPart::Line;
  return DragPart::None;
}

std::u16string_view TextStandsWords(int mode) {
  switch (mode) {
    case 1: return u"始点側の外";
    case 2: return u"終点側の外";
    default: return u"中央";
  }
}

}  // namespace kx52
