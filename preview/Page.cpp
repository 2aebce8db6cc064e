/*
 * Splits a page's height into a drawing area above a legend strip, and breaks a message into lines
 * centred on the page. LayOutPage fixes the sizes in scaled pixels, and Fit and LayOutMessage then
 * work from them.
 */
#include "preview/Page.h"

#include <algorithm>

#include "preview/Style.h"

namespace kx52::preview {

View Page::Fit(const Box& box) const { return preview::Fit(box, width, DrawingHeight(), margin); }

Page LayOutPage(int width, int height, int legendLines, int dpi) {
  Page p;
  p.width = width;
  p.height = height;
  p.margin = ScalePixels(kMargin, dpi);
  p.legendSize = ScalePixels(kLegendSize, dpi);
  p.lineHeight = ScalePixels(kLegendLine, dpi);
  p.legendLines = std::max(legendLines, 0);
  // Room under the last baseline for the descenders.
  p.band = p.legendLines == 0 ? 0 : p.legendLines * p.lineHeight + ScalePixels(kLegendBelow, dpi);
  return p;
}

std::vector<MessageLine> LayOutMessage(const Page& page, std::u16string_view text) {
  // Characters as wide as they are high: no back end needs to measure.
  const double size = page.legendSize > 0 ? page.legendSize : 1.0;
  // A page 300 wide with margin 10 and size 14 gives 280 / 14 = 20 code units a line.
  const auto perLine = static_cast<std::size_t>(std::max(8.0, (page.width - 2.0 * page.margin) / size));
  std::vector<MessageLine> lines;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = std::min(perLine, text.size() - i);
    // A cut between the two halves of a surrogate pair moves back by one unit; with at least eight
    // units per line, n stays above zero and the loop advances.
    if (i + n < text.size() && text[i + n] >= 0xDC00 && text[i + n] <= 0xDFFF &&
        text[i + n - 1] >= 0xD800 && text[i + n - 1] <= 0xDBFF) {
      --n;
    }
    lines.push_back({text.substr(i, n), {}});
    i += n;
  }
  const double lineHeight = size * 1.5;
  double y = page.height / 2.0 - lineHeight * (static_cast<double>(lines.size()) - 1) / 2;
  for (MessageLine& line : lines) {
    line.at = {page.width / 2.0, y};
    y += lineHeight;
  }
  return lines;
}

}  // namespace kx52::preview
