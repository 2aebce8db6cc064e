// The preview window's lines of g513.dat, the trailing rows of the settings
// table (SettingsLayout.h) after the dialog and the drawing state: open ("1")
// or closed ("0"), then its width and height in pixels at 96 DPI (0 for the
// default size). A file without them reads as closed at the default size, and
// a closed preview at the default size writes none, so that such a file stays
// as it always was.
#pragma once

#include <string>
#include <vector>

namespace kx52 {

struct PreviewState {
  bool open = false;
  int width = 0;   // 96-DPI pixels; 0 for the default
  int height = 0;

  bool operator==(const PreviewState&) const = default;
};

PreviewState ReadPreviewLines(const std::vector<std::u16string>& lines);
void AppendPreviewLines(std::vector<std::u16string>& lines, const PreviewState& state);

}  // namespace kx52
