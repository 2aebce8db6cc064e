#include "preview/DragPlacement.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "support/MyFunc.h"

namespace kx52 {
namespace {

// Doubles in their order as integers: neighbours differ by one, so a search
// can halve a range of doubles.
std::int64_t Order(double v) {
  const auto i = std::bit_cast<std::int64_t>(v);
  return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
}

double FromOrder(std::int64_t o) {
  return std::bit_cast<double>(o < 0 ? std::numeric_limits<std::int64_t>::min() - o : o);
}

// How far, in units in its last place, the search moves the coordinate that
// moves the local x least; the other it moves wherever it must, widening its
// range this many times at most.
constexpr int kReach = 64;
constexpr int kWidenings = 40;

// A place the text snaps to: its local x, and the side a point may fall on
// when that x cannot be had exactly (0 either, else the sign of x' - x).
struct Target {
  double x;
  PlaceSnap snap;
  int outward;
};

// A point whose local x (turned by -theta about p1, as the construction turns
// point 4) is `x`, with local y `localY`. Turning back rounds, and the
// construction rounds again when it turns the point, so the point is found
// in the construction's own arithmetic: its local x never falls as one
// coordinate grows (the one that moves it most along the dimension), so a
// halving search on that coordinate finds the x, or the two neighbours of x,
// for each of the doubles around the other coordinate. The first exact one
// wins, nearest across first; else the nearest x, taking none on the wrong
// side: `outward` +1 or -1 keeps (x' - x) * outward >= 0.
Pt PointAtLocalX(const DimGeometry& g, double x, double localY, int outward) {
  // RotatePoint's arithmetic with its cosine and sine taken once (turning
  // (1, 0) about the origin gives them exactly), for the many trials.
  const Pt cs = Rotate({1.0, 0.0}, {0.0, 0.0}, -g.Theta);
  auto localX = [&](Pt q) { return g.P1.x + cs.x * (q.x - g.P1.x) - cs.y * (q.y - g.P1.y); };
  const Pt natural = Rotate({x, localY}, g.P1, g.Theta);
  // local x = p1.x + cos * (q.x - p1.x) - sin * (q.y - p1.y), turning by -theta.
  const bool alongX = std::fabs(cs.x) >= std::fabs(cs.y);
  const bool rising = alongX ? cs.x > 0 : cs.y < 0;
  const double acrossFactor = alongX ? cs.y : cs.x;
  Pt best = natural;
  double bestOff = INFINITY;
  auto consider = [&](Pt q) {
    const double off = localX(q) - x;
    if (off * outward < 0 || std::fabs(off) >= bestOff) return;
    best = q;
    bestOff = std::fabs(off);
  };
  // With no share in the local x (a direction of exactly 0), across is no help.
  const int reach = acrossFactor == 0.0 ? 0 : kReach;
  for (int k = 0; k <= 2 * reach; ++k) {
    const int across = (k % 2 == 0 ? -1 : 1) * ((k + 1) / 2);  // 0, 1, -1, 2, -2, ...
    Pt q = natural;
    double& other = alongX ? q.y : q.x;
    other = FromOrder(Order(other) + across);
    double& moved = alongX ? q.x : q.y;
    const std::int64_t o = Order(moved);
    auto at = [&](std::int64_t n) {
      moved = FromOrder(n);
      return q;
    };
    auto before = [&](std::int64_t n) { return rising ? localX(at(n)) < x : localX(at(n)) > x; };
    std::int64_t span = 4, lo = o - span, hi = o + span;
    for (int w = 0; w < kWidenings && !(before(lo) && !before(hi)); ++w) {
      span *= 2;
      lo = o - span;
      hi = o + span;
    }
    if (!(before(lo) && !before(hi))) continue;
    while (hi - lo > 1) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      (before(mid) ? lo : hi) = mid;
    }
    if (localX(at(hi)) == x) return at(hi);
    consider(at(lo));
    consider(at(hi));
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
  const int out = xs < xe ? -1 : 1;  // the start line's outside, along local x
  // The nearest of the three within reach; an outside snap keeps to its side.
  const Target targets[] = {{(xs + xe) / 2, PlaceSnap::Centre, 0},
                 {xs, PlaceSnap::StartOutside, out},
                 {xe, PlaceSnap::EndOutside, -out}};
  double nearest = radius;
  const Target* pick = nullptr;
  for (const auto& t : targets) {
    const double off = std::fabs(local.x - t.x);
    if (off <= nearest) {
      nearest = off;
      pick = &t;
    }
  }
  if (pick == nullptr) return p;
  return {PointAtLocalX(g, pick->x, local.y, pick->outward), pick->snap};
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
