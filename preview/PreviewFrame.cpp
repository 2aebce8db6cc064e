#include "preview/PreviewFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "dimension/IndicatedPoints.h"
#include "drawing/Page.h"

namespace kx52 {
namespace {

// The dimension line with a stretch of each extension line on both sides
// (three text heights, at least a tenth of the dimension's length), and room
// for half a text outside either extension line, so that a text dragged
// outside stays in sight.
preview::Box DimensionBox(const DimPlan& plan) {
  const DimGeometry& g = plan.Geometry;
  const double w = plan.Value.PaperWidth * g.S;
  const double h = plan.Value.H * g.S;
  const double reach = std::max(3 * h, g.Length / 10);
  const Pt along = Rotate({0, 1}, {0, 0}, g.Theta);  // the extension lines' direction
  const Pt across = Rotate({1, 0}, {0, 0}, g.Theta);
  const double room = w / 2 + h;
  preview::Box box;
  for (const Pt e : {g.D1, g.D2}) {
    box.Add({e.x + reach * along.x, e.y + reach * along.y});
    box.Add({e.x - reach * along.x, e.y - reach * along.y});
    box.Add({e.x + room * across.x, e.y + room * across.y});
    box.Add({e.x - room * across.x, e.y - room * across.y});
  }
  return box;
}

preview::Quad PlanTextCorners(const DimPlan& plan) {
  const DimPlacement& pl = plan.Placement;
  const double w = plan.Value.PaperWidth * plan.Geometry.S;
  const double h = plan.Value.H * plan.Geometry.S;
  const preview::P u = {pl.V.x / 10, pl.V.y / 10};
  const preview::P n = {-u.y, u.x};
  const preview::P t = {pl.T.x, pl.T.y};
  return {preview::P{t.x, t.y}, preview::P{t.x + w * u.x, t.y + w * u.y},
          preview::P{t.x + w * u.x + h * n.x, t.y + w * u.y + h * n.y}, preview::P{t.x + h * n.x, t.y + h * n.y}};
}

preview::Box BoxOf(const preview::Quad& q) {
  preview::Box b;
  for (const preview::P& p : q) b.Add(p);
  return b;
}

double Length(preview::P a, preview::P b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The value text's height in drawing units: the side of its box across the text.
double TextHeight(const preview::Quad& q) { return Length(q[1], q[2]); }

}  // namespace

preview::View FrameDimension(const DimPlan& plan, double width, double height, double margin,
                             double textPixels) {
  preview::Box box = DimensionBox(plan);
  for (const preview::P& p : PlanTextCorners(plan)) box.Add(p);
  preview::View v = preview::Fit(box, width, height, margin);
  const double h = plan.Value.H * plan.Geometry.S;
  if (h > 0 && std::isfinite(h) && textPixels / h < v.scale) v.scale = textPixels / h;
  return v;
}

preview::Box DimensionContext(const Preview& p) {
  const DimGeometry& g = p.plan.Geometry;
  preview::Box box = BoxOf(ValueTextCorners(p));
  auto add = [&](Pt q) { box.Add({q.x, q.y}); };
  for (const Pt q : {g.D1, g.D2, g.P1, g.P2}) add(q);
  if (g.SecondExtension) add(g.E1), add(g.E2);
  for (const int n : kDimensionPoints) add(p.points[static_cast<std::size_t>(n)]);
  return box;
}

preview::Quad ValueTextCorners(const Preview& p) {
  // The list's text is what the back ends draw, with the width the record's text type gives it.
  for (const preview::Text& t : p.list.texts) {
    if (t.pen == preview::Pen::New && t.text == p.plan.Value.Text) return preview::TextCorners(t);
  }
  return PlanTextCorners(p.plan);
}

preview::Quad ValueTextPixels(const Preview& p, const preview::View& view) {
  preview::Quad q = ValueTextCorners(p);
  for (preview::P& c : q) c = view.ToPixel(c);
  return q;
}

namespace {

// An interval of view centres along one axis; empty when lo > hi.
struct Span {
  double lo, hi;
  bool Empty() const { return lo > hi; }
  double Nearest(double v) const { return Empty() ? (lo + hi) / 2 : std::clamp(v, lo, hi); }
};

// The centres (drawing units) that put [a, b] at least `margin` pixels inside
// a view `size` pixels long at `scale`.
Span Holding(double a, double b, double size, double scale, double margin) {
  const double half = (size / 2 - margin) / scale;
  return {b - half, a + half};
}

// The centres that show the most of [a, b] in a view `size` pixels long:
// all of it where it is shorter than the view, else a view wholly on it.
Span Showing(double a, double b, double size, double scale) {
  const double half = size / 2 / scale;
  return b - a <= 2 * half ? Span{b - half, a + half} : Span{a + half, b - half};
}

// The centre along one axis: within `must`; within `most` too where both
// can be had (else as near to `most` as `must` allows); then nearest `want`.
double Choose(Span must, Span most, double want) {
  const Span both = {std::max(must.lo, most.lo), std::min(must.hi, most.hi)};
  if (!both.Empty()) return both.Nearest(want);
  return must.Nearest(most.lo > must.hi ? most.lo : most.hi);
}

bool Fits(const preview::Box& b, double scale, double roomW, double roomH) {
  return (b.x2 - b.x1) * scale <= roomW && (b.y2 - b.y1) * scale <= roomH;
}

// The extension line on the text's side, the nearer one for a centred text:
// its end on the dimension line, the point it runs to (the picked line's far
// end, or point 2), and the dimension line's other end.
struct Extension {
  Pt end, foot, other;
};

Extension NearExtension(const Preview& p, preview::P textCentre) {
  const DimGeometry& g = p.plan.Geometry;
  const int mode = p.plan.Placement.Mode;
  const bool start = mode == 1 ? true
                     : mode == 2 ? false
                                 : Length(textCentre, {g.D1.x, g.D1.y}) <= Length(textCentre, {g.D2.x, g.D2.y});
  if (!start) return {g.D2, p.points[kMeasuredPoint], g.D1};
  auto far = [&](Pt q) { return std::hypot(q.x - g.D1.x, q.y - g.D1.y); };
  return {g.D1, far(g.P1) >= far(g.P2) ? g.P1 : g.P2, g.D2};
}

}  // namespace

FirstView FirstViewOf(const Preview& p, const preview::Page& page, int dpi) {
  const double width = page.width, height = page.DrawingHeight(), margin = page.margin;
  const preview::Quad text = ValueTextCorners(p);
  const double h = TextHeight(text);
  if (!(h > 0) || !std::isfinite(h)) {
    return {FrameDimension(p.plan, width, height, margin, std::numeric_limits<double>::infinity()), false};
  }
  const double roomW = std::max(width - 2 * margin, 1.0), roomH = std::max(height - 2 * margin, 1.0);
  const preview::Box tb = BoxOf(text);
  const double tw = std::max(tb.x2 - tb.x1, 1e-9), th = std::max(tb.y2 - tb.y1, 1e-9);
  // The text at the readable height; where even the text alone does not fit, it fills the room.
  const double readable = preview::ScalePixels(kFirstViewTextPixels, dpi) / h;
  const double scale = std::min({readable, roomW / tw, roomH / th});

  preview::View v;
  v.width = std::max(width, 1.0);
  v.height = std::max(height, 1.0);
  v.scale = scale;
  const preview::Box context = DimensionContext(p);
  // All of it where it fits, centred: where the page has the room, with a
  // text's width and height outside either extension line, so that the text
  // dragged outside stays in sight, and a margin that a drop beside an
  // extension line does not reach the edge band through.
  const double around = std::max<double>(preview::ScalePixels(kViewMarginPixels, dpi), margin);
  const double aroundW = v.width - 2 * around, aroundH = v.height - 2 * around;
  preview::Box roomy = context;
  const DimGeometry& g = p.plan.Geometry;
  const Pt across = Rotate({1, 0}, {0, 0}, g.Theta);  // along the dimension line
  const double outside = Length(text[0], text[1]) + h;
  for (const Pt e : {g.D1, g.D2}) {
    roomy.Add({e.x + outside * across.x, e.y + outside * across.y});
    roomy.Add({e.x - outside * across.x, e.y - outside * across.y});
  }
  const bool roomyFits = Fits(roomy, scale, aroundW, aroundH);
  if (roomyFits || Fits(context, scale, aroundW, aroundH) || Fits(context, scale, roomW, roomH)) {
    const preview::Box& b = roomyFits ? roomy : context;
    v.centre = {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
    return {v, false};
  }
  // A detail: the text, then the extension line on its side with room
  // outside it for the text dragged there, then that line from the
  // dimension line toward its point, as far as the room allows.
  const preview::P tc = {(tb.x1 + tb.x2) / 2, (tb.y1 + tb.y2) / 2};
  const auto [end, foot, other] = NearExtension(p, tc);
  preview::Box must = tb;
  must.Add({end.x, end.y});
  if (!Fits(must, scale, roomW, roomH)) {
    must = tb;
  } else {
    const double apart = std::hypot(end.x - other.x, end.y - other.y);
    if (apart > 0 && std::isfinite(apart)) {
      const double k = outside / apart;
      preview::Box b = must;
      b.Add({end.x + (end.x - other.x) * k, end.y + (end.y - other.y) * k});
      if (Fits(b, scale, roomW, roomH)) must = b;
    }
    double lo = 0, hi = 1;  // the share of the way to the point that fits
    for (int i = 0; i < 40; ++i) {
      const double mid = (lo + hi) / 2;
      preview::Box b = must;
      b.Add({end.x + (foot.x - end.x) * mid, end.y + (foot.y - end.y) * mid});
      (Fits(b, scale, roomW, roomH) ? lo : hi) = mid;
    }
    must.Add({end.x + (foot.x - end.x) * lo, end.y + (foot.y - end.y) * lo});
  }
  const preview::P want = {(must.x1 + must.x2) / 2, (must.y1 + must.y2) / 2};
  // Along each axis: what must be seen, then the most of the context.
  v.centre.x = Choose(Holding(must.x1, must.x2, v.width, scale, margin),
                      Showing(context.x1, context.x2, v.width, scale), want.x);
  v.centre.y = Choose(Holding(must.y1, must.y2, v.height, scale, margin),
                      Showing(context.y1, context.y2, v.height, scale), want.y);
  return {v, true};
}

preview::View WholeViewOf(const Preview& p, const preview::Page& page, int dpi) {
  preview::Box box = p.list.Bounds();
  if (p.outcome == PreviewOutcome::Drawn) {
    const preview::Box c = DimensionContext(p);
    box.Add({c.x1, c.y1});
    box.Add({c.x2, c.y2});
  }
  const double around = std::max<double>(page.margin, preview::ScalePixels(kViewMarginPixels, dpi));
  return preview::Fit(box, page.width, page.DrawingHeight(), around);
}

preview::View KeepTextInSight(const Preview& p, const preview::Page& page, const preview::View& view,
                              int dpi) {
  preview::View v = view;
  const preview::Rect box = preview::Bounds(ValueTextPixels(p, view));
  const double margin = preview::ScalePixels(kTextInSightMargin, dpi);
  // The pixels the text must move by on one axis to lie within [lo, hi].
  auto shift = [](double a, double b, double lo, double hi) {
    if (b - a > hi - lo) return (lo + hi) / 2 - (a + b) / 2;
    if (a < lo) return lo - a;
    if (b > hi) return hi - b;
    return 0.0;
  };
  const double dx = shift(box.x1, box.x2, margin, page.width - margin);
  const double dy = shift(box.y1, box.y2, margin, page.DrawingHeight() - margin);
  if (!std::isfinite(dx) || !std::isfinite(dy) || !(v.scale > 0)) return v;
  v.centre = {v.centre.x - dx / v.scale, v.centre.y + dy / v.scale};
  return v;
}

}  // namespace kx52

namespace kx52 {

preview::View ViewShowing(const preview::Page& page, const preview::View& view, Pt at, int dpi) {
  preview::View v = view;
  const preview::P px = view.ToPixel({at.x, at.y});
  const double margin = std::min({static_cast<double>(preview::ScalePixels(kViewMarginPixels, dpi)),
                                  page.width / 2.0, page.DrawingHeight() / 2});
  auto shift = [](double a, double lo, double hi) { return a < lo ? lo - a : a > hi ? hi - a : 0.0; };
  const double dx = shift(px.x, margin, page.width - margin);
  const double dy = shift(px.y, margin, page.DrawingHeight() - margin);
  if (!std::isfinite(dx) || !std::isfinite(dy) || !(v.scale > 0)) return v;
  v.centre = {v.centre.x - dx / v.scale, v.centre.y + dy / v.scale};
  return v;
}

}  // namespace kx52
