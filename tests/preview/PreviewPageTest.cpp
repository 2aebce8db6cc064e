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
#include "PageCases.h"

using namespace kx52;

namespace {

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

// A detail shows the extension line on the text's side (the nearer one for
// a centred text) from the dimension line toward its point: its end on the
// dimension line in sight, and the line either reaching its point in sight
// or running on until the text and it no longer fit together.
TEST(PreviewPage, DetailShowsTheExtensionLineBesideTheTextTowardItsPoint) {
  for (const Row& r : kRows) {
    if (!r.detail) continue;
    SCOPED_TRACE(r.name);
    Built b;
    Build(b, r);
    const preview::PagePlan plan = LayOutPreview(b.p, RequestOf(r));
    ASSERT_TRUE(plan.overview.Shown());
    EXPECT_EQ(NearExtensionFault(b.p, plan), "");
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

// The legend's pens line names the marks the view shows and no others: the
// picked line when some of it is in sight, the crosses drawn, the markers of
// points out of sight.
TEST(PreviewPage, LegendNamesWhatTheViewShows) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    Built b;
    Build(b, r);
    const preview::PagePlan plan = LayOutPreview(b.p, RequestOf(r));
    ASSERT_GE(plan.legend.size(), 4u);
    std::u16string pens;
    for (const preview::LegendRun& run : plan.legend[3]) pens += run.Text;
    std::u16string crosses;
    for (const preview::PointMark& m : plan.points) {
      if (!m.cross) continue;
      crosses += (crosses.empty() ? u"× 指示点 " : u"・") + std::u16string(1, static_cast<char16_t>(u'0' + m.number));
    }
    EXPECT_EQ(crosses.empty(), pens.find(u"×") == std::u16string::npos);
    if (!crosses.empty()) {
      EXPECT_NE(pens.find(crosses), std::u16string::npos);
    }
    EXPECT_EQ(plan.offview.empty(), pens.find(u"画面外") == std::u16string::npos);
    const Pt d1 = b.p.plan.Geometry.D1;
    const preview::P foot = plan.view.ToPixel({0, 0}), end = plan.view.ToPixel({d1.x, d1.y});
    const preview::Rect area = plan.DrawingArea();
    const bool picked = area.Contains({foot.x, foot.y, foot.x, foot.y}) || area.Contains({end.x, end.y, end.x, end.y});
    if (picked) {
      EXPECT_NE(pens.find(u"指示線"), std::u16string::npos);
    }
  }
}

// "表示 N%" is the drawing against its paper size (one paper millimetre
// dpi / 25.4 pixels) and changes only with the zoom: not when the text goes
// outside and the drawing grows.
TEST(PreviewPage, ZoomIsAgainstThePaperSize) {
  EXPECT_EQ(ZoomPercent(96 / 25.4 / 100, 100, 96), 100);
  EXPECT_EQ(ZoomPercent(144 / 25.4 / 100, 100, 144), 100);
  EXPECT_EQ(ZoomPercent(2 * 96 / 25.4, 1, 96), 200);
  Built b;
  Build(b, kRows[0]);
  PageRequest req;
  req.rule = ViewRule::Free;
  req.view = LayOutPreview(b.p, PageRequest{}).view;
  const std::u16string before = LayOutPreview(b.p, req).legend[1][0].Text;
  Row outside = kRows[0];
  outside.where = Where::At;
  outside.at = 40;
  Built far;
  Build(far, outside);
  far.p.list.segments.push_back({{0, 0}, {outside.length * 40, 0}});  // the drawing grows with it
  EXPECT_EQ(LayOutPreview(far.p, req).legend[1][0].Text, before);
}

}  // namespace
