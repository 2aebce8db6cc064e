// The measured length of a dimension as its value text states it.
//
// A length measured through rotations with a 15-digit pi comes out a few units
// off in the 14th digit (64 as 63.999999999999986, which truncation would
// write as 63.999). Snapping it to the 1e-10 grid restores the intended
// length. The writer's and the list builder's dimension commands (their own
// value text when none is given, DimCommandText), the construction's value text
// and its finiteness check, and the preview's legend all snap this way.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "support/MyFunc.h"

// Int(length / 1e-10 + 0.5) * 1e-10, in long double with the long double
// nearest 1e-10, rounded once to double.
inline double SnapLength(double length) {
  const long double steps = static_cast<long double>(length) / kTol + 0.5L;
  return static_cast<double>(std::trunc(steps) * kTol);
}

// The value text of a dimension command: the text given, or the snapped
// length of its line when the text holds nothing but spaces.
inline std::u16string DimCommandText(std::u16string_view m, double lx1, double ly1, double lx2, double ly2) {
  if (RemoveSpaces(m).empty()) return FloatToText(SnapLength(PointDistance(lx1, ly1, lx2, ly2)));
  return std::u16string(m);
}
