// The page that every back end draws: the drawing fitted above a band of
// legend lines, a margin from every edge, or a message in centred lines
// instead of the drawing. The sizes are pixels at 96 DPI scaled to the back
// end's DPI (the SVG's is 96); a back end only draws what the page places.
#pragma once

#include <string_view>
#include <vector>

#include "preview/DisplayList.h"
#include "preview/View.h"
#include "support/MyFunc.h"

namespace kx52::preview {

// The DPI rounding is a number routine of support/ (MyFunc.h).
using ::kDesignDpi;
using ::ScalePixels;

struct Page {
  int width = 0, height = 0;  // pixels
  int margin = 0;             // kept free around the drawing and the message
  int legendSize = 0;         // font height of the legend and of the message
  int lineHeight = 0;         // legend lines, baseline to baseline
  int legendLines = 0;
  int band = 0;               // the legend's strip under the drawing; 0 without one

  double DrawingHeight() const { return height - band; }
  // The baseline of legend line `line`, counted from the top.
  int Baseline(int line) const { return height - band + (line + 1) * lineHeight; }
  // The view that shows `box` whole above the legend.
  View Fit(const Box& box) const;
};

// The page of width x height pixels with `legendLines` lines of legend.
Page LayOutPage(int width, int height, int legendLines, int dpi = kDesignDpi);

// A line of a message: its text and the middle of its baseline.
struct MessageLine {
  std::u16string_view text;
  P at;
};

// `text` (which must outlive the lines) broken into lines that fit the
// page's width, at least eight characters each, a character of two code
// units kept whole; the block centred on the page.
std::vector<MessageLine> LayOutMessage(const Page& page, std::u16string_view text);

}  // namespace kx52::preview
