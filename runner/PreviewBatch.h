// kx52-batch --svg OUT.svg DIR: the picture of what OK would write for DIR.
#pragma once

#include <string>
#include <string_view>

#include "dimension/MovedPoints.h"
#include "preview/PreviewModel.h"

namespace kx52 {

class RunExplanation;

// The picture's size in pixels: the preview window's default page.
struct SvgSize {
  int Width = 640, Height = 520;
};

// "WxH" with each between 100 and 20000; false leaves `size` as it was.
bool ReadSvgSize(std::u16string_view text, SvgSize& size);

// The SVG of `p`: the window's page at 96 DPI with its first view.
std::string PreviewPicture(const Preview& p, SvgSize size = {});

// Writes the preview of DIR as SVG to `svgFile` and changes nothing in DIR.
// Returns the exit code OK would give (0 drawn, 3 a check stops, 4 refused,
// 5 the start-up check stops: no picture; 1 when the picture cannot be
// written); the message, as the runner prints it, goes to `err`. `moves`
// stand in for the host's points 4 and 3; `explain` watches the reads (Explain.h).
int RunSvg(std::u16string_view dir, std::u16string_view svgFile, std::string& err,
           const PointMoves& moves = {}, SvgSize size = {}, RunExplanation* explain = nullptr);

}  // namespace kx52
