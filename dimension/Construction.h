// The dimension construction, split into pure planning steps and one emission.
//
// Every value the construction will write is computed first (geometry, value
// text, placement, ends) into a DimPlan; only a plan that passes every refusal
// test, non-finite numbers included, is written to the model's output buffer.
// A refused construction therefore leaves the model exactly as it was read.
#pragma once

#include <string>
#include <string_view>

#include "dimension/DimSettings.h"
#include "dimension/Pt.h"
#include "exchange/DimLength.h"
#include "exchange/JwwGaibu.h"
#include "support/MyFunc.h"

namespace kx52 {

enum class Refusal {
  None,
  NoLine,           // the selection holds no line
  LineWithoutLength,  // the picked line's ends lie closer than 1e-10: no direction
  NotDimension,     // the picked line lacks the dimension attribute
  ZeroLength,       // D1 and D2 coincide
  NotFinite,        // a number that would be written is infinite or not a number
};

// The confirmation-box text of a refusal; empty for Refusal::None.
std::u16string_view RefusalMessage(Refusal r);

// Dimension geometry: the picked line, the dimension line's ends, the picked
// line's lengthening and the second extension line. Drawing units of the
// current layer group unless noted.
struct DimGeometry {
  double S = 0.0;                  // scale of the current layer group
  Pt P1, P2;                       // picked line's ends, construction order
  double Theta = 0.0;              // dimension direction, degrees in [0, 180)
  bool Swapped = false;            // P1 came from (x2, y2)
  Pt D1, D2;                       // dimension line
  Pt R2, R3, RP2;                  // local frame: turned by -Theta about P1
  double TextGap = 0.0, ExtGap = 0.0, ExtOver = 0.0, ReverseOver = 0.0;
  double Length = 0.0;             // PointDistance(D1, D2), unsnapped

  // The picked line as it will be written, in its own layer group's units.
  double LineX1 = 0.0, LineY1 = 0.0, LineX2 = 0.0, LineY2 = 0.0;

  bool SecondExtension = false;    // the extension line at point 2 is drawn
  Pt E1, E2;
};

// The geometry, in the numbered steps of DimGeometry.cpp (the picked line,
// its direction, the dimension line's ends, the lengthening, the second
// extension line). Refuses NoLine, LineWithoutLength, NotDimension or ZeroLength.
Refusal PlanGeometry(const TJGdata& jg, const DimSettings& ds, DimGeometry& g);

// The value text with its text type.
struct DimValueText {
  Integer Mjs = 0;                 // text type number for S_Mjs: 0 free size, 1..10
  double W = 0.0, H = 0.0, D = 0.0;
  Integer C = 0;
  std::u16string Text;
  double PaperWidth = 0.0;         // estimated width in paper mm
};

// The numbered text type that stands for text type `n`: n itself for 1 to 10,
// type 1 for any other number. The value text takes it for the dialog's type
// and for the host's current one when that is no free size (0).
constexpr Integer NumberedTextType(Integer n) { return (n < 1 || n > 10) ? 1 : n; }

// valueFormat: the separators of the number in the value text, the user's
// (UserNumberFormat) in the tool; every other number keeps "." ungrouped.
DimValueText PlanValueText(const TJGdata& jg, const DimSettings& ds, double length,
                           const NumberFormat& valueFormat);

// The decimal and thousands separators of the user's regional settings, which
// the value text is read in on the drawing.
NumberFormat UserNumberFormat();

// Placement of the value text.
struct DimPlacement {
  double TextAngle = 0.0;
  int Mode = 0;                    // 0 centred, 1 outside the start, 2 outside the end
  double OutsideLength = 0.0;
  Pt T;                            // start of the text's base line
  Pt V;                            // direction vector, length 10
};

DimPlacement PlanPlacement(const DimGeometry& g, const DimValueText& v, Pt textPosition);

// One end of the dimension line.
struct DimEnd {
  Pt At;                           // D1 or D2
  double Angle = 0.0;              // a, degrees
  bool ExtraLine = false;          // reverse overshoot or the line under an outside text
  Pt ExtraEnd;
  bool Arrow = false;              // line arrow (two strokes) or a point marker
  Pt Stroke1, Stroke2;
  Integer MarkCode = 0;
};

struct DimEnds {
  double StartSize = 0.0, EndSize = 0.0;
  bool Reversed = false;
  DimEnd Start, End;
};

DimEnds PlanEnds(const DimGeometry& g, const DimPlacement& p, const DimSettings& ds);

struct DimPlan {
  DimGeometry Geometry;
  DimValueText Value;
  DimPlacement Placement;
  DimEnds Ends;
};

// Plans the whole construction; Refusal::None when it may be written.
Refusal PlanDimension(const TJGdata& jg, const DimSettings& ds, const NumberFormat& valueFormat,
                      DimPlan& plan);

// Appends the records of a plan to the output buffer (after "hd" ... up to the
// closing text type) and moves the lengthened end of the picked line.
void EmitDimension(TJGdata& jg, const DimSettings& ds, const DimPlan& plan);

}  // namespace kx52
