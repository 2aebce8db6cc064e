// The page that every back end draws: the drawing fitted above a band of
// legend lines, a margin from every edge, or a message in centred lines
// instead of the drawing. The sizes are pixels at 96 DPI scaled to the back
// end's DPI (the SVG's is 96); a back end only draws what the page places.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/DisplayList.h"
#include "drawing/View.h"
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

// A rectangle of pixels, y down.
struct Rect {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  double Width() const { return x2 - x1; }
  double Height() const { return y2 - y1; }
  bool Contains(const Rect& r) const { return r.x1 >= x1 && r.y1 >= y1 && r.x2 <= x2 && r.y2 <= y2; }
  Rect Grown(double by) const { return {x1 - by, y1 - by, x2 + by, y2 + by}; }
  // True when the two share inner points (not only an edge).
  bool Meets(const Rect& r) const { return r.x1 < x2 && r.x2 > x1 && r.y1 < y2 && r.y2 > y1; }
};

// A box turned with its text: four corners in pixels, in order round it.
using Quad = std::array<P, 4>;
Rect Bounds(const Quad& q);
// True when the quad and the rectangle share a point (their insides, not
// only an edge).
bool Overlaps(const Quad& q, const Rect& r);

// An indicated point's mark: a cross and a label beside it, in pixels.
struct PointMark {
  int number = 0;  // the point's number, as its label names it
  P at;
  bool cross = true;
  std::u16string label;  // empty: no label
  Rect labelBox;         // where the label stands
  Rect Cross(int half) const { return {at.x - half, at.y - half, at.x + half + 1, at.y + half + 1}; }
};

// A point that lies outside the drawing area: an arrow at the area's edge,
// on the side facing the point, with the point's name and its distance.
struct OffviewMark {
  int number = 0;
  std::array<P, 3> arrow{};  // the tip first, pointing at the point
  std::u16string label;      // "2  150 mm"
  Rect labelBox;
  // What a click takes hold of: the arrow and the label.
  Rect Box() const;
};

// The small picture of the whole drawing in a corner of the drawing area,
// with the part the view shows outlined, the measured points' crosses and
// the value text's box.
struct Overview {
  Rect frame;   // empty (0 wide) when not shown
  View view;    // the drawing into the frame (pixels relative to the page)
  Rect detail;  // the view's drawing area, in the frame
  std::vector<PointMark> points;  // crosses only, no labels
  int crossHalf = 0;
  Quad text{};                    // the value text's box
  bool hasText = false;
  bool Shown() const { return frame.Width() > 0; }
};

// A short dashed line of the snap, in pixels.
struct Guide {
  P a, b;
};

struct LegendRun {
  std::u16string Text;
  std::uint32_t Ink = 0;  // RGB
};
using LegendLine = std::vector<LegendRun>;

// Everything a back end draws for a drawing: the page, the view of the
// drawing, the value text's box, the marks of the points, the overview, the
// snap's guide and the legend lines, all placed.
struct PagePlan {
  Page page;
  View view;
  bool hasText = false;
  Quad text{};  // the value text's box, pixels
  std::vector<PointMark> points;
  std::vector<OffviewMark> offview;
  int crossHalf = 0;
  int labelSize = 0;
  Overview overview;
  std::vector<Guide> guides;
  std::vector<LegendLine> legend;

  Rect DrawingArea() const { return {0, 0, static_cast<double>(page.width), page.DrawingHeight()}; }
};

}  // namespace kx52::preview
