// The first view of the preview: the new dimension itself (its line, the
// value text, its ends, the parts of the extension lines near them and room
// for the text outside either of them), at a
// size where the value text can be read, instead of the whole of the long
// extension lines with the text a few pixels high.
#pragma once

#include "app/Construction.h"
#include "preview/View.h"

namespace kx52 {

// The value text is shown this many pixels high at 96 DPI when the window
// has room for the dimension at that size.
inline constexpr double kFramedTextPixels = 12.0;

// The view of width x height pixels (`margin` pixels kept free at each edge)
// that frames the dimension of `plan` with the text `textPixels` high, or
// smaller when the dimension would not fit otherwise.
preview::View FrameDimension(const DimPlan& plan, double width, double height, double margin,
                             double textPixels);

}  // namespace kx52
