#include "preview/DragPlacement.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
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

// The placement mode the construction gives point 4 at `p` (it does not
// depend on the text's width).
int ModeAt(const DimGeometry& g, Pt p) { return PlanPlacement(g, DimValueText{}, p).Mode; }

// The start line's outside along local x: -1 when the end line lies at a
// greater local x, else +1.
double StartOutward(const DimGeometry& g) { return g.P1.x < g.R2.x ? -1.0 : 1.0; }

// How far the text's centre lies beyond point 4 along local x in `mode`:
// outside, the text begins at point 4 and runs outwards (PlanPlacement).
double CentreShift(const DimGeometry& g, int mode, double width) {
  const double out = StartOutward(g);
  if (mode == 1) return out * width / 2;
  if (mode == 2) return -out * width / 2;
  return 0.0;
}

// A point whose text is centred (mode 0) as near as it can be to the
// extension line at local x `line`, `inward` (+1 or -1) towards the other
// line, `room` away: a point 4 on the line or within the construction's
// tolerance of it puts the text outside, so the point steps inwards until it
// no longer does.
Pt JustInside(const DimGeometry& g, double line, double inward, double localY, double room) {
  for (double by = static_cast<double>(kTol); by < room; by *= 2) {
    const Pt p = Rotate({line + inward * by, localY}, g.P1, g.Theta);
    if (ModeAt(g, p) == 0) return p;
  }
  return Rotate({line + inward * room, localY}, g.P1, g.Theta);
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

TextGrip GripText(const DimPlan& plan, Pt point4) {
  TextGrip t;
  t.frame = plan.Geometry;
  t.start = point4;
  t.width = plan.Value.PaperWidth * plan.Geometry.S;
  t.shift = CentreShift(t.frame, plan.Placement.Mode, t.width);
  t.centre = Rotate(point4, t.frame.P1, -t.frame.Theta).x + t.shift;
  return t;
}

Placed DragText(const TextGrip& grip, Pt delta, double radius, bool snap) {
  const DimGeometry& g = grip.frame;
  // Point 4 moved with the pointer, as the text stood: where the text is
  // wanted is that point's local x plus the shift the press had.
  const Pt moved = {grip.start.x + delta.x, grip.start.y + delta.y};
  const Pt local = Rotate(moved, g.P1, -g.Theta);
  const double centre = local.x + grip.shift;
  const double half = grip.width / 2;
  const double xs = g.P1.x, xe = g.R2.x;
  const double out = StartOutward(g);
  if (snap) {
    // Judged on the text as it would be drawn: its centre, or the end that
    // faces the dimension when it stands outside.
    const int o = static_cast<int>(out);
    const Target targets[] = {{(xs + xe) / 2, PlaceSnap::Centre, 0},
                              {xs, PlaceSnap::StartOutside, o},
                              {xe, PlaceSnap::EndOutside, -o}};
    const double offs[] = {std::fabs(centre - (xs + xe) / 2), std::fabs(centre - out * half - xs),
                           std::fabs(centre + out * half - xe)};
    double nearest = radius;
    const Target* pick = nullptr;
    for (std::size_t i = 0; i < std::size(targets); ++i) {
      if (offs[i] <= nearest) {
        nearest = offs[i];
        pick = &targets[i];
      }
    }
    if (pick != nullptr) return {PointAtLocalX(g, pick->x, local.y, pick->outward), pick->snap};
  }
  // Point 4 for the wanted centre in the mode that has it: moved along the
  // dimension by the change of shift (none while the mode stays).
  const Pt along = Rotate({1.0, 0.0}, {0.0, 0.0}, g.Theta);
  auto shifted = [&](double by) {
    return by == 0.0 ? moved : Pt{moved.x + by * along.x, moved.y + by * along.y};
  };
  const double in = -out;                 // from the start line towards the end line
  const double u = (centre - xs) * in;    // the wanted centre, inwards from the start line
  const double length = (xe - xs) * in;
  int mode = 0;
  if (u <= -half) mode = 1;
  if (u >= length + half) mode = 2;
  const bool inside = u > 0 && u < length;
  if (mode != 0 || inside) {
    const Pt p = shifted(grip.shift - CentreShift(g, mode, grip.width));
    if (ModeAt(g, p) == mode) return {p, PlaceSnap::None};
  }
  // No point 4 draws the text there: a centred text whose point 4 reaches
  // the line stands outside it. The nearer of the two places it can have.
  const bool startSide = u < length / 2;
  const double line = startSide ? xs : xe;
  const double beyond = startSide ? -u : u - length;  // how far the wanted centre lies outside the line
  if (beyond > half / 2) {
    return {PointAtLocalX(g, line, local.y, static_cast<int>(startSide ? out : -out)), PlaceSnap::None};
  }
  return {JustInside(g, line, startSide ? in : -in, local.y, std::fabs(xe - xs) / 2), PlaceSnap::None};
}

Placed NextTextSnap(const TextGrip& grip, Pt towards, double here, double radius) {
  const DimGeometry& g = grip.frame;
  const Pt along = Rotate({1.0, 0.0}, {0.0, 0.0}, g.Theta);
  const double way = towards.x * along.x + towards.y * along.y;
  if (way == 0.0 || !std::isfinite(way)) return {grip.start, PlaceSnap::None};
  const double out = StartOutward(g), half = grip.width / 2;
  const double xs = g.P1.x, xe = g.R2.x;
  // The drawn centre of each snap, in local x.
  const double centres[] = {xs + out * half, (xs + xe) / 2, xe - out * half};
  double best = INFINITY;
  double to = 0.0;
  for (const double c : centres) {
    const double ahead = (c - grip.centre) * (way > 0 ? 1 : -1);
    if (ahead > here && ahead < best) {
      best = ahead;
      to = c;
    }
  }
  if (!std::isfinite(best)) return {grip.start, PlaceSnap::None};
  const double by = to - grip.centre;
  return DragText(grip, {by * along.x, by * along.y}, radius, true);
}

Placed PlaceLine(const DimGeometry& g, Pt host, Pt wanted, double radius, bool snap) {
  if (snap) {
    const double y = Rotate(wanted, g.P1, -g.Theta).y;
    const double hostY = Rotate(host, g.P1, -g.Theta).y;
    if (std::fabs(y - hostY) <= radius) return {host, PlaceSnap::HostLine};
  }
  return {wanted, PlaceSnap::None};
}

Placed NextLineSnap(const DimGeometry& g, Pt host, Pt at, Pt towards, double here) {
  const Pt across = Rotate({0.0, 1.0}, {0.0, 0.0}, g.Theta);
  const double way = towards.x * across.x + towards.y * across.y;
  const double ahead = (Rotate(host, g.P1, -g.Theta).y - Rotate(at, g.P1, -g.Theta).y) * (way > 0 ? 1 : -1);
  if (way != 0.0 && ahead > here) return {host, PlaceSnap::HostLine};
  return {at, PlaceSnap::None};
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
