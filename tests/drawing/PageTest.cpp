// The page that both back ends draw (drawing/Page.h).
#include <gtest/gtest.h>

#include <string>

#include "drawing/Page.h"

namespace {

// The page that the SVG (96 DPI, one legend line) and the window (its DPI,
// five lines) both draw: each length of the 96-DPI design scaled as Windows
// scales (MulDiv); the last legend line as far above the bottom whatever the
// number of lines, the band holding every line, the drawing above the band.
TEST(Page, ScalesTheDesignAndKeepsTheLegendOnThePage) {
  const struct { int lines, dpi, margin, size, line, band; } cases[] = {
      {0, 96, 16, 13, 18, 0},     {1, 96, 16, 13, 18, 26},    {5, 96, 16, 13, 18, 98},
      {5, 120, 20, 16, 23, 125},  {5, 144, 24, 20, 27, 147},  {1, 192, 32, 26, 36, 52},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.lines) + " lines at " + std::to_string(c.dpi) + " DPI";
    const kx52::preview::Page page = kx52::preview::LayOutPage(520, 480, c.lines, c.dpi);
    EXPECT_EQ(page.margin, c.margin) << what;
    EXPECT_EQ(page.legendSize, c.size) << what;
    EXPECT_EQ(page.lineHeight, c.line) << what;
    EXPECT_EQ(page.band, c.band) << what;
    EXPECT_DOUBLE_EQ(page.DrawingHeight(), 480 - c.band) << what;
    if (c.lines == 0) continue;
    EXPECT_EQ(page.Baseline(0), 480 - c.band + c.line) << what;
    EXPECT_EQ(page.Baseline(c.lines - 1), 480 - kx52::preview::ScalePixels(8, c.dpi)) << what;
    kx52::preview::Box box;
    box.Add({0, 0});
    box.Add({100, 100});
    const kx52::preview::View v = page.Fit(box);
    EXPECT_NEAR(v.ToPixel({0, 0}).y, page.DrawingHeight() - page.margin, 1e-9) << what;
  }
}

// The legend takes at most a third of the page: a small page keeps as many
// of the first lines as fit, the drawing at least two thirds of the height.
TEST(Page, LegendKeepsTwoThirdsForTheDrawing) {
  const struct { int width, height, lines, dpi, kept; } cases[] = {
      {640, 520, 6, 96, 6}, {400, 300, 6, 96, 5}, {400, 200, 6, 96, 3},
      {200, 100, 6, 96, 1}, {100, 50, 6, 96, 0},  {960, 780, 6, 144, 6}, {640, 520, 6, 144, 5},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.dpi);
    const kx52::preview::Page page = kx52::preview::LayOutPage(c.width, c.height, c.lines, c.dpi);
    EXPECT_EQ(page.legendLines, c.kept) << what;
    EXPECT_LE(page.band * 3, c.height) << what;
  }
}

// A message of one to three lines: its baselines a line height apart (one
// and a half character heights) and symmetric about the page's middle, each
// centred across the page; the lines hold the text in order.
TEST(Page, CentresTheMessageLines) {
  const kx52::preview::Page page = kx52::preview::LayOutPage(420, 400, 1);
  const double size = page.legendSize;
  const auto perLine = static_cast<std::size_t>((page.width - 2.0 * page.margin) / size);
  ASSERT_EQ(perLine, 29u);
  for (const std::size_t count : {1u, 2u, 3u}) {
    SCOPED_TRACE(std::to_string(count) + " lines");
    const std::u16string text((count - 1) * perLine + 5, u'字');
    const auto lines = kx52::preview::LayOutMessage(page, text);
    ASSERT_EQ(lines.size(), count);
    std::u16string joined;
    for (std::size_t i = 0; i < count; ++i) {
      joined += lines[i].text;
      EXPECT_DOUBLE_EQ(lines[i].at.x, page.width / 2.0) << "line " << i;
      // Line i and line count-1-i lie as far above the middle as below it.
      EXPECT_DOUBLE_EQ(lines[i].at.y + lines[count - 1 - i].at.y, static_cast<double>(page.height)) << "line " << i;
      if (i > 0) {
        EXPECT_DOUBLE_EQ(lines[i].at.y - lines[i - 1].at.y, 1.5 * size) << "line " << i;
      }
    }
    EXPECT_EQ(joined, text);
  }
}

// A character beyond the basic plane is never cut in two at a line's end:
// the first and the last low half (U+10000 and U+10FFFF) as well as one
// between.
TEST(Page, MessageLinesKeepSurrogatePairsWhole) {
  const kx52::preview::Page page = kx52::preview::LayOutPage(420, 400, 1);
  const auto perLine = static_cast<std::size_t>((page.width - 2.0 * page.margin) / page.legendSize);
  for (const std::u16string pair : {u"\U00010000", u"\U00020BB7", u"\U0010FFFF"}) {
    SCOPED_TRACE(static_cast<int>(pair[1]));
    // The pair straddles the first line's end.
    const std::u16string text = std::u16string(perLine - 1, u'字') + pair + u"字";
    const auto lines = kx52::preview::LayOutMessage(page, text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::u16string(lines[0].text), std::u16string(perLine - 1, u'字'));
    EXPECT_EQ(std::u16string(lines[1].text), pair + u"字");
  }
}

}  // namespace
