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
#include "dimension/IndicatedPoints.h"
#include "preview/PreviewFrame.h"
#include "exchange/JwwGaibu.h"
#include "tests/preview/DragFixture.h"

using namespace kx52;
using namespace kx52::dragtest;

namespace {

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
  const double at2 = extension * u(rng);
  const double at3 = (u(rng) * 2 - 1) * extension * 2;
  TJGdata jg;
  PickedLineModel(jg, a, turn, extension, length, at2, at3, s);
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
