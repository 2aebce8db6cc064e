// A point of the drawing plane and its turning about another, shared by the
// construction, the guarded reads of the model and the drag.
#pragma once

#include "support/MyFunc.h"

namespace kx52 {

struct Pt {
  double x = 0.0;
  double y = 0.0;
};

// RotatePoint on points: p turned about c by angle degrees (15-digit pi).
inline Pt Rotate(Pt p, Pt c, double angle) {
  Pt r;
  RotatePoint(p.x, p.y, c.x, c.y, angle, r.x, r.y);
  return r;
}

}  // namespace kx52
