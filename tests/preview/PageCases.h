// Dimensions for the preview page's tests: a row of the table, or one the
// properties generate, built into a preview as the construction plans it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "dimension/Construction.h"
#include "dimension/IndicatedPoints.h"
#include "exchange/JwwGaibu.h"
#include "preview/PreviewFrame.h"
#include "preview/PreviewPage.h"

namespace kx52 {

// A dimension of `length` drawing units (the current group at 1:100 unless
// `scale` says otherwise, so a 2.5 mm text is 250 units high) in direction
// `angle`, `mirrored` to the other side of the picked line. The picked line
// runs from the origin `pickedLength` across; point 2 lies `p2Offset` across
// at the far end, point 3 `p3Offset` across in the middle. The text stands
// centred, a text width outside either extension line, or (At) at `at`
// times the length along the dimension line.
enum class Where { Centred, BeforeStart, AfterEnd, At };

struct Row {
  const char* name;
  double length;
  double angle;    // degrees
  bool mirrored;
  Where where;
  double paperWidth, paperHeight;  // the text, paper mm
  int width, height, dpi;          // the page
  bool detail;                     // the overview is shown
  double scale = 100;              // of the current layer group
  double pickedLength = 1000, p2Offset = 500, p3Offset = 1500;
  double at = 0.5;                 // Where::At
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
// False when the construction refuses the row's geometry.
inline bool TryBuild(Built& b, const Row& r) {
  const double a = r.angle * std::acos(-1.0) / 180;
  const Pt u = {std::cos(a), std::sin(a)}, n = {-u.y, u.x};
  const double side = r.mirrored ? -1 : 1;
  TJGdata& jg = b.jg;
  jg.LGrpScale[0] = r.scale;
  jg.CurLGrp = 0;
  TJwwEntLine line;
  line.x2 = r.pickedLength * n.x * side;
  line.y2 = r.pickedLength * n.y * side;
  line.att.Attr = kDimensionAttr;
  jg.EntLine.assign(1, line);
  jg.EntLineN = 1;
  const Pt p2 = {r.length * u.x + r.p2Offset * n.x * side, r.length * u.y + r.p2Offset * n.y * side};
  const Pt p3 = {r.length / 2 * u.x + r.p3Offset * n.x * side, r.length / 2 * u.y + r.p3Offset * n.y * side};
  jg.IPoints[2] = {true, p2.x, p2.y, 0};
  jg.IPoints[3] = {true, p3.x, p3.y, 0};
  DimSettings ds;
  ds.TextGap = 1;
  DimPlan& plan = b.p.plan;
  if (PlanGeometry(jg, ds, plan.Geometry) != Refusal::None) return false;
  const DimGeometry& g = plan.Geometry;
  plan.Value.PaperWidth = r.paperWidth;
  plan.Value.H = r.paperHeight;
  plan.Value.Text = u"30,000";
  const double w = r.paperWidth * g.S;
  const double x = r.where == Where::Centred       ? (g.P1.x + g.R2.x) / 2
                   : r.where == Where::BeforeStart ? std::min(g.P1.x, g.R2.x) - w
                   : r.where == Where::AfterEnd    ? std::max(g.P1.x, g.R2.x) + w
                                                   : g.P1.x + (g.R2.x - g.P1.x) * r.at;
  plan.Placement = PlanPlacement(g, plan.Value, Rotate({x, g.R3.y}, g.P1, g.Theta));
  const preview::Quad text = ValueTextCorners(b.p);
  const Pt mid = {(text[0].x + text[2].x) / 2, (text[0].y + text[2].y) / 2};
  b.p.outcome = PreviewOutcome::Drawn;
  b.p.points[kx52::kMeasuredPoint] = p2;
  b.p.points[kx52::kLinePoint] = g.D1.x == p3.x && g.D1.y == p3.y ? g.D2 : p3;
  b.p.points[kx52::kTextPoint] = mid;
  b.p.list.legend = u"寸法値 30,000";
  b.p.list.paperScale = r.scale;
  using preview::Pen;
  for (const auto& [s, e, pen] : {std::tuple{g.D1, g.D2, Pen::New}, std::tuple{Pt{0, 0}, g.D1, Pen::Picked},
                                  std::tuple{p2, g.D2, Pen::New}}) {
    b.p.list.segments.push_back({{s.x, s.y}, {e.x, e.y}, 1, pen});
  }
  return true;
}

inline void Build(Built& b, const Row& r) { ASSERT_TRUE(TryBuild(b, r)) << r.name; }

// The page of the row's window size and DPI.
inline PageRequest RequestOf(const Row& r) {
  PageRequest req;
  req.width = r.width;
  req.height = r.height;
  req.dpi = r.dpi;
  return req;
}

// The rule of a detail: the extension line on the text's side (the nearer
// one for a centred text, either where the two are as near), from its end
// on the dimension line toward its point (the picked line's far end, or
// point 2), is in sight as far as the text and it fit the room together,
// with a text's width and height outside that line where that fits too.
// What breaks it, or "".
inline std::string ExtensionFault(const Preview& p, const preview::PagePlan& plan, bool start) {
  const DimGeometry& g = p.plan.Geometry;
  const preview::Rect text = preview::Bounds(plan.text);
  const preview::P end = start ? plan.view.ToPixel({g.D1.x, g.D1.y}) : plan.view.ToPixel({g.D2.x, g.D2.y});
  const preview::P other = start ? plan.view.ToPixel({g.D2.x, g.D2.y}) : plan.view.ToPixel({g.D1.x, g.D1.y});
  const Pt far = std::hypot(g.P1.x - g.D1.x, g.P1.y - g.D1.y) >= std::hypot(g.P2.x - g.D1.x, g.P2.y - g.D1.y) ? g.P1 : g.P2;
  const Pt footAt = start ? far : p.points[kMeasuredPoint];
  const preview::P foot = plan.view.ToPixel({footAt.x, footAt.y});
  const preview::Rect room = plan.DrawingArea().Grown(-plan.page.margin);
  // The text, the end, `q` and `r` in the room at once.
  auto fit = [&](preview::P q, preview::P r) {
    return std::max({text.x2, end.x, q.x, r.x}) - std::min({text.x1, end.x, q.x, r.x}) <= room.Width() * (1 - 1e-9) &&
           std::max({text.y2, end.y, q.y, r.y}) - std::min({text.y1, end.y, q.y, r.y}) <= room.Height() * (1 - 1e-9);
  };
  if (!fit(end, end)) return "";
  // Room for the text outside the line, where it fits beside the text.
  const double w = std::hypot(plan.text[1].x - plan.text[0].x, plan.text[1].y - plan.text[0].y);
  const double h = std::hypot(plan.text[2].x - plan.text[1].x, plan.text[2].y - plan.text[1].y);
  const double apart = std::hypot(end.x - other.x, end.y - other.y);
  preview::P outside = end;
  if (apart > 0) outside = {end.x + (end.x - other.x) / apart * (w + h), end.y + (end.y - other.y) / apart * (w + h)};
  if (!fit(outside, end)) outside = end;
  auto together = [&](preview::P q) { return fit(q, outside); };
  const double slack = 1e-6 * (1 + room.Width() + room.Height());
  auto seen = [&](preview::P q) { return room.Grown(slack).Contains({q.x, q.y, q.x, q.y}); };
  if (!seen(end)) return "the extension line beside the text is out of sight";
  if (!seen(outside)) return "no room outside the extension line for the text dragged there";
  if (seen(foot)) return "";
  // As far toward the point as fits: a little further would not.
  double t = 0;
  for (int i = 1; i <= 1000; ++i) {
    const preview::P q = {end.x + (foot.x - end.x) * i / 1000, end.y + (foot.y - end.y) * i / 1000};
    if (!seen(q)) break;
    t = i / 1000.0;
  }
  const double more = std::min(1.0, t + 0.01);
  if (together({end.x + (foot.x - end.x) * more, end.y + (foot.y - end.y) * more})) {
    return "stopped at " + std::to_string(t) + " of the way to the point";
  }
  return "";
}

inline std::string NearExtensionFault(const Preview& p, const preview::PagePlan& plan) {
  const DimGeometry& g = p.plan.Geometry;
  const int mode = p.plan.Placement.Mode;
  if (mode != 0) return ExtensionFault(p, plan, mode == 1);
  const preview::Rect text = preview::Bounds(plan.text);
  const preview::P tc = {(text.x1 + text.x2) / 2, (text.y1 + text.y2) / 2};
  const preview::P d1 = plan.view.ToPixel({g.D1.x, g.D1.y}), d2 = plan.view.ToPixel({g.D2.x, g.D2.y});
  const double to1 = std::hypot(tc.x - d1.x, tc.y - d1.y), to2 = std::hypot(tc.x - d2.x, tc.y - d2.y);
  if (std::fabs(to1 - to2) > 1e-6 * (to1 + to2)) return ExtensionFault(p, plan, to1 < to2);
  const std::string first = ExtensionFault(p, plan, true);
  return first.empty() ? first : ExtensionFault(p, plan, false).empty() ? "" : first;
}

}  // namespace kx52
