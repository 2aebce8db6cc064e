// Dragging the value text as drawn: the text under the pointer across the
// extension lines, the snaps judged on the drawn text, Ctrl with an arrow
// key to the next snap, and the edge band's step.
#include <gtest/gtest.h>

#include <string>

#include "dimension/Construction.h"
#include "preview/DragPlacement.h"
#include "preview/EdgeScroll.h"
#include "tests/preview/DragFixture.h"

using namespace kx52;
using namespace kx52::dragtest;

namespace {

// The value text 20 units wide (0.2 paper units at scale 100), point 4 at
// local x `x` (and local y 7).
struct Held {
  DimPlan plan;
  TextGrip grip;
};

Held HoldText(const DimGeometry& g, double x) {
  Held h;
  h.plan.Geometry = g;
  h.plan.Value.PaperWidth = 0.2;
  h.plan.Value.H = 0.05;
  const Pt p4 = Rotate({x, 7}, g.P1, g.Theta);
  h.plan.Placement = PlanPlacement(g, h.plan.Value, p4);
  h.grip = GripText(h.plan, p4);
  return h;
}

// The drawn text's centre, local x, for point 4 at `p`.
double DrawnCentre(const DimPlan& plan, Pt p) {
  const DimGeometry& g = plan.Geometry;
  const int mode = PlanPlacement(g, plan.Value, p).Mode;
  const double w = plan.Value.PaperWidth * g.S, out = g.P1.x < g.R2.x ? -1.0 : 1.0;
  return LocalX(g, p) + (mode == 1 ? out * w / 2 : mode == 2 ? -out * w / 2 : 0.0);
}

// The drag that moves the drawn text's centre from `from` to `to` (local x).
Pt AlongBy(const DimGeometry& g, double from, double to) {
  const Pt along = Rotate({1, 0}, {0, 0}, g.Theta);
  return {(to - from) * along.x, (to - from) * along.y};
}

}  // namespace

// The drawn text follows the pointer across the extension lines: centred
// inside, outside beyond half a width past a line, and in the band between,
// where no point 4 draws it where it is wanted, at the nearer of the places
// it can have (centred on the line, or outside beginning at it).
TEST(DragPlacement, TextFollowsThePointerAcrossTheExtensionLines) {
  const double w = 20;
  const struct {
    const char* what;
    bool fromOutside;  // taken hold of outside the end line, else centred
    bool end;          // near the end line, else the start line
    double beyond;     // where the centre is wanted: text widths outside the line
    int mode;
    double drawn;      // where it is drawn, text widths outside the line
  } rows[] = {
      {"inside near the start", false, false, -0.25, 0, -0.25},
      {"inner half of the band at the start", false, false, 0.2, 0, 0},
      {"outer half of the band at the start", false, false, 0.3, 1, 0.5},
      {"beyond the band at the start", false, false, 0.8, 1, 0.8},
      {"inside near the end", false, true, -0.25, 0, -0.25},
      {"inner half of the band at the end", false, true, 0.2, 0, 0},
      {"outer half of the band at the end", false, true, 0.3, 2, 0.5},
      {"beyond the band at the end", false, true, 0.8, 2, 0.8},
      {"from outside, back inside", true, true, -0.25, 0, -0.25},
      {"from outside, into the inner half of the band", true, true, 0.1, 0, 0},
      {"from outside, in the outer half of the band", true, true, 0.4, 2, 0.5},
      {"from outside, past the start line", true, false, 1.5, 1, 1.5},
  };
  for (const Dim& d : kDims) {
    Model m;
    Build(m, d);
    const DimGeometry& g = m.g;
    const double xs = g.P1.x, xe = g.R2.x, in = xs < xe ? 1.0 : -1.0;
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(d.name) + ": " + r.what);
      const Held h = HoldText(g, r.fromOutside ? xe + in * 30 : (xs + xe) / 2);
      ASSERT_EQ(h.plan.Placement.Mode, r.fromOutside ? 2 : 0);
      const double line = r.end ? xe : xs, outward = r.end ? in : -in;
      const Pt delta = AlongBy(g, h.grip.centre, line + outward * r.beyond * w);
      for (const bool snap : {false, true}) {  // no snap is in reach here
        const Placed p = DragText(h.grip, delta, 1.0, snap);
        EXPECT_EQ(p.Snap, PlaceSnap::None);
        EXPECT_EQ(ModeAt(g, p.At), r.mode);
        EXPECT_NEAR(DrawnCentre(h.plan, p.At), line + outward * r.drawn * w, 1e-6);
      }
    }
  }
}

// The snaps are judged on the text as drawn: its centre near the midpoint,
// its inner end near an extension line when it stands outside; each is
// exact, whatever the part of the text the pointer holds.
TEST(DragPlacement, DragSnapsOnTheDrawnText) {
  const double w = 20, radius = 3;
  enum Place { Mid, EndEnd, EndCentre, StartEnd };
  const struct {
    const char* what;
    Place near;     // what is 2 units from its place
    double off;     // units outwards (towards the end) from it
    bool snapping;  // false: Shift held
    PlaceSnap snap;
    int mode;
  } rows[] = {
      {"centre 2 units before the midpoint", Mid, -2, true, PlaceSnap::Centre, 0},
      {"centre 2 units past the midpoint", Mid, 2, true, PlaceSnap::Centre, 0},
      {"centre near the midpoint with Shift", Mid, 2, false, PlaceSnap::None, 0},
      {"inner end 2 units outside the end line", EndEnd, 2, true, PlaceSnap::EndOutside, 2},
      {"inner end 2 units inside the end line", EndEnd, -2, true, PlaceSnap::EndOutside, 2},
      {"centre on the end line: the inner end is half a width away", EndCentre, 0, true, PlaceSnap::None, 0},
      {"inner end 2 units outside the start line", StartEnd, -2, true, PlaceSnap::StartOutside, 1},
  };
  for (const Dim& d : kDims) {
    Model m;
    Build(m, d);
    const DimGeometry& g = m.g;
    const double xs = g.P1.x, xe = g.R2.x, in = xs < xe ? 1.0 : -1.0;
    // Held outside the end line, 30 units out: the case of the report.
    const Held h = HoldText(g, xe + in * 30);
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(d.name) + ": " + r.what);
      double centre = 0, target = 0;
      switch (r.near) {
        case Mid: target = (xs + xe) / 2, centre = target + in * r.off; break;
        case EndEnd: target = xe, centre = xe + in * (r.off + w / 2); break;
        case EndCentre: target = xe, centre = xe; break;
        case StartEnd: target = xs, centre = xs + in * (r.off - w / 2); break;
      }
      const Placed p = DragText(h.grip, AlongBy(g, h.grip.centre, centre), radius, r.snapping);
      EXPECT_EQ(p.Snap, r.snap);
      EXPECT_EQ(ModeAt(g, p.At), r.mode);
      if (r.snap != PlaceSnap::None) {
        EXPECT_EQ(LocalX(g, p.At), target);  // exact: the construction reads the target itself
      } else if (r.near == Mid) {
        EXPECT_NEAR(DrawnCentre(h.plan, p.At), centre, 1e-9);
      }
    }
  }
}

// Ctrl with an arrow key: the next snap that way along the dimension, in the
// order outside the start, centre, outside the end; none across it.
TEST(DragPlacement, NextSnapAlongTheArrow) {
  enum Way { Inward, Outward, Across };
  const struct {
    const char* what;
    double from;  // point 4: share of the way from the start line to the end line
    Way way;      // inward: from the start line towards the end line
    PlaceSnap snap;
  } rows[] = {
      {"centred, towards the end", 0.5, Inward, PlaceSnap::EndOutside},
      {"centred, towards the start", 0.5, Outward, PlaceSnap::StartOutside},
      {"near the start, towards the end", 0.1, Inward, PlaceSnap::Centre},
      {"far outside the end, back", 1.5, Outward, PlaceSnap::EndOutside},
      {"at the end line outside, back", 1.0, Outward, PlaceSnap::Centre},
      {"outside the end, farther out", 1.5, Inward, PlaceSnap::None},
      {"outside the start, towards the end", -0.5, Inward, PlaceSnap::StartOutside},
      {"across the dimension", 0.3, Across, PlaceSnap::None},
  };
  for (const Dim& d : kDims) {
    Model m;
    Build(m, d);
    const DimGeometry& g = m.g;
    const double xs = g.P1.x, xe = g.R2.x, in = xs < xe ? 1.0 : -1.0;
    const Pt along = Rotate({in, 0}, {0, 0}, g.Theta), across = Rotate({0, 1}, {0, 0}, g.Theta);
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(d.name) + ": " + r.what);
      const Held h = HoldText(g, xs + r.from * (xe - xs));
      const Pt towards = r.way == Across ? across : r.way == Inward ? along : Pt{-along.x, -along.y};
      const Placed p = NextTextSnap(h.grip, towards, 0.5, 3);
      EXPECT_EQ(p.Snap, r.snap);
      if (p.Snap == PlaceSnap::None) {
        EXPECT_EQ(p.At.x, h.grip.start.x);
        EXPECT_EQ(p.At.y, h.grip.start.y);
        continue;
      }
      const double target = p.Snap == PlaceSnap::Centre ? (xs + xe) / 2 : p.Snap == PlaceSnap::StartOutside ? xs : xe;
      EXPECT_EQ(LocalX(g, p.At), target);
    }
    // Already at a snap, the next one: never the same again.
    const Held mid = HoldText(g, (xs + xe) / 2);
    EXPECT_EQ(NextTextSnap(mid.grip, along, 0.5, 3).Snap, PlaceSnap::EndOutside);
  }
}

TEST(DragPlacement, NextLineSnapIsTheHostsPointThatWay) {
  for (const Dim& d : kDims) {
    SCOPED_TRACE(d.name);
    Model m;
    Build(m, d);
    const DimGeometry& g = m.g;
    const Pt up = Rotate({0, 1}, {0, 0}, g.Theta), along = Rotate({1, 0}, {0, 0}, g.Theta);
    const Pt local = Rotate(d.p3, g.P1, -g.Theta);
    const Pt below = Rotate({local.x, local.y - 10}, g.P1, g.Theta);
    const Placed back = NextLineSnap(g, d.p3, below, up, 0.5);
    EXPECT_EQ(back.Snap, PlaceSnap::HostLine);
    EXPECT_EQ(back.At.x, d.p3.x);
    EXPECT_EQ(back.At.y, d.p3.y);
    EXPECT_EQ(NextLineSnap(g, d.p3, below, {-up.x, -up.y}, 0.5).Snap, PlaceSnap::None);
    EXPECT_EQ(NextLineSnap(g, d.p3, below, along, 0.5).Snap, PlaceSnap::None);
    EXPECT_EQ(NextLineSnap(g, d.p3, d.p3, up, 0.5).Snap, PlaceSnap::None);  // there already
  }
}

// The edge band's step per tick: none outside it, a couple of pixels at its
// inner edge, a band's width at the area's edge and beyond, scaled with the DPI.
TEST(DragPlacement, EdgeScrollStepByDepth) {
  const preview::Rect area = {0, 0, 640, 400};
  const struct {
    const char* what;
    preview::P at;
    int dpi;
    preview::P step;
  } rows[] = {
      {"in the middle", {320, 200}, 96, {0, 0}},
      {"just outside the band", {12, 200}, 96, {0, 0}},
      {"at the band's inner edge, left", {12 - 1e-9, 200}, 96, {-2, 0}},
      {"half way in, right", {640 - 6, 200}, 96, {2 + 10 * 0.25, 0}},
      {"at the left edge", {0, 200}, 96, {-12, 0}},
      {"past the top edge", {320, -30}, 96, {0, -12}},
      {"at the bottom edge", {320, 400}, 96, {0, 12}},
      {"in a corner", {0, 0}, 96, {-12, -12}},
      {"at the edge, 144 DPI", {0, 200}, 144, {-18, 0}},
      {"at the inner edge, 144 DPI", {18 - 1e-9, 200}, 144, {-3, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const preview::P s = EdgeScrollStep(r.at, area, r.dpi);
    EXPECT_NEAR(s.x, r.step.x, 1e-6);
    EXPECT_NEAR(s.y, r.step.y, 1e-6);
  }
}
