// The drag's rules over random dimensions, texts and views: the text stays
// under the pointer where it was taken hold of, the centre snap is judged on
// the drawn text and is exact, and edge scrolling never carries the pointer
// more than a drawing area's width away from the dimension.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <numbers>

#include "dimension/Construction.h"
#include "dimension/IndicatedPoints.h"
#include "exchange/JwwGaibu.h"
#include "preview/DragPlacement.h"
#include "preview/EdgeScroll.h"
#include "tests/preview/DragFixture.h"

using namespace kx52;

namespace {

// A double in [lo, hi), shrinking towards lo.
double Uniform(double lo, double hi) {
  constexpr int kSteps = 1 << 30;
  return lo + (hi - lo) * (*rc::gen::inRange(0, kSteps) / static_cast<double>(kSteps));
}

// A double spread evenly over the decades from lo to hi.
double Decades(double lo, double hi) { return lo * std::pow(hi / lo, Uniform(0, 1)); }

// A dimension with a value text, in a view: the picked line of any direction
// anywhere in a drawing of scale 1 to 1000, the dimension 20 to 2000 pixels
// long on the screen, the text 1 to 30 paper mm wide.
struct Setup {
  DimPlan plan;        // geometry and value text; the placement is set per case
  double scale = 1.0;  // pixels per drawing unit
  int dpi = 96;
};

Setup RandomSetup() {
  Setup s;
  const double scales[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
  const double drawingScale = scales[*rc::gen::inRange<std::size_t>(0, std::size(scales))];
  const double turn = Uniform(0, 2 * std::numbers::pi);
  const double reach = Decades(1, 1e5);
  const Pt a = {Uniform(-reach, reach), Uniform(-reach, reach)};
  const double length = Decades(0.1, 1e4) * drawingScale / 10 * (*rc::gen::arbitrary<bool>() ? 1 : -1);
  const double extension = Decades(0.1, 100) * drawingScale / 10;
  const double at2 = Uniform(0, 1) * extension, at3 = Uniform(-2, 2) * extension;
  TJGdata jg;
  dragtest::PickedLineModel(jg, a, turn, extension, length, at2, at3, drawingScale);
  RC_PRE(PlanGeometry(jg, DimSettings{}, s.plan.Geometry) == Refusal::None);
  const DimGeometry& g = s.plan.Geometry;
  s.plan.Value.PaperWidth = Uniform(1, 30);
  s.plan.Value.H = 2.5;
  s.scale = Uniform(20, 2000) / std::fabs(g.R2.x - g.P1.x);
  const int dpis[] = {96, 120, 144, 192};
  s.dpi = dpis[*rc::gen::inRange(0, 4)];
  return s;
}

double LocalX(const DimGeometry& g, Pt p) { return Rotate(p, g.P1, -g.Theta).x; }

// The drawn text's centre along the dimension (local x) for point 4 at `p`.
double DrawnCentre(const DimPlan& plan, Pt p) {
  const DimGeometry& g = plan.Geometry;
  const DimPlacement pl = PlanPlacement(g, plan.Value, p);
  const double w = plan.Value.PaperWidth * g.S;
  const double out = g.P1.x < g.R2.x ? -1.0 : 1.0;
  const double shift = pl.Mode == 1 ? out * w / 2 : pl.Mode == 2 ? -out * w / 2 : 0.0;
  return LocalX(g, p) + shift;
}

// Point 4 at local x `x`, local y `y`.
Pt At(const DimGeometry& g, double x, double y) { return Rotate({x, y}, g.P1, g.Theta); }

// A point on the text's box: `a` of the way along it, `b` of the way up.
Pt OnText(const DimPlan& plan, double a, double b) {
  const DimPlacement& pl = plan.Placement;
  const double w = plan.Value.PaperWidth * plan.Geometry.S, h = plan.Value.H * plan.Geometry.S;
  const Pt u = {pl.V.x / 10, pl.V.y / 10};
  return {pl.T.x + a * w * u.x - b * h * u.y, pl.T.y + a * w * u.y + b * h * u.x};
}

// Whether any point within `reach` doubles on either coordinate of
// `natural` has local x `x` in the construction's arithmetic (RotatePoint's,
// its cosine and sine taken once): where none does, no snap can be exact.
bool SomePointNearHas(const DimGeometry& g, Pt natural, double x, int reach) {
  const Pt cs = Rotate({1, 0}, {0, 0}, -g.Theta);
  for (int a = -reach; a <= reach; ++a) {
    for (int b = -reach; b <= reach; ++b) {
      Pt q = natural;
      for (int k = 0; k < std::abs(a); ++k) q.x = std::nextafter(q.x, a * INFINITY);
      for (int k = 0; k < std::abs(b); ++k) q.y = std::nextafter(q.y, b * INFINITY);
      if (g.P1.x + cs.x * (q.x - g.P1.x) - cs.y * (q.y - g.P1.y) == x) return true;
    }
  }
  return false;
}

}  // namespace

// A text standing outside either extension line, taken hold of anywhere on
// it and dragged back until its drawn centre is 2 pixels from the midpoint,
// snaps to the centre exactly: mode 0 and point 4's local x the midpoint
// itself, so the construction centres the text there bit for bit, wherever
// a point near the drop has that x (as PlaceText promises).
RC_GTEST_PROP(DragProperties, OutsideTextDraggedBackSnapsExactlyToTheCentre, ()) {
  Setup s = RandomSetup();
  const DimGeometry& g = s.plan.Geometry;
  const double xs = g.P1.x, xe = g.R2.x, out = xs < xe ? -1.0 : 1.0;
  const double length = std::fabs(xe - xs);
  const bool start = *rc::gen::arbitrary<bool>();
  const double beyond = Uniform(0, 3) * length;
  const Pt point4 = start ? At(g, xs + out * beyond, g.R3.y + Uniform(-1, 1) * length)
                          : At(g, xe - out * beyond, g.R3.y + Uniform(-1, 1) * length);
  s.plan.Placement = PlanPlacement(g, s.plan.Value, point4);
  RC_PRE(s.plan.Placement.Mode == (start ? 1 : 2));
  const TextGrip grip = GripText(s.plan, point4);
  const double px = 1 / s.scale;
  const double mid = (xs + xe) / 2;
  const double side = *rc::gen::arbitrary<bool>() ? 1.0 : -1.0;
  const double by = mid + side * 2 * px - grip.centre;  // along the dimension
  const double acrossBy = Uniform(-50, 50) * px;
  const Pt grab = OnText(s.plan, Uniform(0, 1), Uniform(0, 1));
  const Pt along = Rotate({1, 0}, {0, 0}, g.Theta), across = {-along.y, along.x};
  const Pt pointer = {grab.x + by * along.x + acrossBy * across.x, grab.y + by * along.y + acrossBy * across.y};
  const double radius = SnapRadius(s.dpi, s.scale);
  const Pt delta = {pointer.x - grab.x, pointer.y - grab.y};
  const Placed p = DragText(grip, delta, radius, true);
  RC_ASSERT(p.Snap == PlaceSnap::Centre);
  DimPlan after = s.plan;
  after.Placement = PlanPlacement(g, after.Value, p.At);
  RC_ASSERT(after.Placement.Mode == 0);
  if (LocalX(g, p.At) != mid) {
    const double dropY = Rotate({grip.start.x + delta.x, grip.start.y + delta.y}, g.P1, -g.Theta).y;
    RC_ASSERT(!SomePointNearHas(g, At(g, mid, dropY), mid, 8));
  }
}

// Without a snap the part of the text taken hold of stays under the pointer
// along the dimension (the text keeps to the dimension line across it):
// exactly wherever a point 4 draws the text there, and within half a text
// width (and a pixel of rounding) in the band just outside each extension
// line where none does.
RC_GTEST_PROP(DragProperties, TextStaysUnderThePointer, ()) {
  Setup s = RandomSetup();
  const DimGeometry& g = s.plan.Geometry;
  const double xs = g.P1.x, xe = g.R2.x, in = xs < xe ? 1.0 : -1.0;
  const double length = std::fabs(xe - xs);
  const double w = s.plan.Value.PaperWidth * g.S, half = w / 2;
  const double px = 1 / s.scale;
  // From anywhere along the dimension or beyond it, to anywhere.
  const Pt point4 = At(g, xs + in * Uniform(-1, 2) * (length + w), g.R3.y + Uniform(-1, 1) * length);
  s.plan.Placement = PlanPlacement(g, s.plan.Value, point4);
  const TextGrip grip = GripText(s.plan, point4);
  RC_ASSERT(std::fabs(grip.centre - DrawnCentre(s.plan, point4)) <= 1e-3 * px);
  const Pt delta = {Uniform(-1, 1) * 2 * (length + w), Uniform(-1, 1) * 2 * (length + w)};
  const Placed p = DragText(grip, delta, SnapRadius(s.dpi, s.scale), false);
  RC_ASSERT(p.Snap == PlaceSnap::None);
  const Pt along = Rotate({1, 0}, {0, 0}, g.Theta);
  const double wanted = grip.centre + delta.x * along.x + delta.y * along.y;
  const double drawn = DrawnCentre(s.plan, p.At);
  RC_ASSERT(std::fabs(drawn - wanted) <= half + px);
  // Where a point 4 has the wanted centre (a hundredth of a pixel clear of
  // the band's ends, where rounding decides).
  const double u = (wanted - xs) * in, margin = 0.01 * px;
  const bool representable = u <= -half - margin || (u > margin && u < length - margin) ||
                             u >= length + half + margin;
  if (representable) RC_ASSERT(std::fabs(drawn - wanted) <= 0.01 * px);
}

// The step of a tick: none unless the pointer is in the band, finite, and
// growing with the pointer's depth into the band on each axis.
RC_GTEST_PROP(DragProperties, EdgeStepGrowsWithTheDepthIntoTheBand, ()) {
  const int dpi = *rc::gen::element(96, 120, 144, 192);
  const preview::Rect area = {0, 0, Uniform(100, 2000), Uniform(100, 1500)};
  const double band = preview::ScalePixels(kEdgeBandPixels, dpi);
  const preview::P at = {Uniform(-50, area.x2 + 50), Uniform(-50, area.y2 + 50)};
  const preview::P step = EdgeScrollStep(at, area, dpi);
  RC_ASSERT(std::isfinite(step.x));
  RC_ASSERT(std::isfinite(step.y));
  if (at.x > band && at.x < area.x2 - band) RC_ASSERT(step.x == 0.0);
  if (at.y > band && at.y < area.y2 - band) RC_ASSERT(step.y == 0.0);
  // Never more than a band's width a tick; deeper, more.
  RC_ASSERT(std::fabs(step.x) <= band);
  RC_ASSERT(std::fabs(step.y) <= band);
  const double deeper = Uniform(0, band);
  const preview::P left = EdgeScrollStep({at.x - deeper, area.y2 / 2}, area, dpi);
  const preview::P here = EdgeScrollStep({at.x, area.y2 / 2}, area, dpi);
  if (at.x < area.x2 / 2) RC_ASSERT(-left.x >= -here.x);
  if (at.x < band && deeper > 0 && at.x > 0) RC_ASSERT(-left.x > -here.x);
  const preview::P down = EdgeScrollStep({area.x2 / 2, at.y + deeper}, area, dpi);
  const preview::P there = EdgeScrollStep({area.x2 / 2, at.y}, area, dpi);
  if (at.y > area.y2 / 2) RC_ASSERT(down.y >= there.y);
  if (at.y > area.y2 - band && deeper > 0 && at.y < area.y2) RC_ASSERT(down.y > there.y);
}

// However many ticks the pointer rests in the band, the drawing point under
// it stays within one drawing-area width of the dimension's context; a tick
// never takes it farther from the context where it already lay farther.
RC_GTEST_PROP(DragProperties, EdgeScrollingStaysWithinAWidthOfTheContext, ()) {
  const int dpi = *rc::gen::element(96, 120, 144, 192);
  const preview::Rect area = {0, 0, Uniform(100, 2000), Uniform(100, 1500)};
  preview::View v;
  v.width = area.x2;
  v.height = area.y2;
  v.scale = Decades(1e-4, 1e4);
  preview::Box context;
  const double size = Decades(1e-3, 1e6);
  const preview::P c = {Uniform(-1e6, 1e6), Uniform(-1e6, 1e6)};
  context.Add(c);
  context.Add({c.x + Uniform(0, size), c.y + Uniform(0, size)});
  // The view starts over the context.
  v.centre = {Uniform(context.x1, context.x2), Uniform(context.y1, context.y2)};
  const double reach = area.Width() / v.scale;
  const double band = preview::ScalePixels(kEdgeBandPixels, dpi);
  // Rounding: a few units in the last place of the drawing's coordinates.
  const double slop = 1e-14 * (std::fabs(c.x) + std::fabs(c.y) + size + reach);
  const int rests = *rc::gen::inRange(1, 4);
  for (int r = 0; r < rests; ++r) {
    // The pointer rests somewhere in the band (or past the area's edge).
    const bool sideways = *rc::gen::arbitrary<bool>();
    const double edge = *rc::gen::arbitrary<bool>() ? Uniform(-band, band) : Uniform(-band, band) + (sideways ? area.y2 : area.x2);
    const preview::P at = sideways ? preview::P{Uniform(area.x1, area.x2), edge} : preview::P{edge, Uniform(area.y1, area.y2)};
    const double first = DistanceToBox(v.ToDrawing(at), context);
    const int ticks = *rc::gen::inRange(1, 300);
    for (int i = 0; i < ticks; ++i) {
      const double before = DistanceToBox(v.ToDrawing(at), context);
      v = ScrollWithin(v, EdgeScrollStep(at, area, dpi), at, context, reach);
      const double now = DistanceToBox(v.ToDrawing(at), context);
      RC_ASSERT(std::isfinite(v.centre.x) && std::isfinite(v.centre.y));
      RC_ASSERT(now <= std::max(reach, before) + slop);
      if (first <= reach) RC_ASSERT(now <= reach + slop);
    }
  }
}
