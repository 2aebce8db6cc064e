// The measured length of a dimension as its value text states it.
//
// A length measured through rotations with a 15-digit pi comes out a few units
// off in the 14th digit (64 as 63.999999999999986, which truncation would
// write as 63.999). Snapping it to the 1e-10 grid restores the intended
// length. The writer's dimension command (its own value text when none is
// given), the construction's value text and its finiteness check, and the
// preview's value text all snap this way.
#pragma once

#include <cmath>

#include "support/MyFunc.h"

// Int(length / 1e-10 + 0.5) * 1e-10, in long double with the long double
// nearest 1e-10, rounded once to double.
inline double SnapLength(double length) {
  const long double steps = static_cast<long double>(length) / kTol + 0.5L;
  return static_cast<double>(std::trunc(steps) * kTol);
}
