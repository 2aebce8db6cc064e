// The host's point markers as outlines: what "pt x y bai ang code" looks like.
#pragma once

#include "drawing/DisplayList.h"

namespace kx52::preview {

// A point marker at `at`, `bai` times its paper size (`paperUnit` drawing
// units per paper millimetre), turned to `angle` degrees: the direction in
// which an arrow-like marker points. Codes outside 1..11 draw a small dot.
void AddMarker(DisplayList& out, P at, double bai, double angle, int code, double paperUnit,
               Pen pen, int record);

}  // namespace kx52::preview
