// The preview page's rules over generated dimensions (direction, lengths,
// scale, text size, where the text stands, page sizes down to a small
// --size, DPIs): what the first view, the whole view, the overview, the
// markers of points out of sight and the legend promise. rapidcheck shrinks
// a case that breaks a rule to the smallest one it can find.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "PageCases.h"
#include "preview/PreviewFrame.h"
#include "preview/PreviewPage.h"

namespace kx52 {

// How rapidcheck prints where a generated text stands.
inline void showValue(Where w, std::ostream& os) {
  const char* names[] = {"Centred", "BeforeStart", "AfterEnd", "At"};
  os << names[static_cast<int>(w)];
}

namespace {

using preview::P;
using preview::Rect;

// A number from `lo` to `hi` spread over its decades, shrinking toward `lo`.
double Spread(double lo, double hi) {
  const int step = *rc::gen::inRange(0, 1001);
  return lo * std::pow(hi / lo, step / 1000.0);
}

// `longer`: dimensions long against their text, which mostly need a detail.
Row AnyRow(bool longer = false) {
  Row r{"generated", 0, 0, false, Where::At, 0, 0, 640, 520, 96, false};
  r.length = longer ? Spread(1e4, 1e6) : Spread(1, 1e6);
  r.angle = *rc::gen::inRange(0, 3600) / 10.0;
  r.mirrored = *rc::gen::arbitrary<bool>();
  r.where = *rc::gen::element(Where::Centred, Where::BeforeStart, Where::AfterEnd, Where::At);
  r.at = *rc::gen::inRange(-300, 1301) / 1000.0;
  r.paperWidth = Spread(1, 150);
  r.paperHeight = Spread(1, 10);
  r.scale = *rc::gen::element(1.0, 20.0, 100.0, 500.0);
  r.pickedLength = Spread(1, 1e5);
  r.p2Offset = Spread(1, 1e5) * (*rc::gen::arbitrary<bool>() ? 1 : -1);
  r.p3Offset = Spread(1, 1e5);
  r.dpi = *rc::gen::element(96, 120, 144, 192);
  r.width = *rc::gen::inRange(100, 1601);
  r.height = *rc::gen::inRange(100, 1201);
  return r;
}

Rect Around(P p) { return {p.x, p.y, p.x, p.y}; }
P Middle(const Rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

// The page of a generated row, its preview built as the construction plans it.
struct Case {
  Row row;
  Built built;
  preview::PagePlan plan;
};

void Make(Case& c, ViewRule rule = ViewRule::First, bool longer = false) {
  c.row = AnyRow(longer);
  RC_PRE(TryBuild(c.built, c.row));  // a row the construction refuses is no case
  PageRequest req = RequestOf(c.row);
  req.rule = rule;
  c.plan = LayOutPreview(c.built.p, req);
}

// The first view: the text readable (or filling the room when even it is too
// wide) and inside the area by the page's margin; the whole context when it
// fits at that scale; a marker at the edge for each of points 2 and 3 out of
// sight; nothing on the text.
RC_GTEST_PROP(PreviewPageRules, FirstViewShowsTheTextAndWhereTheDimensionAttaches, ()) {
  Case c;
  Make(c);
  const preview::PagePlan& plan = c.plan;
  RC_ASSERT(plan.hasText);
  const Rect area = plan.DrawingArea();
  const Rect text = preview::Bounds(plan.text);
  const double slack = 1e-6 * (1 + area.Width() + area.Height());
  RC_ASSERT(area.Grown(-plan.page.margin + slack).Contains(text));
  const double height = c.row.paperHeight * c.built.p.plan.Geometry.S * plan.view.scale;
  const double readable = preview::ScalePixels(kFirstViewTextPixels, c.row.dpi);
  const bool filled = text.Width() >= area.Width() - 2 * plan.page.margin - slack ||
                      text.Height() >= area.Height() - 2 * plan.page.margin - slack;
  RC_ASSERT(filled || std::fabs(height - readable) <= 1e-6 * readable);

  // The context at that scale.
  const preview::Box context = DimensionContext(c.built.p);
  const P a = plan.view.ToPixel({context.x1, context.y1}), b = plan.view.ToPixel({context.x2, context.y2});
  const Rect seen = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  const Rect room = area.Grown(-plan.page.margin);
  const bool whole = seen.Width() <= room.Width() - slack && seen.Height() <= room.Height() - slack;
  if (whole) {
    RC_ASSERT(room.Grown(slack).Contains(seen));
    RC_ASSERT(!plan.overview.Shown());
  }

  // Every point: its cross in sight, on the text (left out), or a marker
  // (on a page with room for one beside the text).
  const bool roomy = area.Width() >= preview::ScalePixels(240, c.row.dpi) &&
                     area.Height() >= preview::ScalePixels(160, c.row.dpi);
  for (const preview::PointMark& m : plan.points) {
    const bool inSight = area.Contains(Around(m.at));
    if (m.cross) {
      RC_ASSERT(inSight);
      RC_ASSERT(!preview::Overlaps(plan.text, m.Cross(plan.crossHalf)));
      if (!m.label.empty()) RC_ASSERT(!preview::Overlaps(plan.text, m.labelBox));
    }
    if (inSight || m.number == kTextPoint || !roomy) continue;
    int markers = 0;
    for (const preview::OffviewMark& o : plan.offview) markers += o.number == m.number;
    RC_ASSERT(markers == 1);
  }
  for (const preview::OffviewMark& o : plan.offview) {
    RC_ASSERT(area.Grown(slack).Contains(o.Box()));
    RC_ASSERT(!preview::Overlaps(plan.text, o.Box()));
    // It points at its point: the arrow's tip lies on the way from the area's middle.
    const Pt& q = c.built.p.points[static_cast<std::size_t>(o.number)];
    const P at = plan.view.ToPixel({q.x, q.y}), mid = Middle(area), tip = o.arrow[0];
    const double cross = (tip.x - mid.x) * (at.y - mid.y) - (tip.y - mid.y) * (at.x - mid.x);
    const double along = (tip.x - mid.x) * (at.x - mid.x) + (tip.y - mid.y) * (at.y - mid.y);
    RC_ASSERT(along > 0);
    RC_ASSERT(std::fabs(cross) <= std::hypot(at.x - mid.x, at.y - mid.y) * (area.Width() + area.Height()));
  }
  if (!whole) RC_ASSERT(NearExtensionFault(c.built.p, plan) == std::string());
}

// The overview stands inside the drawing area and off the value text; it
// shows the part the view shows where the view is, never smaller than a few
// pixels, inside its frame.
RC_GTEST_PROP(PreviewPageRules, OverviewShowsWhereTheDetailIs, ()) {
  Case c;
  Make(c, ViewRule::First, true);
  const preview::PagePlan& plan = c.plan;
  RC_PRE(plan.overview.Shown());
  const preview::Overview& o = plan.overview;
  const Rect area = plan.DrawingArea();
  RC_ASSERT(area.Contains(o.frame));
  RC_ASSERT(!preview::Overlaps(plan.text, o.frame));
  RC_ASSERT(o.frame.Contains(o.detail));
  const double least = preview::ScalePixels(4, c.row.dpi);
  RC_ASSERT(o.detail.Width() >= least - 1e-9);
  RC_ASSERT(o.detail.Height() >= least - 1e-9);
  // The view's middle, where the overview shows it.
  const P centre = o.view.ToPixel(plan.view.ToDrawing(Middle(area)));
  if (o.frame.Contains(Around(centre))) RC_ASSERT(o.detail.Grown(1e-6).Contains(Around(centre)));
  // The whole context in the frame.
  const preview::Box context = DimensionContext(c.built.p);
  for (const P corner : {P{context.x1, context.y1}, P{context.x2, context.y2}}) {
    RC_ASSERT(o.frame.Grown(1e-6).Contains(Around(o.view.ToPixel(corner))));
  }
  for (const preview::PointMark& m : o.points) RC_ASSERT(o.frame.Grown(1).Contains(Around(m.at)));
}

// The whole view (F7 twice) holds the context with a margin wider than the
// edge band and the snap radius together, where the page has the room.
RC_GTEST_PROP(PreviewPageRules, WholeViewLeavesRoomForADropBesideTheLines, ()) {
  Case c;
  Make(c, ViewRule::Whole);
  const preview::PagePlan& plan = c.plan;
  const double margin = preview::ScalePixels(kViewMarginPixels, c.row.dpi);
  const Rect area = plan.DrawingArea();
  RC_PRE(area.Width() > 4 * margin && area.Height() > 4 * margin);
  const preview::Box context = DimensionContext(c.built.p);
  const double band = preview::ScalePixels(kEdgeBandPixels, c.row.dpi);
  const double snap = kSnapPixels * c.row.dpi / 96.0;
  RC_ASSERT(margin > band + snap);
  for (const P corner : {P{context.x1, context.y1}, P{context.x2, context.y2}}) {
    RC_ASSERT(area.Grown(-margin + 1e-6 * (1 + area.Width())).Contains(Around(plan.view.ToPixel(corner))));
  }
  RC_ASSERT(!plan.overview.Shown());
}

// The legend keeps the drawing at least two thirds of the page, its first
// lines on a small page.
RC_GTEST_PROP(PreviewPageRules, LegendTakesAtMostAThird, ()) {
  Case c;
  Make(c, *rc::gen::element(ViewRule::First, ViewRule::Whole));
  const preview::PagePlan& plan = c.plan;
  RC_ASSERT(plan.page.band * 3 <= plan.page.height);
  RC_ASSERT(plan.legend.size() == static_cast<std::size_t>(plan.page.legendLines));
  RC_ASSERT(plan.page.legendLines <= PreviewLegendLines(c.built.p));
}

// A click on a marker brings its point into sight, at the same scale.
RC_GTEST_PROP(PreviewPageRules, MarkerBringsItsPointIntoSight, ()) {
  Case c;
  Make(c);
  RC_PRE(!c.plan.offview.empty());
  const preview::OffviewMark& m = c.plan.offview.front();
  const Pt& q = c.built.p.points[static_cast<std::size_t>(m.number)];
  const preview::View v = ViewShowing(c.plan.page, c.plan.view, q, c.row.dpi);
  RC_ASSERT(v.scale == c.plan.view.scale);
  const P at = v.ToPixel({q.x, q.y});
  RC_ASSERT(c.plan.DrawingArea().Grown(1e-6 * (1 + std::fabs(at.x) + std::fabs(at.y))).Contains(Around(at)));
}

}  // namespace
}  // namespace kx52
