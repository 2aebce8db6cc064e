#include "preview/PreviewPage.h"

#include <algorithm>
#include <cmath>

#include "dimension/IndicatedPoints.h"
#include "preview/PreviewFrame.h"
#include "drawing/Style.h"
#include "support/MyFunc.h"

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
// left, top right, top left) that leaves the value text and the markers of
// points out of sight free; none where no corner does or the area is too
// small for one. It shows the whole drawing with the context, each record in
// its pen, the crosses of points 2 and 3, the value text's box and the part
// the view shows, never smaller than a few pixels.
preview::Overview PlaceOverview(const preview::PagePlan& plan, const Preview& p, int dpi) {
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
  auto free = [&](const Rect& frame) {
    if (plan.hasText && preview::Overlaps(plan.text, frame.Grown(gap / 2))) return false;
    for (const preview::OffviewMark& m : plan.offview) {
      if (m.Box().Meets(frame.Grown(gap / 2))) return false;
    }
    return true;
  };
  preview::Box whole = p.list.Bounds();
  if (plan.hasText) {
    const preview::Box c = DimensionContext(p);
    whole.Add({c.x1, c.y1});
    whole.Add({c.x2, c.y2});
  }
  for (const Rect& frame : corners) {
    if (!free(frame)) continue;
    o.frame = frame;
    // A view whose centre pixel is the frame's centre: its pixels are the page's.
    const preview::View fitted = preview::Fit(whole, w, h, preview::ScalePixels(4, dpi));
    o.view = fitted;
    o.view.width = frame.x1 + frame.x2;
    o.view.height = frame.y1 + frame.y2;
    const P a = o.view.ToPixel(plan.view.ToDrawing({area.x1, area.y1}));
    const P b = o.view.ToPixel(plan.view.ToDrawing({area.x2, area.y2}));
    Rect d = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // Never smaller than a few pixels, about its own middle, inside the frame.
    const double least = preview::ScalePixels(4, dpi);
    const P mid = {std::clamp((d.x1 + d.x2) / 2, frame.x1, frame.x2), std::clamp((d.y1 + d.y2) / 2, frame.y1, frame.y2)};
    if (!(d.Width() >= least)) d.x1 = mid.x - least / 2, d.x2 = mid.x + least / 2;
    if (!(d.Height() >= least)) d.y1 = mid.y - least / 2, d.y2 = mid.y + least / 2;
    o.detail = {std::max(frame.x1, d.x1), std::max(frame.y1, d.y1), std::min(frame.x2, d.x2), std::min(frame.y2, d.y2)};
    if (o.detail.Width() < least) {
      o.detail.x1 = std::clamp(mid.x - least / 2, frame.x1, frame.x2 - least), o.detail.x2 = o.detail.x1 + least;
    }
    if (o.detail.Height() < least) {
      o.detail.y1 = std::clamp(mid.y - least / 2, frame.y1, frame.y2 - least), o.detail.y2 = o.detail.y1 + least;
    }
    if (plan.hasText) {
      o.hasText = true;
      o.crossHalf = preview::ScalePixels(preview::kOverviewCrossHalf, dpi);
      o.text = ValueTextCorners(p);
      for (P& c : o.text) c = o.view.ToPixel(c);
      for (const int n : {kMeasuredPoint, kLinePoint}) {
        const Pt& q = p.points[static_cast<std::size_t>(n)];
        preview::PointMark m;
        m.number = n;
        m.at = o.view.ToPixel({q.x, q.y});
        m.at = {std::round(m.at.x), std::round(m.at.y)};
        o.points.push_back(m);
      }
    }
    return o;
  }
  return o;
}

// Whether some of the picked line lies in the drawing area.
bool PickedInSight(const preview::PagePlan& plan, const preview::DisplayList& list) {
  const Rect area = plan.DrawingArea();
  for (const preview::Segment& s : list.segments) {
    if (s.pen != preview::Pen::Picked) continue;
    const P a = plan.view.ToPixel(s.a), b = plan.view.ToPixel(s.b);
    // Clipped to the area's band across x, then tested across y.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    auto clip = [&](double p, double q) {  // keeps the part where p * t <= q
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      return t0 <= t1;
    };
    if (clip(-dx, a.x - area.x1) && clip(dx, area.x2 - a.x) && clip(-dy, a.y - area.y1) && clip(dy, area.y2 - a.y)) {
      return true;
    }
  }
  return false;
}

// Whether a point's mark at pixel `at` is in sight.
bool InSight(const Rect& area, P at) { return at.x >= area.x1 && at.x <= area.x2 && at.y >= area.y1 && at.y <= area.y2; }

// The crosses and labels of points 2, 3 and 4: a cross that would lie on the
// value text is left out (the text itself is what one drags), as is one out
// of sight (points 2 and 3 get a marker at the edge instead), and each label
// goes to the side of its cross away from the text.
std::vector<preview::PointMark> PlacePoints(const preview::PagePlan& plan, const Preview& p) {
  std::vector<preview::PointMark> marks;
  const Rect tb = plan.hasText ? preview::Bounds(plan.text) : Rect{};
  const P tc = {(tb.x1 + tb.x2) / 2, (tb.y1 + tb.y2) / 2};
  const double half = plan.crossHalf, size = plan.labelSize, wide = std::ceil(size * 0.6);
  for (const int n : kDimensionPoints) {
    const Pt& point = p.points[static_cast<std::size_t>(n)];
    preview::PointMark m;
    m.number = n;
    m.at = plan.view.ToPixel({point.x, point.y});
    m.at = {std::round(m.at.x), std::round(m.at.y)};
    if (!InSight(plan.DrawingArea(), m.at) ||
        (plan.hasText && preview::Overlaps(plan.text, m.Cross(plan.crossHalf).Grown(1)))) {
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

// A paper distance in millimetres: one decimal below 10, else whole.
std::u16string PaperWords(double mm) {
  return (mm < 10 ? FormatFixed(1, mm) : FormatFixed(0, mm)) + u" mm";
}

// The markers of points 2 and 3 when they lie out of sight: an arrow at the
// drawing area's edge where the line from the area's middle to the point
// leaves it, pointing at the point, and beside it inwards the point's number
// and its distance on paper from the value text. A marker slides along its
// edge off the value text.
std::vector<preview::OffviewMark> PlaceOffview(const preview::PagePlan& plan, const Preview& p, int dpi) {
  std::vector<preview::OffviewMark> out;
  const double size = plan.labelSize, length = preview::ScalePixels(10, dpi), half = length / 2;
  const Rect area = plan.DrawingArea().Grown(-preview::ScalePixels(3, dpi));
  if (area.Width() <= length || area.Height() <= length) return out;
  const P mid = {(area.x1 + area.x2) / 2, (area.y1 + area.y2) / 2};
  const preview::Quad tq = ValueTextCorners(p);
  const P tc = {(tq[0].x + tq[2].x) / 2, (tq[0].y + tq[2].y) / 2};
  for (const int n : {kMeasuredPoint, kLinePoint}) {
    const Pt& q = p.points[static_cast<std::size_t>(n)];
    const P at = plan.view.ToPixel({q.x, q.y});
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || InSight(plan.DrawingArea(), at)) continue;
    const double dx = at.x - mid.x, dy = at.y - mid.y, d = std::hypot(dx, dy);
    if (!(d > 0) || !std::isfinite(d)) continue;
    const P u = {dx / d, dy / d};
    // Where the way to the point leaves the area.
    double t = INFINITY;
    if (u.x > 0) t = std::min(t, (area.x2 - mid.x) / u.x);
    if (u.x < 0) t = std::min(t, (area.x1 - mid.x) / u.x);
    if (u.y > 0) t = std::min(t, (area.y2 - mid.y) / u.y);
    if (u.y < 0) t = std::min(t, (area.y1 - mid.y) / u.y);
    preview::OffviewMark m;
    m.number = n;
    const double mm = std::hypot(q.x - tc.x, q.y - tc.y) / (p.plan.Geometry.S > 0 ? p.plan.Geometry.S : 1.0);
    m.label = std::u16string(1, static_cast<char16_t>(u'0' + n)) + u"  " + PaperWords(mm);
    // On a page too narrow for the distance, the number alone.
    const double glyph = std::ceil(size * 0.6);
    if (glyph * static_cast<double>(m.label.size()) + length > area.Width()) m.label.resize(1);
    if (glyph + length > area.Width() || size + length > area.Height()) m.label.clear();
    double wide = glyph * static_cast<double>(m.label.size()), tall = m.label.empty() ? 0 : size;
    // Along the edge the marker stands on, away from the text where it must.
    const bool sideways = std::fabs(u.x) * area.Height() >= std::fabs(u.y) * area.Width();
    auto place = [&](double slide) {
      // Off the corners by half the arrow's width, so that all of it is inside.
      P tip = {mid.x + u.x * t, mid.y + u.y * t};
      if (sideways) tip.y = std::clamp(tip.y + slide, area.y1 + half, area.y2 - half);
      else tip.x = std::clamp(tip.x + slide, area.x1 + half, area.x2 - half);
      // From where it stands, the arrow points at the point.
      const double dv = std::hypot(at.x - tip.x, at.y - tip.y);
      const P v = dv > 0 && std::isfinite(dv) ? P{(at.x - tip.x) / dv, (at.y - tip.y) / dv} : u;
      const P base = {tip.x - v.x * length, tip.y - v.y * length};
      m.arrow = {tip, P{base.x - v.y * half, base.y + v.x * half}, P{base.x + v.y * half, base.y - v.x * half}};
      // The label inwards of the arrow's base, kept inside the area.
      const double lx = std::clamp(base.x - v.x * (wide / 2 + 2) - wide / 2, area.x1, area.x2 - wide);
      const double ly = std::clamp(base.y - v.y * (tall / 2 + 2) - tall / 2, area.y1, area.y2 - tall);
      m.labelBox = {lx, ly, lx + wide, ly + tall};
      // Near a corner the arrow's base can stick out: the whole marker moves in.
      const Rect box = m.Box();
      const double dx = box.x1 < area.x1 ? area.x1 - box.x1 : box.x2 > area.x2 ? area.x2 - box.x2 : 0.0;
      const double dy = box.y1 < area.y1 ? area.y1 - box.y1 : box.y2 > area.y2 ? area.y2 - box.y2 : 0.0;
      for (P& c : m.arrow) c = {c.x + dx, c.y + dy};
      m.labelBox = {m.labelBox.x1 + dx, m.labelBox.y1 + dy, m.labelBox.x2 + dx, m.labelBox.y2 + dy};
    };
    // Off the text, and on the point's side of the area's middle.
    auto clear = [&] {
      const P tip = m.arrow[0];
      return (tip.x - mid.x) * (at.x - mid.x) + (tip.y - mid.y) * (at.y - mid.y) > 0 &&
             (!plan.hasText || !preview::Overlaps(plan.text, m.Box().Grown(2)));
    };
    place(0);
    for (int k = 1; k < 64 && !clear(); ++k) place((k % 2 == 1 ? 1 : -1) * size * ((k + 1) / 2));
    // Where the text leaves no room along the edge, the arrow alone; else none.
    if (!clear() && !m.label.empty()) {
      m.label.clear();
      tall = 0;
      wide = 0;
      place(0);
      for (int k = 1; k < 64 && !clear(); ++k) place((k % 2 == 1 ? 1 : -1) * size * ((k + 1) / 2));
    }
    if (clear()) out.push_back(m);
  }
  return out;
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
    plan.view = WholeViewOf(p, page, r.dpi);
  }
  plan.view.width = page.width;
  plan.view.height = page.DrawingHeight();
  if (r.keepTextInSight && r.rule == ViewRule::Free && drawn) plan.view = KeepTextInSight(p, page, plan.view, r.dpi);
  LegendMarks marks;
  marks.picked = PickedInSight(plan, p.list);
  if (drawn) {
    plan.hasText = true;
    plan.text = ValueTextPixels(p, plan.view);
    plan.points = PlacePoints(plan, p);
    plan.offview = PlaceOffview(plan, p, r.dpi);
    plan.guides = PlaceGuides(plan, p, r.snap);
    marks.crosses.clear();
    for (const preview::PointMark& m : plan.points) {
      if (m.cross) marks.crosses.push_back(m.number);
    }
    marks.offview = !plan.offview.empty();
  } else {
    marks.crosses.clear();
  }
  const bool wanted = r.rule == ViewRule::First ? detail
                      : r.rule == ViewRule::Free ? !Inside(plan.DrawingArea(), p.list.Bounds(), plan.view)
                                                 : false;
  if (r.overview && wanted) plan.overview = PlaceOverview(plan, p, r.dpi);
  const long percent = ZoomPercent(plan.view.scale, p.list.paperScale, r.dpi);
  plan.legend = PreviewLegend(p, r.snap, percent, r.rule, marks, page.legendLines);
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
