#include "preview/PreviewPage.h"

#include <algorithm>
#include <cmath>

#include "dimension/IndicatedPoints.h"
#include "preview/PreviewFrame.h"
#include "drawing/Style.h"

namespace kx52 {
namespace {

using preview::P;
using preview::Quad;
using preview::Rect;

bool Inside(const Rect& area, const preview::Box& box, const preview::View& v) {
  const P a = v.ToPixel({box.x1, box.y1}), b = v.ToPixel({box.x2, box.y2});
  return area.Contains({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
}

// The overview in the first corner of the drawing area (bottom right, bottom
// left, top right, top left) that leaves the value text free; none where no
// corner does or the area is too small for one.
preview::Overview PlaceOverview(const preview::PagePlan& plan, const preview::DisplayList& list, int dpi) {
  preview::Overview o;
  const Rect area = plan.DrawingArea();
  const double gap = preview::ScalePixels(preview::kOverviewGap, dpi);
  const double w = std::min<double>(preview::ScalePixels(preview::kOverviewWidth, dpi), area.Width() * 0.35);
  const double h = std::min<double>(preview::ScalePixels(preview::kOverviewHeight, dpi), area.Height() * 0.35);
  if (w < preview::ScalePixels(40, dpi) || h < preview::ScalePixels(30, dpi)) return o;
  const Rect corners[] = {
      {area.x2 - gap - w, area.y2 - gap - h, area.x2 - gap, area.y2 - gap},
      {area.x1 + gap, area.y2 - gap - h, area.x1 + gap + w, area.y2 - gap},
      {area.x2 - gap - w, area.y1 + gap, area.x2 - gap, area.y1 + gap + h},
      {area.x1 + gap, area.y1 + gap, area.x1 + gap + w, area.y1 + gap + h},
  };
  for (const Rect& frame : corners) {
    if (plan.hasText && preview::Overlaps(plan.text, frame.Grown(gap / 2))) continue;
    o.frame = frame;
    // A view whose centre pixel is the frame's centre: its pixels are the page's.
    const preview::View fitted = preview::Fit(list.Bounds(), w, h, preview::ScalePixels(4, dpi));
    o.view = fitted;
    o.view.width = frame.x1 + frame.x2;
    o.view.height = frame.y1 + frame.y2;
    const P a = o.view.ToPixel(plan.view.ToDrawing({area.x1, area.y1}));
    const P b = o.view.ToPixel(plan.view.ToDrawing({area.x2, area.y2}));
    o.detail = {std::max(frame.x1, std::min(a.x, b.x)), std::max(frame.y1, std::min(a.y, b.y)),
                std::min(frame.x2, std::max(a.x, b.x)), std::min(frame.y2, std::max(a.y, b.y))};
    if (o.detail.x2 < o.detail.x1) o.detail.x2 = o.detail.x1;
    if (o.detail.y2 < o.detail.y1) o.detail.y2 = o.detail.y1;
    return o;
  }
  return o;
}

// The crosses and labels of points 2, 3 and 4: a cross that would lie on the
// value text is left out (the text itself is what one drags), and each label
// goes to the side of its cross away from the text.
std::vector<preview::PointMark> PlacePoints(const preview::PagePlan& plan, const Preview& p) {
  std::vector<preview::PointMark> marks;
  const Rect tb = plan.hasText ? preview::Bounds(plan.text) : Rect{};
  const P tc = {(tb.x1 + tb.x2) / 2, (tb.y1 + tb.y2) / 2};
  const double half = plan.crossHalf, size = plan.labelSize, wide = std::ceil(size * 0.6);
  for (const int n : kDimensionPoints) {
    const Pt& point = p.points[static_cast<std::size_t>(n)];
    preview::PointMark m;
    m.at = plan.view.ToPixel({point.x, point.y});
    m.at = {std::round(m.at.x), std::round(m.at.y)};
    if (plan.hasText && preview::Overlaps(plan.text, m.Cross(plan.crossHalf).Grown(1))) {
      m.cross = false;
      marks.push_back(m);
      continue;
    }
    m.label = std::u16string(1, static_cast<char16_t>(u'0' + n));
    const Rect places[] = {
        {m.at.x + half + 1, m.at.y + 1, m.at.x + half + 1 + wide, m.at.y + 1 + size},
        {m.at.x + half + 1, m.at.y - 1 - size, m.at.x + half + 1 + wide, m.at.y - 1},
        {m.at.x - half - 1 - wide, m.at.y + 1, m.at.x - half - 1, m.at.y + 1 + size},
        {m.at.x - half - 1 - wide, m.at.y - 1 - size, m.at.x - half - 1, m.at.y - 1},
    };
    double best = -1;
    for (const Rect& r : places) {
      if (plan.hasText && preview::Overlaps(plan.text, r.Grown(1))) continue;
      const double far = plan.hasText ? std::hypot((r.x1 + r.x2) / 2 - tc.x, (r.y1 + r.y2) / 2 - tc.y) : 0;
      if (far > best) best = far, m.labelBox = r;
    }
    if (best < 0) m.label.clear();
    marks.push_back(m);
  }
  return marks;
}

// The dashed guide of a text snapped to the centre or to an extension line:
// across the dimension line at that place, below and above the text, never on it.
std::vector<preview::Guide> PlaceGuides(const preview::PagePlan& plan, const Preview& p, PlaceSnap snap) {
  const DimGeometry& g = p.plan.Geometry;
  double t = 0;
  switch (snap) {
    case PlaceSnap::Centre: t = 0.5; break;
    case PlaceSnap::StartOutside: t = 0; break;
    case PlaceSnap::EndOutside: t = 1; break;
    default: return {};
  }
  const P base = plan.view.ToPixel({g.D1.x + (g.D2.x - g.D1.x) * t, g.D1.y + (g.D2.y - g.D1.y) * t});
  const Pt along = Rotate({0, 1}, {0, 0}, g.Theta);
  P n = {along.x, -along.y};  // pixels, y down
  // Towards the text.
  double lo = 1e300, hi = -1e300;
  for (const P& c : plan.text) {
    const double d = (c.x - base.x) * n.x + (c.y - base.y) * n.y;
    lo = std::min(lo, d), hi = std::max(hi, d);
  }
  if (hi + lo < 0) {
    n = {-n.x, -n.y};
    std::swap(lo, hi);
    lo = -lo, hi = -hi;
  }
  const double h = std::max(hi - lo, 4.0), gap = 2;
  auto at = [&](double d) { return P{base.x + n.x * d, base.y + n.y * d}; };
  std::vector<preview::Guide> guides;
  const double start = std::min(-h / 2, lo - h);
  if (lo - gap > start) guides.push_back({at(start), at(lo - gap)});
  guides.push_back({at(hi + gap), at(hi + h)});
  return guides;
}

}  // namespace

preview::PagePlan LayOutPreview(const Preview& p, const PageRequest& r) {
  preview::PagePlan plan;
  plan.page = preview::LayOutPage(r.width, r.height, PreviewLegendLines(p), r.dpi);
  plan.crossHalf = preview::ScalePixels(preview::kCrossHalf, r.dpi);
  plan.labelSize = preview::ScalePixels(preview::kPointLabelSize, r.dpi);
  if (!p.list.Drawing()) return plan;
  const preview::Page& page = plan.page;
  const bool drawn = p.outcome == PreviewOutcome::Drawn;
  bool detail = false;
  if (r.rule == ViewRule::First && drawn) {
    const FirstView first = FirstViewOf(p, page, r.dpi);
    plan.view = first.view;
    detail = first.detail;
  } else if (r.rule == ViewRule::Free) {
    plan.view = r.view;
  } else {
    plan.view = page.Fit(p.list.Bounds());
  }
  plan.view.width = page.width;
  plan.view.height = page.DrawingHeight();
  if (r.keepTextInSight && r.rule == ViewRule::Free && drawn) plan.view = KeepTextInSight(p, page, plan.view, r.dpi);
  if (drawn) {
    plan.hasText = true;
    plan.text = ValueTextPixels(p, plan.view);
    plan.points = PlacePoints(plan, p);
    plan.guides = PlaceGuides(plan, p, r.snap);
  }
  const bool wanted = r.rule == ViewRule::First ? detail
                      : r.rule == ViewRule::Free ? !Inside(plan.DrawingArea(), p.list.Bounds(), plan.view)
                                                 : false;
  if (r.overview && wanted) plan.overview = PlaceOverview(plan, p.list, r.dpi);
  const double whole = page.Fit(p.list.Bounds()).scale;
  const long percent = whole > 0 ? std::lround(plan.view.scale / whole * 100) : 100;
  plan.legend = PreviewLegend(p, r.snap, percent, r.rule);
  return plan;
}

preview::View ViewFromOverview(const preview::PagePlan& plan, preview::P at) {
  preview::View v = plan.view;
  const preview::Rect& f = plan.overview.frame;
  at = {std::clamp(at.x, f.x1, f.x2), std::clamp(at.y, f.y1, f.y2)};
  v.centre = plan.overview.view.ToDrawing(at);
  return v;
}

}  // namespace kx52
