// The two ends of the dimension line: line arrows or point markers, turned
// inwards when they do not fit or the text stands outside, with the line
// continued beyond the end.
#include <numbers>

#include "dimension/Construction.h"
#include "exchange/EndKinds.h"
#include "support/MyFunc.h"
#include "support/Trig.h"

namespace kx52 {
namespace {

// Room an end takes along the dimension line, paper mm, before scaling.
double EndSize(int index, const DimSettings& ds) {
  if (index == 0) return ds.ArrowLength * trig::Cos(ds.ArrowAngle / 180 * std::numbers::pi);
  // No index outside the lists passes OK's checks; it would take a small marker's room.
  const EndKind* kind = MarkerKind(index);
  return kind != nullptr ? kind->Room : kMarkerHalf;
}

double ScaledEndSize(int index, const DimSettings& ds, double s) {
  double size = EndSize(index, ds);
  if (index > 0) size = size * ds.MarkScale;
  return size * s;
}

// The point `length` away from `from` in the direction `degrees`.
Pt Towards(Pt from, double length, double degrees) {
  const double t = degrees / 180 * std::numbers::pi;
  return {from.x + length * trig::Cos(t), from.y + length * trig::Sin(t)};
}

DimEnd PlanEnd(Pt at, Pt other, double flip, bool reversed, bool underText, double outsideLength,
               double reverseOver, int mark, const DimSettings& ds, double s) {
  DimEnd e;
  e.At = at;
  double a = VectorAngleDeg(at.x - other.x, at.y - other.y) + flip;
  if (a >= 360) a -= 360;
  e.Angle = a;
  if (reversed) {
    if (underText) {
      e.ExtraLine = true;
      e.ExtraEnd = Towards(at, outsideLength, a + 180);
    } else if (static_cast<long double>(reverseOver) > kTol) {
      e.ExtraLine = true;
      e.ExtraEnd = Towards(at, reverseOver, a + 180);
    }
  }
  if (mark == 0) {
    e.Arrow = true;
    const double length = ds.ArrowLength * s;
    e.Stroke1 = Towards(at, length, a + 180 + ds.ArrowAngle);
    e.Stroke2 = Towards(at, length, a + 180 - ds.ArrowAngle);
  } else {
    e.MarkCode = mark;
  }
  return e;
}

}  // namespace

DimEnds PlanEnds(const DimGeometry& g, const DimPlacement& p, const DimSettings& ds) {
  DimEnds ends;
  ends.StartSize = ScaledEndSize(ds.StartMark, ds, g.S);
  ends.EndSize = ScaledEndSize(ds.EndMark, ds, g.S);
  const double lm = PointDistance(g.D1.x, g.D1.y, g.D2.x, g.D2.y);
  ends.Reversed = ends.StartSize + ends.EndSize > lm || p.Mode != 0;
  const double flip = ends.Reversed ? 180 : 0;
  ends.Start = PlanEnd(g.D1, g.D2, flip, ends.Reversed, p.Mode == 1, p.OutsideLength,
                       g.ReverseOver, ds.StartMark, ds, g.S);
  ends.End = PlanEnd(g.D2, g.D1, flip, ends.Reversed, p.Mode == 2, p.OutsideLength,
                     g.ReverseOver, ds.EndMark, ds, g.S);
  return ends;
}

}  // namespace kx52
