// Placing the value text and the dimension line by hand: a pointer position
// in drawing units becomes indicated point 4 or 3, with snaps to the places a
// draughtsman wants exactly. Everything is computed in the construction's own
// local frame (DimGeometry), so a snapped point gives the construction
// exactly the midpoint or the extension line's position, not a pixel's worth
// of rounding. Shared by the preview window and its tests; nothing here knows
// pixels beyond the snap radius it is handed.
#pragma once

#include <string_view>

#include "app/Construction.h"

namespace kx52 {

// What the pointer can take hold of in the preview.
enum class DragPart { None, Text, Line };

enum class PlaceSnap {
  None,
  Centre,        // text centred exactly between the extension lines
  StartOutside,  // text beginning exactly at the start extension line, outside
  EndOutside,    // text beginning exactly at the end extension line, outside
  HostLine,      // dimension line back at the host's point 3
};

struct Placed {
  Pt At;
  PlaceSnap Snap = PlaceSnap::None;
};

// Snaps catch within this many pixels at 96 DPI; the pointer is taken hold
// of within the same distance of the text or the line.
inline constexpr double kSnapPixels = 6.0;

// kSnapPixels at `dpi`, in drawing units for a view of `pixelsPerUnit`.
double SnapRadius(int dpi, double pixelsPerUnit);

// Point 4 for a text dragged to `wanted` (drawing units of the current layer
// group). With `snap`, a local x within `radius` of the midpoint of the
// extension lines, or of either line, becomes exactly that x; the local y
// (which the construction does not use) is kept.
Placed PlaceText(const DimGeometry& g, Pt wanted, double radius, bool snap);

// Point 3 for a dimension line dragged to `wanted`. With `snap`, a position
// within `radius` of the host's point 3, across the line, is that point.
Placed PlaceLine(const DimGeometry& g, Pt host, Pt wanted, double radius, bool snap);

// The part under `at`: the value text's box (grown by `radius`) first, then
// the dimension line within `radius`.
DragPart PartAt(const DimPlan& plan, Pt at, double radius);

// Where the value text stands, in the legend's words (placement mode 0, 1, 2).
std::u16string_view TextStandsWords(int mode);

}  // namespace kx52
