// Placing the value text and the dimension line by hand: a pointer position
// in drawing units becomes indicated point 4 or 3, with snaps to the places a
// draughtsman wants exactly. The snapped point is found in the construction's
// own local frame and arithmetic (DimGeometry, PlanPlacement), so that the
// construction reads from it the midpoint or the extension line's position
// itself, bit for bit, not a neighbour of it. Shared by the preview window
// and its tests; nothing here knows pixels beyond the snap radius it is handed.
#pragma once

#include <string_view>

#include "dimension/Construction.h"
#include "dimension/Pt.h"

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

// A drag this close to the drawing area's edge (pixels at 96 DPI) scrolls the view.
inline constexpr int kEdgeBandPixels = 12;

// kSnapPixels at `dpi`, in drawing units for a view of `pixelsPerUnit`.
double SnapRadius(int dpi, double pixelsPerUnit);

// Point 4 for a text dragged to `wanted` (drawing units of the current layer
// group). With `snap`, a local x within `radius` of the midpoint of the
// extension lines ((P1.x + R2.x) / 2) or of either line (P1.x, R2.x) snaps to
// the nearest of them. The point returned then has, as the construction
// turns point 4, exactly that local x whenever a point near the drop has it:
// the search takes the 129 doubles nearest to the point at that x and the
// dropped local y in the coordinate that moves the local x least, and every
// value of the other coordinate. The local y (which the construction does
// not use) stays within a few units in its last place of the dropped one.
// Where no such point has the x (at the drop's distance from P1 the
// construction's sums are coarser than the x's last place; only points much
// nearer P1 across could have it), the point is the one of them whose local
// x is nearest, never one on the other side of the extension line snapped
// to, so the placement mode is always the snap's.
Placed PlaceText(const DimGeometry& g, Pt wanted, double radius, bool snap);

// The value text as it stood when a drag took hold of it: the construction's
// frame then, point 4 then, the text's width as the construction places it
// (PaperWidth times the scale) and where its centre stood along the
// dimension (local x): on point 4 in mode 0, half a width beyond it outside.
struct TextGrip {
  DimGeometry frame;
  Pt start;
  double width = 0.0;
  double centre = 0.0;
  double shift = 0.0;  // centre - point 4's local x at the press
};

TextGrip GripText(const DimPlan& plan, Pt point4);

// Point 4 for the text of `grip` dragged by `delta` (drawing units: the
// pointer now less the pointer at the press). The text is wanted where it
// stood, moved along the dimension by the delta; point 4 is the one that
// draws it there: its local x is the text's centre in mode 0, the text's
// inner end outside. With `snap`, the drawn text is caught by the nearest of:
// its centre within `radius` of the midpoint of the extension lines
// (Centre), its inner end within `radius` of either line when it stands
// outside (StartOutside, EndOutside); the point is then PlaceText's exact one.
// Without a snap the text follows the pointer exactly, except in the band of
// half a text width just outside each extension line: no point 4 centres a
// text there (a point 4 on the line already puts it outside, half a width
// further out), so the text stands at the nearer of the two places it can
// have, centred just inside the line or outside beginning at the line, never
// more than a quarter of its width from where it is wanted.
Placed DragText(const TextGrip& grip, Pt delta, double radius, bool snap);

// The text's next snap from `grip` in the direction `towards` (drawing units,
// an arrow key's direction) along the dimension, in the order outside the
// start, centre, outside the end: the drag that takes the text there, placed
// by DragText. A snap within `here` of where the text stands is passed over;
// Snap None (and point 4 as it stands) where no snap lies that way.
Placed NextTextSnap(const TextGrip& grip, Pt towards, double here, double radius);

// Point 3 for a dimension line dragged to `wanted`. With `snap`, a position
// within `radius` of the host's point 3, across the line, is that point.
Placed PlaceLine(const DimGeometry& g, Pt host, Pt wanted, double radius, bool snap);

// The line's snap in the direction `towards` (an arrow key's, drawing units)
// across the dimension from point 3 at `at`: the host's point 3 when it lies
// that way, farther than `here`; else Snap None at `at`.
Placed NextLineSnap(const DimGeometry& g, Pt host, Pt at, Pt towards, double here);

// The part under `at`: the value text's box (grown by `radius`) first, then
// the dimension line within `radius`.
DragPart PartAt(const DimPlan& plan, Pt at, double radius);

// Where the value text stands, in the legend's words (placement mode 0, 1, 2).
std::u16string_view TextStandsWords(int mode);

}  // namespace kx52
