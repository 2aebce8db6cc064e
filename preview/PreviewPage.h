// The preview's page as the window and kx52-batch --svg both draw it: the
// view by its rule, the marks of the indicated points beside (never over)
// the value text, the overview in a corner the text leaves free, the snap's
// guide and the legend. The back ends only draw what this places.
#pragma once

#include "preview/DragPlacement.h"
#include "preview/PreviewLegend.h"
#include "preview/PreviewModel.h"
#include "drawing/Page.h"

namespace kx52 {

// The window's default size and the picture's, pixels at 96 DPI.
inline constexpr int kPreviewDefaultWidth = 640;
inline constexpr int kPreviewDefaultHeight = 520;

struct PageRequest {
  int width = kPreviewDefaultWidth, height = kPreviewDefaultHeight;  // pixels
  int dpi = preview::kDesignDpi;
  ViewRule rule = ViewRule::First;
  preview::View view;          // the view under ViewRule::Free
  bool overview = true;        // false: the user hid it
  PlaceSnap snap = PlaceSnap::None;  // the snap of the drag going on
  bool keepTextInSight = false;  // under ViewRule::Free: `view` panned, never zoomed, to the whole value text
};

// The page of `p` for `r`: for a message only the page itself.
preview::PagePlan LayOutPreview(const Preview& p, const PageRequest& r);

// The view that puts the drawing point under `at` (pixels of the overview's
// frame) at the centre of the drawing area: a click or drag in the overview.
preview::View ViewFromOverview(const preview::PagePlan& plan, preview::P at);

}  // namespace kx52
