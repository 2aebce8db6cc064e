// The preview window's place beside the dialog, worked cases: each side, the
// shrinking down to the minimum, the place over the dialog clear of its
// caption and buttons, a dialog off the work area; the move onto a work
// area; the dialog's caption, OK and Cancel at three DPIs. The rules over
// generated screens are in PreviewPlaceProperties.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/PreviewPlace.h"

using namespace kx52;

namespace {

std::string Text(const PixelRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + " - " + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

// The caption and a row of buttons at the bottom right, as the Wine test of
// the window places them around its dialogs.
std::vector<PixelRect> CaptionAndButtons(const PixelRect& d) {
  return {{d.Left, d.Top, d.Right, d.Top + 30}, {d.Right - 200, d.Bottom - 50, d.Right - 10, d.Bottom - 20}};
}

TEST(PreviewPlace, WorkedCases) {
  const PixelSize wanted{640, 520}, minimum{360, 300};
  const struct Case {
    const char* name;
    PixelRect work, dialog;
    PixelSize wanted, minimum;
    PixelRect placed;
  } cases[] = {
      // At the wanted size on the right, its top moved up onto the work area.
      {"low on a 1920 x 1040 work area",
       {0, 0, 1920, 1040}, {100, 600, 500, 1000}, wanted, minimum, {500, 520, 1140, 1040}},
      {"room on the right", {0, 0, 1920, 1040}, {100, 100, 500, 600}, wanted, minimum, {500, 100, 1140, 620}},
      {"just the wanted width on the right",
       {0, 0, 1140, 1040}, {100, 600, 500, 1000}, wanted, minimum, {500, 520, 1140, 1040}},
      {"just the wanted height", {0, 0, 1920, 520}, {100, 100, 500, 400}, wanted, minimum, {500, 0, 1140, 520}},
      {"the user's size below the minimum, just room for it",
       {0, 0, 800, 600}, {100, 100, 600, 500}, {200, 150}, minimum, {600, 100, 800, 250}},
      {"above the work area's top", {0, 40, 1920, 1080}, {100, 10, 500, 510}, wanted, minimum, {500, 40, 1140, 560}},
      {"room on the left only", {0, 0, 1920, 1040}, {1300, 100, 1700, 600}, wanted, minimum, {660, 100, 1300, 620}},
      {"a second monitor's work area",
       {-1280, 0, 0, 1024}, {-500, 300, -100, 800}, wanted, minimum, {-1140, 300, -500, 820}},
      // Narrower beside it, right before left: the largest area wins.
      {"narrower beside", {0, 0, 1280, 1024}, {420, 100, 860, 900}, wanted, minimum, {860, 100, 1280, 620}},
      {"narrower beside, more room on the left",
       {0, 0, 1280, 1024}, {500, 100, 900, 900}, wanted, minimum, {0, 100, 500, 620}},
      {"below, the widest", {0, 0, 1280, 1024}, {100, 0, 1180, 500}, wanted, minimum, {100, 500, 740, 1020}},
      {"below, moved left onto the work area",
       {0, 0, 1280, 1024}, {900, 0, 1200, 500}, {1000, 520}, minimum, {280, 500, 1280, 1020}},
      {"above, less high than wanted", {0, 0, 1280, 1024}, {100, 400, 1180, 1024}, wanted, minimum, {100, 0, 740, 400}},
      {"above, just the minimum high", {0, 0, 1280, 1024}, {100, 300, 1180, 1024}, wanted, minimum, {100, 0, 740, 300}},
      // No side holds the minimum: over the dialog, clear of the caption and the buttons.
      {"144 DPI on 1280 pixels", {0, 0, 1280, 984}, {260, 60, 1020, 960}, {960, 780}, {540, 450}, {740, 90, 1280, 540}},
      {"over it, below its caption", {0, 0, 1024, 728}, {250, 100, 774, 728}, wanted, minimum, {664, 130, 1024, 430}},
      {"the dialog larger than the work area",
       {0, 0, 800, 600}, {-100, -50, 1000, 900}, wanted, minimum, {440, 0, 800, 300}},
      {"the minimum larger than the work area",
       {0, 0, 300, 200}, {-100, -50, 526, 396}, wanted, minimum, {0, 0, 300, 200}},
      // The dialog off the work area (over a task bar, past the screen's
      // edge): beside the work area's edge there, never past it.
      {"left of a work area right of a task bar",
       {60, 0, 1920, 1080}, {-400, 100, 50, 600}, wanted, minimum, {60, 100, 700, 620}},
      {"right of a work area left of a task bar",
       {0, 0, 1860, 1080}, {1870, 100, 2300, 600}, wanted, minimum, {1220, 100, 1860, 620}},
      {"below a work area above a task bar",
       {0, 0, 1024, 728}, {249, 740, 775, 1186}, wanted, minimum, {249, 208, 889, 728}},
      {"above a work area below a task bar",
       {0, 40, 1024, 768}, {249, -420, 775, 30}, wanted, minimum, {249, 40, 889, 560}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PixelRect> keep = CaptionAndButtons(c.dialog);
    const PixelRect r = PlaceBeside(c.dialog, c.work, c.wanted, c.minimum, keep);
    EXPECT_EQ(r, c.placed) << Text(r) << ", expected " << Text(c.placed);
  }
}

// Over the dialog the places tried are the work area's right edge, then its
// left, each at the dialog's top and then above and below each kept
// rectangle; with none clear, the first of them.
TEST(PreviewPlace, OverTheDialogTheFirstClearPlace) {
  const PixelRect work{0, 0, 1000, 700}, dialog{200, 50, 800, 650};
  const PixelSize wanted{640, 520}, minimum{400, 300};
  const struct Case {
    const char* name;
    std::vector<PixelRect> keep;
    PixelRect placed;
  } cases[] = {
      {"nothing kept", {}, {600, 50, 1000, 350}},
      {"the caption", {{200, 50, 800, 80}}, {600, 80, 1000, 380}},
      {"the caption, buttons low on the right", {{200, 50, 800, 80}, {650, 360, 790, 390}}, {600, 390, 1000, 690}},
      {"a column on the right: the left edge", {{900, 0, 1000, 700}}, {0, 50, 400, 350}},
      {"a band across: above it", {{0, 320, 1000, 420}}, {600, 20, 1000, 320}},
      {"nothing clear: the first place", {{0, 0, 1000, 700}}, {600, 50, 1000, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelRect r = PlaceBeside(dialog, work, wanted, minimum, c.keep);
    EXPECT_EQ(r, c.placed) << Text(r) << ", expected " << Text(c.placed);
  }
}

TEST(PreviewPlace, IntoTheWorkArea) {
  const PixelRect work{0, 40, 1920, 1080};
  const struct Case {
    const char* name;
    PixelPoint at;
    PixelSize size;
    PixelPoint moved;
  } cases[] = {
      {"inside", {100, 200}, {500, 400}, {100, 200}},
      {"touching the right and bottom edges", {1420, 680}, {500, 400}, {1420, 680}},
      {"off the left and top", {-300, 0}, {500, 400}, {0, 40}},
      {"off the right and bottom", {1800, 1000}, {500, 400}, {1420, 680}},
      {"far off", {-9000, 9000}, {500, 400}, {0, 680}},
      {"wider and higher than the work area", {300, 300}, {2000, 1100}, {0, 40}},
      {"exactly the work area", {-5, 50}, {1920, 1040}, {0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelPoint p = IntoWorkArea(work, c.at, c.size);
    EXPECT_EQ(p.X, c.moved.X);
    EXPECT_EQ(p.Y, c.moved.Y);
  }
}

// The caption down to the client area; OK and Cancel in the panel at the
// client area's bottom, each edge of the design scaled (half away from zero).
TEST(PreviewPlace, DialogKeepClearAtThreeDpis) {
  const struct Case {
    int dpi;
    PixelRect dialog;
    PixelPoint client;
    PixelRect caption, ok, cancel;
  } cases[] = {
      {96, {100, 100, 626, 536}, {103, 126}, {100, 100, 626, 126}, {107, 496, 192, 531}, {203, 496, 333, 531}},
      {144, {10, 20, 790, 680}, {14, 58}, {10, 20, 790, 58}, {20, 613, 148, 666}, {164, 613, 359, 666}},
      // 112.5 %: an edge scaled is not the sum of a scaled left and width.
      {108, {100, 100, 680, 590}, {103, 126}, {100, 100, 680, 126}, {108, 543, 203, 582}, {216, 543, 362, 582}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const std::vector<PixelRect> keep = DialogKeepClear(c.dialog, c.client, c.dpi);
    ASSERT_EQ(keep.size(), 3u);
    EXPECT_EQ(keep[0], c.caption) << Text(keep[0]);
    EXPECT_EQ(keep[1], c.ok) << Text(keep[1]);
    EXPECT_EQ(keep[2], c.cancel) << Text(keep[2]);
  }
}

}  // namespace
