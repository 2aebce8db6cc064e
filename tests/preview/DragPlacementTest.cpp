// Placing the value text and the dimension line by hand: pointer position to
// point 4 or 3, each snap and its reach, Shift (no snapping), and what the
// construction then makes of the point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "dimension/Construction.h"
#include "preview/DragPlacement.h"
#include "preview/EdgeScroll.h"
#include "dimension/IndicatedPoints.h"
#include "preview/PreviewFrame.h"
#include "exchange/JwwGaibu.h"

using namespace kx52;

namespace {

// One dimension to drag on: the picked line (group `lineGroup`), point 2 and
// point 3, with the current group 0 at scale 100.
struct Dim {
  const char* name;
  double x1, y1, x2, y2;
  Pt p2, p3;
  int lineGroup;
  double lineScale;
};

const Dim kDims[] = {
    {"horizontal", 0, 0, 0, 100, {100, 50}, {50, 150}, 0, 100},
    {"mirrored", 0, 0, 0, 100, {-100, 50}, {-50, 150}, 0, 100},
    {"vertical", 0, 0, 100, 0, {50, 200}, {-40, 100}, 0, 100},
    {"135 degrees", 0, 0, -100, -100, {300, 0}, {200, 200}, 0, 100},
    {"line in a group of scale 50", 0, 0, 0, 50, {100, 50}, {50, 150}, 1, 50},
};

struct Model {
  TJGdata jg;
  DimGeometry g;
};

void Build(Model& m, const Dim& d) {
  TJGdata& jg = m.jg;
  jg.LGrpScale[0] = 100;
  jg.LGrpScale[1] = d.lineScale;
  jg.CurLGrp = 0;
  TJwwEntLine line;
  line.x1 = d.x1, line.y1 = d.y1, line.x2 = d.x2, line.y2 = d.y2;
  line.att.Attr = kDimensionAttr;
  line.att.LGrp = d.lineGroup;
  jg.EntLine.assign(1, line);
  jg.EntLineN = 1;
  jg.IPoints[kMeasuredPoint] = {true, d.p2.x, d.p2.y, 0};
  jg.IPoints[kLinePoint] = {true, d.p3.x, d.p3.y, 0};
  DimSettings ds;
  ds.TextGap = 0.01;
  ASSERT_EQ(PlanGeometry(jg, ds, m.g), Refusal::None) << d.name;
}

double LocalX(const DimGeometry& g, Pt p) { return Rotate(p, g.P1, -g.Theta).x; }
double LocalY(const DimGeometry& g, Pt p) { return Rotate(p, g.P1, -g.Theta).y; }

// A plan with a value text of the given paper size centred between the
// extension lines.
DimPlan CentredPlan(const DimGeometry& g, double paperWidth, double paperHeight) {
  DimPlan plan;
  plan.Geometry = g;
  plan.Value.PaperWidth = paperWidth;
  plan.Value.H = paperHeight;
  const Pt mid = Rotate({(g.P1.x + g.R2.x) / 2, g.R3.y}, g.P1, g.Theta);
  plan.Placement = PlanPlacement(g, plan.Value, mid);
  return plan;
}

// The placement mode the construction gives point 4 at `at`, for a text 8 wide.
int ModeAt(const DimGeometry& g, Pt at) {
  DimValueText v;
  v.PaperWidth = 8 / g.S;
  return PlanPlacement(g, v, at).Mode;
}

}  // namespace

TEST(DragPlacement, TextSnapsExactlyToTheCentreAndTheExtensionLines) {
  enum Target { Mid, Start, End };
  const struct {
    const char* what;
    Target near;
    double offset;  // local x from the target, in snap radii
    bool snapping;  // false: Shift held
    PlaceSnap snap;
    int mode;       // the construction's placement mode for the point
  } rows[] = {
      {"on the midpoint", Mid, 0, true, PlaceSnap::Centre, 0},
      {"just inside the reach, towards the start", Mid, -0.99, true, PlaceSnap::Centre, 0},
      {"just inside the reach, towards the end", Mid, 0.99, true, PlaceSnap::Centre, 0},
      {"just beyond the reach", Mid, 1.01, true, PlaceSnap::None, 0},
      {"near the midpoint with Shift", Mid, 0.3, false, PlaceSnap::None, 0},
      {"inside, near the start line", Start, 0.5, true, PlaceSnap::StartOutside, 1},
      {"outside, near the start line", Start, -0.5, true, PlaceSnap::StartOutside, 1},
      {"outside the start, beyond the reach", Start, -1.01, true, PlaceSnap::None, 1},
      {"inside the start, beyond the reach", Start, 1.01, true, PlaceSnap::None, 0},
      {"near the start line with Shift", Start, 0.5, false, PlaceSnap::None, 0},
      {"inside, near the end line", End, 0.5, true, PlaceSnap::EndOutside, 2},
      {"outside, near the end line", End, -0.5, true, PlaceSnap::EndOutside, 2},
  };
  for (const Dim& d : kDims) {
    Model m;
    Build(m, d);
    const DimGeometry& g = m.g;
    const double xs = g.P1.x, xe = g.R2.x;
    const double inward = xe > xs ? 1 : -1;  // local direction from start to end
    const double radius = SnapRadius(96, 2.0);  // 2 pixels a unit: 3 units
    EXPECT_EQ(radius, 3.0);
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(d.name) + ": " + r.what);
      const double target = r.near == Mid ? (xs + xe) / 2 : (r.near == Start ? xs : xe);
      // Offsets point into the dimension for the start, out of it for the end.
      const double sign = r.near == End ? -inward : inward;
      const Pt wanted = Rotate({target + sign * r.offset * radius, 77}, g.P1, g.Theta);
      const Placed p = PlaceText(g, wanted, radius, r.snapping);
      EXPECT_EQ(p.Snap, r.snap);
      if (r.snap != PlaceSnap::None) {
        // Exact: the construction reads the target itself, not a neighbour.
        EXPECT_EQ(LocalX(g, p.At), target);
        EXPECT_NEAR(LocalY(g, p.At), 77, 1e-9);
      } else {
        EXPECT_EQ(p.At.x, wanted.x);
        EXPECT_EQ(p.At.y, wanted.y);
      }
      EXPECT_EQ(ModeAt(g, p.At), r.mode);
    }
  }
}

// The text's outside snap leaves the text beginning exactly at the line: its
// outside length is the text's own width.
TEST(DragPlacement, OutsideSnapBeginsTheTextAtTheLine) {
  for (const Dim& d : kDims) {
    SCOPED_TRACE(d.name);
    Model m;
    Build(m, d);
    DimValueText v;
    v.PaperWidth = 0.08;
    const double w = v.PaperWidth * m.g.S;
    for (const double x : {m.g.P1.x, m.g.R2.x}) {
      const Placed p = PlaceText(m.g, Rotate({x + 1, 5}, m.g.P1, m.g.Theta), 2, true);
      EXPECT_EQ(PlanPlacement(m.g, v, p.At).OutsideLength, w);
    }
  }
}

// Zoomed out, a dimension can be shorter than two snap radii: every target
// is in reach and the nearest wins.
TEST(DragPlacement, NearestSnapWinsOnAShortDimension) {
  const struct {
    const char* what;
    double at;  // local x as a share of the way from the start line to the end line
    PlaceSnap snap;
  } rows[] = {
      {"at the centre", 0.5, PlaceSnap::Centre},
      {"a little towards the start", 0.4, PlaceSnap::Centre},
      {"a little towards the end", 0.6, PlaceSnap::Centre},
      {"near the start", 0.2, PlaceSnap::StartOutside},
      {"near the end", 0.8, PlaceSnap::EndOutside},
      {"outside the start", -0.3, PlaceSnap::StartOutside},
  };
  for (const Dim& d : kDims) {
    Model m;
    Build(m, d);
    const DimGeometry& g = m.g;
    const double xs = g.P1.x, xe = g.R2.x;
    const double radius = 0.8 * std::fabs(xe - xs);
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(d.name) + ": " + r.what);
      const Pt wanted = Rotate({xs + r.at * (xe - xs), 5}, g.P1, g.Theta);
      EXPECT_EQ(PlaceText(g, wanted, radius, true).Snap, r.snap);
    }
  }
}

TEST(DragPlacement, LineSnapsBackToTheHostsPoint) {
  const struct {
    const char* what;
    double across;  // local y from the host's point 3, in snap radii
    double along;   // local x, in snap radii (no effect on the snap)
    bool snapping;
    bool back;
  } rows[] = {
      {"on it", 0, 0, true, true},
      {"within reach across, far along", 0.99, 40, true, true},
      {"within reach on the other side", -0.99, 0, true, true},
      {"beyond the reach", 1.01, 0, true, false},
      {"within reach with Shift", 0.5, 0, false, false},
  };
  for (const Dim& d : kDims) {
    Model m;
    Build(m, d);
    const DimGeometry& g = m.g;
    const double radius = 4;
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(d.name) + ": " + r.what);
      const Pt local = Rotate(d.p3, g.P1, -g.Theta);
      const Pt wanted = Rotate({local.x + r.along * radius, local.y + r.across * radius}, g.P1, g.Theta);
      const Placed p = PlaceLine(g, d.p3, wanted, radius, r.snapping);
      EXPECT_EQ(p.Snap, r.back ? PlaceSnap::HostLine : PlaceSnap::None);
      const Pt expected = r.back ? d.p3 : wanted;
      EXPECT_EQ(p.At.x, expected.x);
      EXPECT_EQ(p.At.y, expected.y);
    }
  }
}

// The pointer takes hold of the text's box, then of the dimension line; the
// text wins where both are in reach.
TEST(DragPlacement, PartUnderThePointer) {
  for (const Dim& d : kDims) {
    SCOPED_TRACE(d.name);
    Model m;
    Build(m, d);
    const DimPlan plan = CentredPlan(m.g, 0.2, 0.05);
    const double w = 0.2 * m.g.S, h = 0.05 * m.g.S;  // 20 by 5 units
    const Pt t = plan.Placement.T;
    const Pt u = {plan.Placement.V.x / 10, plan.Placement.V.y / 10};
    const Pt n = {-u.y, u.x};
    auto at = [&](double a, double b) { return Pt{t.x + a * u.x + b * n.x, t.y + a * u.y + b * n.y}; };
    const double r = 1;
    EXPECT_EQ(PartAt(plan, at(w / 2, h / 2), r), DragPart::Text);
    EXPECT_EQ(PartAt(plan, at(w + 0.9, h), r), DragPart::Text);
    EXPECT_EQ(PartAt(plan, at(w / 2, -0.9), r), DragPart::Text);  // over the line too
    EXPECT_EQ(PartAt(plan, at(w / 2, h + 1.1), r), DragPart::None);
    // On the dimension line, away from the text.
    const Pt nearD1 = {m.g.D1.x * 0.9 + m.g.D2.x * 0.1, m.g.D1.y * 0.9 + m.g.D2.y * 0.1};
    EXPECT_EQ(PartAt(plan, nearD1, r), DragPart::Line);
    EXPECT_EQ(PartAt(plan, {nearD1.x + 3 * n.x, nearD1.y + 3 * n.y}, r), DragPart::None);
  }
}

TEST(DragPlacement, SnapRadiusGrowsWithTheDpi) {
  EXPECT_EQ(SnapRadius(96, 1), kSnapPixels);
  EXPECT_EQ(SnapRadius(144, 1), kSnapPixels * 1.5);
  EXPECT_EQ(SnapRadius(96, 4), kSnapPixels / 4);
  EXPECT_EQ(SnapRadius(96, 0), 0.0);
}

// The first view frames the dimension with the value text 12 pixels high
// when the window has room, and the whole dimension when it has not.
TEST(DragPlacement, FirstViewFramesTheDimension) {
  for (const Dim& d : kDims) {
    SCOPED_TRACE(d.name);
    Model m;
    Build(m, d);
    const DimPlan plan = CentredPlan(m.g, 0.02, 0.005);  // 2 units wide, 0.5 high
    // A wide window: the text 12 pixels high.
    const preview::View big = FrameDimension(plan, 100000, 100000, 16, 12);
    EXPECT_DOUBLE_EQ(big.scale * 0.5, 12.0);
    // A small one: the dimension line's ends stay inside it.
    const preview::View small = FrameDimension(plan, 400, 300, 16, 12);
    EXPECT_LT(small.scale * 0.5, 12.0);
    for (const Pt e : {m.g.D1, m.g.D2}) {
      const preview::P px = small.ToPixel({e.x, e.y});
      EXPECT_GE(px.x, 16 - 1e-9);
      EXPECT_LE(px.x, 400 - 16 + 1e-9);
      EXPECT_GE(px.y, 16 - 1e-9);
      EXPECT_LE(px.y, 300 - 16 + 1e-9);
    }
  }
}

// On a page of any shape the framing holds each extension line a tenth of
// the dimension's length beyond the dimension line on both sides.
TEST(DragPlacement, FrameHoldsATenthOfTheLengthOfEachExtensionLine) {
  const struct {
    double width, height;
  } pages[] = {{4000, 200}, {200, 4000}, {640, 520}};
  for (const Dim& d : kDims) {
    Model m;
    Build(m, d);
    const DimGeometry& g = m.g;
    const DimPlan plan = CentredPlan(g, 0.002, 0.001);  // three text heights are less than a tenth
    const Pt along = Rotate({0, 1}, {0, 0}, g.Theta);
    const double reach = g.Length / 10;
    for (const auto& page : pages) {
      SCOPED_TRACE(std::string(d.name) + " on " + std::to_string(page.width) + "x" + std::to_string(page.height));
      const preview::View v = FrameDimension(plan, page.width, page.height, 16, INFINITY);
      for (const Pt e : {g.D1, g.D2}) {
        for (const double side : {-1.0, 1.0}) {
          const preview::P px = v.ToPixel({e.x + side * reach * along.x, e.y + side * reach * along.y});
          EXPECT_GE(px.x, 16 - 1e-6);
          EXPECT_LE(px.x, page.width - 16 + 1e-6);
          EXPECT_GE(px.y, 16 - 1e-6);
          EXPECT_LE(px.y, page.height - 16 + 1e-6);
        }
      }
    }
  }
}

namespace {

// A random dimension: an extension line of any direction anywhere in a
// drawing of scale 1 to 1000, measured from 0.01 mm to 1 m of paper, the
// dimension line anywhere along it.
bool RandomDimension(std::mt19937_64& rng, DimGeometry& g) {
  std::uniform_real_distribution<double> u(0, 1);
  const double scales[] = {1, 2, 5, 10, 20, 30, 50, 100, 200, 500, 1000};
  const double s = scales[rng() % std::size(scales)];
  const double turn = u(rng) * 2 * std::numbers::pi;
  const double reach = std::pow(10, u(rng) * 5);
  const Pt a = {(u(rng) * 2 - 1) * reach, (u(rng) * 2 - 1) * reach};
  const double extension = std::pow(10, u(rng) * 3 - 1) * s / 10;
  const double length = std::pow(10, u(rng) * 4 - 1) * s / 10 * (rng() % 2 ? 1 : -1);
  const Pt along = {std::cos(turn), std::sin(turn)};
  const Pt across = {along.y, -along.x};
  const double at2 = extension * u(rng);
  const double at3 = (u(rng) * 2 - 1) * extension * 2;
  TJGdata jg;
  jg.LGrpScale[0] = s;
  jg.CurLGrp = 0;
  TJwwEntLine line;
  line.x1 = a.x, line.y1 = a.y;
  line.x2 = a.x + extension * along.x, line.y2 = a.y + extension * along.y;
  line.att.Attr = kDimensionAttr;
  jg.EntLine.assign(1, line);
  jg.EntLineN = 1;
  jg.IPoints[kMeasuredPoint] = {true, a.x + length * across.x + at2 * along.x,
                                a.y + length * across.y + at2 * along.y, 0};
  jg.IPoints[kLinePoint] = {true, a.x + length / 2 * across.x + at3 * along.x,
                            a.y + length / 2 * across.y + at3 * along.y, 0};
  return PlanGeometry(jg, DimSettings{}, g) == Refusal::None;
}

// The local x of `q` in the construction's arithmetic (RotatePoint's, with
// its cosine and sine taken once), for a search wider than the drag's.
double FastLocalX(const DimGeometry& g, Pt cs, Pt q) {
  return g.P1.x + cs.x * (q.x - g.P1.x) - cs.y * (q.y - g.P1.y);
}

}  // namespace

// Over random dimensions each snap gives the construction exactly its target
// wherever a point near the dropped one has it; where none does, the point is
// the nearest there is near it, never past the extension line snapped to,
// and the placement mode is the snap's.
TEST(DragPlacement, SnapsAreExactWhereverAPointHasTheTarget) {
  std::mt19937_64 rng(26);
  std::uniform_real_distribution<double> u(0, 1);
  int dims = 0, exact = 0, snaps = 0;
  for (int i = 0; i < 20000; ++i) {
    DimGeometry g;
    if (!RandomDimension(rng, g)) continue;
    ++dims;
    const double xs = g.P1.x, xe = g.R2.x;
    const double radius = std::fabs(xe - xs) / 5;
    const int out = xs < xe ? -1 : 1;
    const struct {
      double x;
      PlaceSnap snap;
      int mode;
      int outward;  // the side an inexact point must keep to: sign of x' - x
    } targets[] = {{(xs + xe) / 2, PlaceSnap::Centre, 0, 0},
                   {xs, PlaceSnap::StartOutside, 1, out},
                   {xe, PlaceSnap::EndOutside, 2, -out}};
    const Pt cs = Rotate({1, 0}, {0, 0}, -g.Theta);
    for (const auto& t : targets) {
      // Dropped anywhere near the dimension line.
      const double localY = g.R3.y + (u(rng) * 2 - 1) * (std::fabs(xe - xs) + 1);
      const Pt wanted = Rotate({t.x + (u(rng) * 2 - 1) * 0.9 * radius, localY}, g.P1, g.Theta);
      const Placed p = PlaceText(g, wanted, radius, true);
      ++snaps;
      ASSERT_EQ(p.Snap, t.snap) << i;
      ASSERT_EQ(ModeAt(g, p.At), t.mode) << i;
      const double x = LocalX(g, p.At);
      if (x == t.x) {
        ++exact;
        continue;
      }
      ASSERT_GE((x - t.x) * t.outward, 0) << i << ": past the extension line";
      // Around the point without the snap's search, no point has the
      // target, nor an x nearer to it on the allowed side.
      const Pt natural = Rotate({t.x, Rotate(wanted, g.P1, -g.Theta).y}, g.P1, g.Theta);
      for (int a = -8; a <= 8; ++a) {
        for (int b = -8; b <= 8; ++b) {
          Pt q = natural;
          for (int k = 0; k < std::abs(a); ++k) q.x = std::nextafter(q.x, a * INFINITY);
          for (int k = 0; k < std::abs(b); ++k) q.y = std::nextafter(q.y, b * INFINITY);
          const double off = FastLocalX(g, cs, q) - t.x;
          if (off * t.outward < 0) continue;
          ASSERT_GE(std::fabs(off), std::fabs(x - t.x)) << i << ": a nearer point at " << a << ", " << b;
        }
      }
    }
  }
  // The random dimensions are not mostly refused, and most snaps are exact.
  EXPECT_GT(dims, 19000);
  EXPECT_GT(exact, snaps * 8 / 10);
}

// The reach is inclusive: a drop exactly the snap radius away, as the drag
// measures it (across the line for point 3, along it for point 4), still snaps,
// and the next double beyond does not.
TEST(DragPlacement, ReachEndsExactlyAtTheRadius) {
  for (const Dim& d : kDims) {
    Model m;
    Build(m, d);
    const DimGeometry& g = m.g;
    const double xs = g.P1.x, xe = g.R2.x;
    const struct {
      const char* what;
      double target;
      double side;  // the side of the target the drop lies on, along local x
      PlaceSnap snap;
    } rows[] = {
        {"before the centre", (xs + xe) / 2, -1, PlaceSnap::Centre},
        {"after the centre", (xs + xe) / 2, 1, PlaceSnap::Centre},
        {"outside the start", xs, xs < xe ? -1.0 : 1.0, PlaceSnap::StartOutside},
        {"outside the end", xe, xs < xe ? 1.0 : -1.0, PlaceSnap::EndOutside},
    };
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(d.name) + ": " + r.what);
      const Pt wanted = Rotate({r.target + r.side * 3, 5}, g.P1, g.Theta);
      const double radius = std::fabs(LocalX(g, wanted) - r.target);
      EXPECT_EQ(PlaceText(g, wanted, radius, true).Snap, r.snap);
      EXPECT_EQ(PlaceText(g, wanted, std::nextafter(radius, 0.0), true).Snap, PlaceSnap::None);
    }
    SCOPED_TRACE(std::string(d.name) + ": the line");
    for (const double across : {-3.0, 3.0}) {
      const Pt host = Rotate(d.p3, g.P1, -g.Theta);
      const Pt wanted = Rotate({host.x + 7, host.y + across}, g.P1, g.Theta);
      const double radius = std::fabs(LocalY(g, wanted) - LocalY(g, d.p3));
      EXPECT_EQ(PlaceLine(g, d.p3, wanted, radius, true).Snap, PlaceSnap::HostLine);
      EXPECT_EQ(PlaceLine(g, d.p3, wanted, std::nextafter(radius, 0.0), true).Snap, PlaceSnap::None);
    }
  }
}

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
