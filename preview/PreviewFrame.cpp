#include "preview/PreviewFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dimension/IndicatedPoints.h"
#include "drawing/Page.h"

namespace kx52 {
namespace {

// The dimension line with a stretch of each extension line on both sides
// (three text heights, at least a tenth of the dimension's length), and room
// for half a text outside either extension line, so that a text dragged
// outside stays in sight.
preview::Box DimensionBox(const DimPlan& plan, bool withRoom = true) {
  const DimGeometry& g = plan.Geometry;
  const double w = plan.Value.PaperWidth * g.S;
  const double h = plan.Value.H * g.S;
  const double reach = std::max(3 * h, g.Length / 10);
  const Pt along = Rotate({0, 1}, {0, 0}, g.Theta);  // the extension lines' direction
  const Pt across = Rotate({1, 0}, {0, 0}, g.Theta);
  const double room = withRoom ? w / 2 + h : 0.0;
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
  // The whole dimension, with room outside the extension lines for a text
  // dragged there when the page has it.
  auto fits = [&](const preview::Box& b) {
    return (b.x2 - b.x1) * scale <= roomW && (b.y2 - b.y1) * scale <= roomH;
  };
  preview::Box whole = DimensionBox(p.plan, true), core = DimensionBox(p.plan, false);
  for (const preview::P& c : text) whole.Add(c), core.Add(c);
  // At the scale the text takes (readable, or filling the room when wider):
  // all of the dimension where it fits.
  if (fits(core)) {
    const preview::Box& b = fits(whole) ? whole : core;
    v.centre = {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
    return {v, false};
  }
  // A detail: the text, the extension line nearest to it and the dimension
  // line's end there.
  const DimGeometry& g = p.plan.Geometry;
  const preview::P tc = {(tb.x1 + tb.x2) / 2, (tb.y1 + tb.y2) / 2};
  const preview::P d1 = {g.D1.x, g.D1.y}, d2 = {g.D2.x, g.D2.y};
  const int mode = p.plan.Placement.Mode;
  const preview::P end = mode == 1 ? d1 : mode == 2 ? d2 : (Length(tc, d1) <= Length(tc, d2) ? d1 : d2);
  const Pt along = Rotate({0, 1}, {0, 0}, g.Theta);
  preview::Box d = tb;
  d.Add(end);
  d.Add({end.x + 3 * h * along.x, end.y + 3 * h * along.y});
  d.Add({end.x - 3 * h * along.x, end.y - 3 * h * along.y});
  // Where the end is too far for the detail to show it, the text alone in the middle.
  v.centre = fits(d) ? preview::P{(d.x1 + d.x2) / 2, (d.y1 + d.y2) / 2} : tc;
  return {v, true};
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
