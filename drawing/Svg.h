// The SVG back end: a picture that any browser shows and tests can read.
// Texts stay <text> elements holding the record's characters.
#pragma once

#include <string>

#include "drawing/DisplayList.h"
#include "drawing/Page.h"

namespace kx52::preview {

// The page `plan` placed for `list`, UTF-8. Each part in its own group, for
// a stylesheet or a script: <g class="drawing"> (the records, clipped to the
// drawing area), "points" (each point a <g class="point" data-point="N"
// data-x="…" data-y="…"> at its page position, empty when its cross is left
// out), "offview" (the markers of points out of sight, each a <g
// class="marker" data-point="N"> with its <text>), "guides", "overview"
// (with a "points" group of its own) and "legend".
std::string RenderSvg(const DisplayList& list, const PagePlan& plan);

// The display list fitted into width x height pixels above one legend line.
std::string RenderSvg(const DisplayList& list, int width, int height);

}  // namespace kx52::preview
