// Marker outlines. The sizes are the room the construction reserves for each
// marker along the dimension line (7.5 mm for the arrow-like triangles and
// the open angle, 1.25 mm each side for the centred shapes, a 45-degree
// stroke whose reach along the line is 1.25 * sqrt(2) mm), so that a marker
// fills the room the dimension gives it.
#include "preview/Markers.h"

#include <cmath>
#include <numbers>

namespace kx52::preview {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct Frame {
  P at;
  P u;  // along the marker's direction
  P n;  // across it
  double k;
  P At(double along, double across) const {
    return {at.x + (u.x * along + n.x * across) * k, at.y + (u.y * along + n.y * across) * k};
  }
};

Polygon Outline(const Frame& f, std::initializer_list<P> pts, bool filled, Pen pen, int record) {
  Polygon p;
  for (P q : pts) p.pts.push_back(f.At(q.x, q.y));
  p.filled = filled;
  p.pen = pen;
  p.record = record;
  return p;
}

Polygon Disc(const Frame& f, double r, Pen pen, int record) {
  Polygon p;
  constexpr int kSteps = 32;
  for (int i = 0; i < kSteps; ++i) {
    const double a = 2 * std::numbers::pi * i / kSteps;
    p.pts.push_back(f.At(r * std::cos(a), r * std::sin(a)));
  }
  p.filled = true;
  p.pen = pen;
  p.record = record;
  return p;
}

}  // namespace

void AddMarker(DisplayList& out, P at, double bai, double angle, int code, double paperUnit,
               Pen pen, int record) {
  if (!std::isfinite(bai) || bai == 0) bai = 1;
  const double a = angle * kDeg;
  Frame f{at, {std::cos(a), std::sin(a)}, {-std::sin(a), std::cos(a)}, bai * paperUnit};
  auto seg = [&](P p, P q) { out.segments.push_back({f.At(p.x, p.y), f.At(q.x, q.y), 1, pen, record}); };
  switch (code) {
    case 1:   // open triangle, tip at the point
    case 11:
      out.polygons.push_back(Outline(f, {{0, 0}, {-7.5, 1.25}, {-7.5, -1.25}}, false, pen, record));
      return;
    case 6:   // filled triangle
      out.polygons.push_back(Outline(f, {{0, 0}, {-7.5, 1.25}, {-7.5, -1.25}}, true, pen, record));
      return;
    case 9:   // open angle
      seg({0, 0}, {-7.5, 1.25});
      seg({0, 0}, {-7.5, -1.25});
      return;
    case 2:   // square
    case 5:
      out.polygons.push_back(
          Outline(f, {{-1.25, -1.25}, {1.25, -1.25}, {1.25, 1.25}, {-1.25, 1.25}}, code == 5, pen, record));
      return;
    case 3:   // circles
    case 4: {
      Arc c;
      c.c = at;
      c.r = 1.25 * f.k;
      c.pen = pen;
      c.record = record;
      out.arcs.push_back(c);
      return;
    }
    case 7:
      out.polygons.push_back(Disc(f, 1.25, pen, record));
      return;
    case 8: {  // wave across the line at 45 degrees
      const double c = std::cos(std::numbers::pi / 4), s = std::sin(std::numbers::pi / 4);
      P prev{};
      for (int i = 0; i <= 12; ++i) {
        const double t = -2.5 + 5.0 * i / 12;
        const double w = 0.6 * std::sin(t / 2.5 * std::numbers::pi);
        const P q{t * c - w * s, t * s + w * c};
        if (i > 0) seg(prev, q);
        prev = q;
      }
      return;
    }
    case 10: {  // oblique stroke
      const double c = std::cos(std::numbers::pi / 4), s = std::sin(std::numbers::pi / 4);
      seg({-2.5 * c, -2.5 * s}, {2.5 * c, 2.5 * s});
      return;
    }
    default:
      out.polygons.push_back(Disc(f, 0.3, pen, record));
      return;
  }
}

}  // namespace kx52::preview
