// Placement of the value text along the dimension line: centred on the
// indicated position, or outside an extension line starting there.
#include <numbers>

#include "dimension/Construction.h"
#include "support/MyFunc.h"
#include "support/Trig.h"

namespace kx52 {
namespace {

long double L(double v) { return static_cast<long double>(v); }

// The text is turned over only past 90 degrees plus a margin: a picked line
// drawn horizontally to the left gives a direction of 90.00000000000017
// (the 15-digit pi of the rotations), which is vertical and must read from
// bottom to top like an exact 90. Compared in double: it is no tolerance.
constexpr double kUprightLimit = 90.0000000001;

}  // namespace

DimPlacement PlanPlacement(const DimGeometry& g, const DimValueText& v, Pt textPosition) {
  DimPlacement p;

  // 1. The text reads from left to right or from bottom to top.
  double a = NormalizeAngle(g.Theta);
  if (a > kUprightLimit) a += 180;
  p.TextAngle = a;

  // 2. Positions along the dimension line, in the local frame.
  const Pt r4 = Rotate(textPosition, g.P1, -g.Theta);
  const double xs = g.P1.x;
  const double xe = g.R2.x;
  const double xt = r4.x;
  const double w = v.PaperWidth * g.S;

  // 3. Placement mode: a position on an extension line or beyond it puts the
  // text outside, beginning at the position and running outwards.
  double shift = 0.0;
  if (xs < xe) {
    if (L(xt) <= L(xs) + kTol) {
      p.Mode = 1;
      p.OutsideLength = (xs - xt) + w;
      shift = -w / 2;
    }
    if (L(xt) >= L(xe) - kTol) {
      p.Mode = 2;
      p.OutsideLength = (xt - xe) + w;
      shift = w / 2;
    }
  } else {
    if (L(xt) >= L(xs) - kTol) {
      p.Mode = 1;
      p.OutsideLength = (xt - xs) + w;
      shift = w / 2;
    }
    if (L(xt) <= L(xe) + kTol) {
      p.Mode = 2;
      p.OutsideLength = (xe - xt) + w;
      shift = -w / 2;
    }
  }

  // 4. The start of the base line: half a width back, TextGap up.
  const Pt o = Rotate({-w / 2, g.TextGap}, {0.0, 0.0}, p.TextAngle);
  const Pt centre = Rotate({xt + shift, g.R3.y}, g.P1, g.Theta);
  p.T = {centre.x + o.x, centre.y + o.y};

  // 5. Direction vector of length 10, with the full-precision pi.
  const double t = p.TextAngle / 180 * std::numbers::pi;
  p.V = {trig::Cos(t) * 10, trig::Sin(t) * 10};
  return p;
}

}  // namespace kx52
