/*
 * Places everything on a page in pixels before a back end draws it. LayOutPage must come first: it
 * settles the margin and the legend's band, and Page::Fit then frames the drawing in the height
 * that the band leaves. LayOutMessage needs only the page's size, margin and font height. Bounds,
 * Box and Overlaps work on finished pixel boxes and keep no state.
 */
#include "drawing/Page.h"

#include <algorithm>
#include <cmath>

#include "drawing/Style.h"

namespace kx52::preview {

View Page::Fit(const Box& box) const { return preview::Fit(box, width, DrawingHeight(), margin); }

Page LayOutPage(int width, int height, int legendLines, int dpi) {
  Page p;
  p.width = width;
  p.height = height;
  p.margin = ScalePixels(kMargin, dpi);
  p.legendSize = ScalePixels(kLegendSize, dpi);
  p.lineHeight = ScalePixels(kLegendLine, dpi);
  // The legend takes at most a third of the height: a small page keeps its first lines.
  const int lineHeight = std::max(p.lineHeight, 1);
  // Integer division drops a part line: 200 pixels at 96 DPI give 66, less 8 below is 58, so 3
  // lines of 18. A very low page would go negative, and std::clamp needs an upper bound not below
  // 0.
  const int fitting = std::max((height / 3 - ScalePixels(kLegendBelow, dpi)) / lineHeight, 0);
  p.legendLines = std::clamp(legendLines, 0, fitting);
  // Room under the last baseline for the descenders.
  p.band = p.legendLines == 0 ? 0 : p.legendLines * p.lineHeight + ScalePixels(kLegendBelow, dpi);
  return p;
}

Rect Bounds(const Quad& q) {
  Rect r{q[0].x, q[0].y, q[0].x, q[0].y};
  for (const P& p : q) {
    r.x1 = std::min(r.x1, p.x);
    r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x);
    r.y2 = std::max(r.y2, p.y);
  }
  return r;
}

Rect OffviewMark::Box() const {
  Rect r = labelBox;
  for (const P& p : arrow) {
    r.x1 = std::min(r.x1, p.x), r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x), r.y2 = std::max(r.y2, p.y);
  }
  return r;
}

bool Overlaps(const Quad& q, const Rect& r) {
  // Separating axes: the rectangle's two and the quad's edge normals.
  const Rect b = Bounds(q);
  // These are the rectangle's own two axes. Boxes that only touch do not overlap, hence <= and >=.
  if (b.x2 <= r.x1 || b.x1 >= r.x2 || b.y2 <= r.y1 || b.y1 >= r.y2) return false;
  const Quad corners = {P{r.x1, r.y1}, P{r.x2, r.y1}, P{r.x2, r.y2}, P{r.x1, r.y2}};
  for (std::size_t i = 0; i < q.size(); ++i) {
    const P e = {q[(i + 1) % 4].x - q[i].x, q[(i + 1) % 4].y - q[i].y};
    const P n = {-e.y, e.x};
    // Two equal corners make an edge without direction. Every projection on it would be 0, which
    // the test below would take for a gap.
    if (n.x == 0 && n.y == 0) continue;
    // The normal keeps its length: both shapes are scaled alike, so comparisons hold.
    auto along = [&](P p) { return p.x * n.x + p.y * n.y; };
    double qlo = along(q[0]), qhi = qlo, rlo = along(corners[0]), rhi = rlo;
    for (const P& p : q) qlo = std::min(qlo, along(p)), qhi = std::max(qhi, along(p));
    for (const P& p : corners) rlo = std::min(rlo, along(p)), rhi = std::max(rhi, along(p));
    if (qhi <= rlo || rhi <= qlo) return false;
  }
  return true;
}

std::vector<MessageLine> LayOutMessage(const Page& page, std::u16string_view text) {
  // Characters as wide as they are high: no back end needs to measure.
  const double size = page.legendSize > 0 ? page.legendSize : 1.0;
  // A page 640 wide with margin 16 and size 13 takes 608 / 13, cut to 46 characters. The floor of
  // eight also covers a page narrower than its margins.
  const auto perLine = static_cast<std::size_t>(std::max(8.0, (page.width - 2.0 * page.margin) / size));
  std::vector<MessageLine> lines;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = WholeCharsPrefix(text.substr(i), perLine);
    lines.push_back({text.substr(i, n), {}});
    i += n;
  }
  const double lineHeight = size * 1.5;
  // Half the lines' span goes above the middle: three lines of size 13 on a 400 pixel page stand
  // at 180.5, 200 and 219.5.
  double y = page.height / 2.0 - lineHeight * (static_cast<double>(lines.size()) - 1) / 2;
  for (MessageLine& line : lines) {
    line.at = {page.width / 2.0, y};
    y += lineHeight;
  }
  return lines;
}

}  // namespace kx52::preview
