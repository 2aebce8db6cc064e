// Marker outlines, in the shapes and sizes of the end-kind table: a marker
// fills the room the construction leaves it along the dimension line.
#include "drawing/Markers.h"

#include <cmath>
#include <numbers>

#include "exchange/EndKinds.h"

namespace kx52::preview {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Maps marker coordinates, with the indicated position as origin, to the drawing. The axes u and n
// are perpendicular unit vectors, so k alone sets the size.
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

// The last step stops short of the full turn, since the outline closes itself and needs no
// repeated first point.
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
  // A zero scale would collapse the marker onto its point, and a non-finite one would spoil its
  // coordinates.
  if (!std::isfinite(bai) || bai == 0) bai = 1;
  const double a = angle * kDeg;
  // With bai 2 and paperUnit 50, one marker unit becomes 100 drawing units.
  Frame f{at, {std::cos(a), std::sin(a)}, {-std::sin(a), std::cos(a)}, bai * paperUnit};
  auto seg = [&](P p, P q) { out.segments.push_back({f.At(p.x, p.y), f.At(q.x, q.y), 1, pen, record}); };
  const EndKind* kind = MarkerKind(code);
  // A code without a table entry still leaves a visible dot.
  if (kind == nullptr) {
    out.polygons.push_back(Disc(f, 0.3, pen, record));
    return;
  }
  constexpr double l = kMarkerLength, h = kMarkerHalf, d = kMarkerSlantedHalf;
  const double c45 = std::cos(std::numbers::pi / 4), s45 = std::sin(std::numbers::pi / 4);
  switch (kind->Shape) {
    // The tip sits on the point and the body trails behind it: at angle 0 the base lies to the
    // left, at -l.
    case EndShape::OpenTriangle:
    case EndShape::FilledTriangle:
      out.polygons.push_back(Outline(f, {{0, 0}, {-l, h}, {-l, -h}},
                                     kind->Shape == EndShape::FilledTriangle, pen, record));
      return;
    case EndShape::OpenAngle:
      seg({0, 0}, {-l, h});
      seg({0, 0}, {-l, -h});
      return;
    case EndShape::OpenSquare:
    case EndShape::FilledSquare:
      out.polygons.push_back(Outline(f, {{-h, -h}, {h, -h}, {h, h}, {-h, h}},
                                     kind->Shape == EndShape::FilledSquare, pen, record));
      return;
    case EndShape::Circle: {
      Arc c;
      c.c = at;
      // An arc does not pass through Frame::At, so its radius is scaled here.
      c.r = h * f.k;
      c.pen = pen;
      c.record = record;
      out.arcs.push_back(c);
      return;
    }
    case EndShape::Disc:
      out.polygons.push_back(Disc(f, h, pen, record));
      return;
    // One full sine period along a line at 45 degrees to the marker's direction. As t runs from -d
    // to d, the offset w is zero at both ends and in the middle; at i = 3, t is -d/2 and w is
    // -0.6, and at i = 9 it is 0.6.
    case EndShape::Wave: {
      P prev{};
      for (int i = 0; i <= 12; ++i) {
        const double t = -d + 2 * d * i / 12;
        const double w = 0.6 * std::sin(t / d * std::numbers::pi);
        const P q{t * c45 - w * s45, t * s45 + w * c45};
        // The first of the 13 points has no predecessor, which leaves 12 pieces.
        if (i > 0) seg(prev, q);
        prev = q;
      }
      return;
    }
    case EndShape::Stroke:
      seg({-d * c45, -d * s45}, {d * c45, d * s45});
      return;
    case EndShape::LineArrow:  // no marker code
      return;
  }
}

}  // namespace kx52::preview
