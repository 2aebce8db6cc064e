// The SVG back end: a picture that any browser shows and tests can read.
// Texts stay <text> elements holding the record's characters.
#pragma once

#include <string>

#include "preview/DisplayList.h"

namespace kx52::preview {

// The display list fitted into width x height pixels, UTF-8.
std::string RenderSvg(const DisplayList& list, int width, int height);

}  // namespace kx52::preview
