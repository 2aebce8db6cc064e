// The preview's page (preview/PreviewPage.h, preview/PreviewFrame.h): the first view
// shows the value text at least 14 pixels high (scaled with the DPI) and
// whole inside the drawing area, the whole dimension when it fits at that
// size and else a detail with the overview; no cross, label or overview
// lies on the text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dimension/Construction.h"
#include "dimension/IndicatedPoints.h"
#include "preview/PreviewFrame.h"
#include "preview/PreviewPage.h"
#include "exchange/JwwGaibu.h"

using namespace kx52;

namespace {

// A dimension of `length` drawing units (the current group at 1:100, so a
// 2.5 mm text is 250 units high) in direction `angle`, `mirrored` to the
// other side of the picked line.
enum class Where { Centred, BeforeStart, AfterEnd };

struct Row {
  const char* name;
  double length;
  double angle;    // degrees
  bool mirrored;
  Where where;
  double paperWidth, paperHeight;  // the text, paper mm
  int width, height, dpi;          // the page
  bool detail;                     // the overview is shown
};

const Row kRows[] = {
    {"short horizontal", 1000, 0, false, Where::Centred, 5, 2.5, 640, 520, 96, false},
    {"short vertical", 1000, 90, false, Where::Centred, 5, 2.5, 640, 520, 96, false},
    {"short 135 degrees", 1000, 135, false, Where::Centred, 5, 2.5, 640, 520, 96, false},
    {"short mirrored", 1000, 0, true, Where::Centred, 5, 2.5, 640, 520, 96, false},
    {"short, text before the start", 1000, 0, false, Where::BeforeStart, 5, 2.5, 640, 520, 96, false},
    {"short, text after the end", 1000, 0, false, Where::AfterEnd, 5, 2.5, 640, 520, 96, false},
    {"long horizontal", 30000, 0, false, Where::Centred, 5, 2.5, 640, 520, 96, true},
    {"long vertical", 30000, 90, false, Where::Centred, 5, 2.5, 640, 520, 96, true},
    {"long 135 degrees", 30000, 135, false, Where::Centred, 5, 2.5, 640, 520, 96, true},
    {"long mirrored", 30000, 0, true, Where::Centred, 5, 2.5, 640, 520, 96, true},
    {"long, text before the start", 30000, 0, false, Where::BeforeStart, 5, 2.5, 640, 520, 96, true},
    {"long, text after the end", 30000, 0, false, Where::AfterEnd, 5, 2.5, 640, 520, 96, true},
    {"long 135 degrees, text after the end", 30000, 135, true, Where::AfterEnd, 5, 2.5, 640, 520, 96, true},
    {"short at 144 DPI", 1000, 0, false, Where::Centred, 5, 2.5, 960, 780, 144, false},
    {"short at 192 DPI", 1000, 90, false, Where::Centred, 5, 2.5, 1280, 1040, 192, false},
    {"long at 144 DPI", 30000, 0, false, Where::AfterEnd, 5, 2.5, 960, 780, 144, true},
    {"long at 192 DPI", 30000, 135, false, Where::Centred, 5, 2.5, 1280, 1040, 192, true},
    {"long in the 96-DPI window at 144 DPI", 30000, 0, false, Where::Centred, 5, 2.5, 640, 520, 144, true},
    {"text too wide for the window", 30000, 0, false, Where::Centred, 80, 2.5, 320, 300, 96, true},
    // The text fills the window; the whole dimension fits at that scale: all of it.
    {"text too wide for the window, short dimension", 1000, 0, false, Where::Centred, 80, 2.5, 320, 300, 96, false},
};

struct Built {
  TJGdata jg;
  Preview p;
};

// The preview of one row: its plan, points 2, 3 and 4 (point 4 in the
// middle of the text, where a drag leaves it), and the lines it draws.
void Build(Built& b, const Row& r) {
  const double a = r.angle * std::acos(-1.0) / 180;
  const Pt u = {std::cos(a), std::sin(a)}, n = {-u.y, u.x};
  const double side = r.mirrored ? -1 : 1;
  TJGdata& jg = b.jg;
  jg.LGrpScale[0] = 100;
  jg.CurLGrp = 0;
  TJwwEntLine line;
  line.x2 = 1000 * n.x * side;
  line.y2 = 1000 * n.y * side;
  line.att.Attr = kDimensionAttr;
  jg.EntLine.assign(1, line);
  jg.EntLineN = 1;
  const Pt p2 = {r.length * u.x + 500 * n.x * side, r.length * u.y + 500 * n.y * side};
  const Pt p3 = {r.length / 2 * u.x + 1500 * n.x * side, r.length / 2 * u.y + 1500 * n.y * side};
  jg.IPoints[2] = {true, p2.x, p2.y, 0};
  jg.IPoints[3] = {true, p3.x, p3.y, 0};
  DimSettings ds;
  ds.TextGap = 1;
  DimPlan& plan = b.p.plan;
  ASSERT_EQ(PlanGeometry(jg, ds, plan.Geometry), Refusal::None) << r.name;
  const DimGeometry& g = plan.Geometry;
  plan.Value.PaperWidth = r.paperWidth;
  plan.Value.H = r.paperHeight;
  plan.Value.Text = u"30,000";
  const double w = r.paperWidth * g.S;
  const double x = r.where == Where::Centred ? (g.P1.x + g.R2.x) / 2
                   : r.where == Where::BeforeStart ? std::min(g.P1.x, g.R2.x) - w
                                                   : std::max(g.P1.x, g.R2.x) + w;
  plan.Placement = PlanPlacement(g, plan.Value, Rotate({x, g.R3.y}, g.P1, g.Theta));
  const preview::Quad text = ValueTextCorners(b.p);
  const Pt mid = {(text[0].x + text[2].x) / 2, (text[0].y + text[2].y) / 2};
  b.p.outcome = PreviewOutcome::Drawn;
  b.p.points[kx52::kMeasuredPoint] = p2;
  b.p.points[kx52::kLinePoint] = g.D1.x == p3.x && g.D1.y == p3.y ? g.D2 : p3;
  b.p.points[kx52::kTextPoint] = mid;
  b.p.list.legend = u"寸法値 30,000";
  for (const auto& [s, e] : {std::pair{g.D1, g.D2}, std::pair{Pt{0, 0}, g.D1}, std::pair{p2, g.D2}}) {
    b.p.list.segments.push_back({{s.x, s.y}, {e.x, e.y}});
  }
}

// The page of the row's window size and DPI.
PageRequest RequestOf(const Row& r) {
  PageRequest req;
  req.width = r.width;
  req.height = r.height;
  req.dpi = r.dpi;
  return req;
}

preview::P Middle(const preview::Rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }
double Distance(preview::P a, preview::P b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(PreviewPage, FirstViewShowsTheTextReadableAndFree) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    Built b;
    Build(b, r);
    const preview::PagePlan plan = LayOutPreview(b.p, RequestOf(r));
    ASSERT_TRUE(plan.hasText);
    const preview::Rect area = plan.DrawingArea();
    const preview::Rect text = preview::Bounds(plan.text);
    const double height = r.paperHeight * b.p.plan.Geometry.S * plan.view.scale;
    const double room = area.Width() - 2 * plan.page.margin;
    const double readable = preview::ScalePixels(kFirstViewTextPixels, r.dpi);
    if (r.paperWidth * plan.view.scale * b.p.plan.Geometry.S < room - 1e-6) {
      EXPECT_NEAR(height, readable, 1e-6);
    } else {
      EXPECT_LT(height, readable) << "a text wider than the window fills it";
      EXPECT_NEAR(text.Width(), room, 1e-6);
    }
    EXPECT_TRUE(area.Grown(-plan.page.margin + 1e-6).Contains(text))
        << text.x1 << "," << text.y1 << " " << text.x2 << "," << text.y2;
    ASSERT_EQ(plan.points.size(), 3u);
    const preview::P centre = Middle(text);
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
      const preview::PointMark& m = plan.points[i];
      SCOPED_TRACE("point " + std::to_string(i + 2));
      if (m.cross) {
        EXPECT_FALSE(preview::Overlaps(plan.text, m.Cross(plan.crossHalf))) << "cross on the text";
      }
      if (m.label.empty()) continue;
      EXPECT_FALSE(preview::Overlaps(plan.text, m.labelBox)) << "label on the text";
      EXPECT_GE(Distance(Middle(m.labelBox), centre), Distance(m.at, centre)) << "label towards the text";
    }
    EXPECT_FALSE(plan.points[2].cross) << "point 4 lies in the text";
    EXPECT_EQ(plan.overview.Shown(), r.detail);
    if (plan.overview.Shown()) {
      EXPECT_FALSE(preview::Overlaps(plan.text, plan.overview.frame)) << "overview on the text";
      EXPECT_TRUE(area.Contains(plan.overview.frame));
      EXPECT_TRUE(plan.overview.frame.Contains(plan.overview.detail));
    }
    EXPECT_EQ(plan.legend.size(), static_cast<std::size_t>(plan.page.legendLines));
  }
}

// A second F7 shows the whole drawing, the text as small as it comes, and
// says so; a hidden overview stays hidden.
TEST(PreviewPage, WholeViewAndHiddenOverview) {
  Built b;
  Build(b, kRows[6]);
  PageRequest req;
  req.rule = ViewRule::Whole;
  const preview::PagePlan whole = LayOutPreview(b.p, req);
  EXPECT_LT(250 * whole.view.scale, kFirstViewTextPixels);
  EXPECT_FALSE(whole.overview.Shown());
  EXPECT_NE(whole.legend[1][0].Text.find(u"（全体）"), std::u16string::npos);
  req.rule = ViewRule::First;
  req.overview = false;
  const preview::PagePlan first = LayOutPreview(b.p, req);
  EXPECT_FALSE(first.overview.Shown());
  EXPECT_NE(first.legend[1][0].Text.find(u"（標準）"), std::u16string::npos);
}

// A view panned away from the text comes back just far enough to hold it
// with a margin, at the same scale; a click in the overview centres the
// detail on the point clicked.
TEST(PreviewPage, TextKeptInSightAndOverviewMovesTheDetail) {
  Built b;
  Build(b, kRows[6]);
  const PageRequest req;
  const preview::PagePlan plan = LayOutPreview(b.p, req);
  for (const preview::P away : {preview::P{20000, 0}, preview::P{-20000, 0}, preview::P{0, 10000}, preview::P{0, -10000}}) {
    preview::View v = plan.view;
    v.centre = {v.centre.x + away.x, v.centre.y + away.y};
    const preview::View back = KeepTextInSight(b.p, plan.page, v, 96);
    EXPECT_EQ(back.scale, v.scale);
    const preview::Rect text = preview::Bounds(ValueTextPixels(b.p, back));
    EXPECT_TRUE(plan.DrawingArea().Grown(-kTextInSightMargin + 1e-6).Contains(text));
    const preview::Rect edge = plan.DrawingArea().Grown(-kTextInSightMargin - 1e-6);
    EXPECT_FALSE(edge.Contains(text)) << "moved no further than needed";
    // The window's page asks the same of its layout.
    PageRequest free;
    free.rule = ViewRule::Free;
    free.view = v;
    free.keepTextInSight = true;
    const preview::PagePlan kept = LayOutPreview(b.p, free);
    EXPECT_EQ(kept.view.centre.x, back.centre.x);
    EXPECT_EQ(kept.view.centre.y, back.centre.y);
    EXPECT_TRUE(plan.DrawingArea().Contains(preview::Bounds(kept.text)));
  }
  ASSERT_TRUE(plan.overview.Shown());
  const preview::Rect& f = plan.overview.frame;
  const preview::P click = {f.x1 + f.Width() / 4, f.y1 + f.Height() / 2};
  const preview::View moved = ViewFromOverview(plan, click);
  const preview::P c = plan.overview.view.ToPixel(moved.centre);
  EXPECT_NEAR(c.x, click.x, 1e-6);
  EXPECT_NEAR(c.y, click.y, 1e-6);
  EXPECT_EQ(moved.scale, plan.view.scale);
}

// The guide of a snap never crosses the text.
TEST(PreviewPage, SnapGuideBesideTheText) {
  Built b;
  Build(b, kRows[0]);
  for (const PlaceSnap snap : {PlaceSnap::Centre, PlaceSnap::StartOutside, PlaceSnap::EndOutside}) {
    PageRequest req;
    req.snap = snap;
    const preview::PagePlan plan = LayOutPreview(b.p, req);
    ASSERT_FALSE(plan.guides.empty());
    for (const preview::Guide& g : plan.guides) {
      const preview::Quad line = {g.a, g.b, g.b, g.a};
      EXPECT_FALSE(preview::Overlaps(line, preview::Bounds(plan.text).Grown(-0.5)));
    }
  }
  PageRequest none;
  EXPECT_TRUE(LayOutPreview(b.p, none).guides.empty());
}

// A detail of a text outside the extension lines centres, across the
// dimension line, on that line where it meets the extension line beside the
// text: the text above it, the extension line's stretch above and below.
TEST(PreviewPage, DetailCentresOnTheExtensionLineBesideTheText) {
  for (const Row& r : kRows) {
    if (!r.detail || r.angle != 0 || r.where == Where::Centred) continue;
    SCOPED_TRACE(r.name);
    Built b;
    Build(b, r);
    const preview::PagePlan plan = LayOutPreview(b.p, RequestOf(r));
    ASSERT_TRUE(plan.overview.Shown());
    const DimGeometry& g = b.p.plan.Geometry;
    const Pt end = r.where == Where::BeforeStart ? g.D1 : g.D2;
    const preview::P at = plan.view.ToPixel({end.x, end.y});
    EXPECT_NEAR(at.y, plan.DrawingArea().Height() / 2, 1e-6);
    EXPECT_TRUE(plan.DrawingArea().Contains(preview::Rect{at.x, at.y, at.x, at.y}));
  }
}

// A view panned so that the text lies where the overview would stand puts
// the overview in another corner, never on the text.
TEST(PreviewPage, OverviewMakesWayForTheText) {
  Built b;
  Build(b, kRows[6]);
  const preview::PagePlan first = LayOutPreview(b.p, PageRequest{});
  ASSERT_TRUE(first.overview.Shown());
  const preview::Rect f = first.overview.frame;
  const preview::P text = Middle(preview::Bounds(first.text));
  const preview::P to = Middle(f);
  PageRequest req;
  req.rule = ViewRule::Free;
  req.view = first.view;
  req.view.centre = {req.view.centre.x - (to.x - text.x) / req.view.scale,
                     req.view.centre.y + (to.y - text.y) / req.view.scale};
  const preview::PagePlan moved = LayOutPreview(b.p, req);
  ASSERT_TRUE(preview::Overlaps(moved.text, f)) << "the text stands where the overview stood";
  ASSERT_TRUE(moved.overview.Shown());
  EXPECT_FALSE(preview::Overlaps(moved.text, moved.overview.frame));
  EXPECT_TRUE(moved.DrawingArea().Contains(moved.overview.frame));
}

}  // namespace
