// The page that both back ends draw (preview/Page.h).
#include <gtest/gtest.h>

#include <string>

#include "preview/Page.h"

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
    const kx52::preview::Page page = kx52::preview::LayOutPage(420, 400, c.lines, c.dpi);
    EXPECT_EQ(page.margin, c.margin) << what;
    EXPECT_EQ(page.legendSize, c.size) << what;
    EXPECT_EQ(page.lineHeight, c.line) << what;
    EXPECT_EQ(page.band, c.band) << what;
    EXPECT_DOUBLE_EQ(page.DrawingHeight(), 400 - c.band) << what;
    if (c.lines == 0) continue;
    EXPECT_EQ(page.Baseline(0), 400 - c.band + c.line) << what;
    EXPECT_EQ(page.Baseline(c.lines - 1), 400 - kx52::preview::ScalePixels(8, c.dpi)) << what;
    kx52::preview::Box box;
    box.Add({0, 0});
    box.Add({100, 100});
    const kx52::preview::View v = page.Fit(box);
    EXPECT_NEAR(v.ToPixel({0, 0}).y, page.DrawingHeight() - page.margin, 1e-9) << what;
  }
}

}  // namespace
