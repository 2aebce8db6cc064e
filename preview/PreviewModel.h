// The live preview of what OK would write: the construction runs as for OK,
// on a light copy of what it reads, and its records become a display list.
// Nothing here writes a file or touches the model the dialog holds.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dimension/Construction.h"
#include "dimension/DimSettings.h"
#include "dimension/IndicatedPoints.h"
#include "exchange/JwwGaibu.h"
#include "drawing/DisplayList.h"

class TForm1;

namespace kx52 {

// A separate model holding only what the construction reads: the header, the
// current attributes, the indicated points, the picked line and the index
// entry after it (which decides whether a polyline block stays open). Its
// cost does not depend on the size of the selection.
std::unique_ptr<TJGdata> LightCopy(const TJGdata& jg);

enum class PreviewOutcome { Drawn, Invalid, Refused };

struct Preview {
  PreviewOutcome outcome = PreviewOutcome::Refused;
  preview::DisplayList list;           // the drawing, or the message instead
  std::vector<std::u16string> records; // what OK would append, in order
  // For placing by hand (Drawn only): the construction's plan, and the
  // indicated points it was made from (drawing units) by the host's number,
  // points[kMeasuredPoint] to points[kTextPoint].
  DimPlan plan;
  std::array<Pt, kTextPoint + 1> points{};
  // Which of points 4 and 3 stand moved from the host's (PreviewForm).
  bool textMoved = false;
  bool lineMoved = false;
};

// The preview for settings `ds`, the value text written with `valueFormat`
// (the dialog's ValueFormat); a non-empty `invalid` is the dialog's
// message that stops OK before the construction runs.
Preview BuildPreview(const TJGdata& jg, const DimSettings& ds, const NumberFormat& valueFormat,
                     std::u16string_view invalid);

// The preview of the dialog as it stands: its first failing check, else the
// construction with its current settings.
Preview PreviewForm(const TForm1& form);

}  // namespace kx52
