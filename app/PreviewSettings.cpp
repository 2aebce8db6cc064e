/*
 * Converts the preview window's open flag, width and height from and to three consecutive settings
 * lines, beginning at line kPreviewFirstLine.
 */
#include "app/PreviewSettings.h"

#include "support/MyFunc.h"

namespace kx52 {
namespace {

// A size the window could not take reads as the default.
int Size(const std::u16string& line) {
  const int v = StrToIntSafe(line);
  return v >= 100 && v <= 20000 ? v : 0;
}

}  // namespace

PreviewState ReadPreviewLines(const std::vector<std::u16string>& lines) {
  PreviewState s;
  const std::size_t first = kPreviewFirstLine - 1;
  if (lines.size() > first) s.open = StrToIntSafe(lines[first]) != 0;
  if (lines.size() > first + 2) {
    s.width = Size(lines[first + 1]);
    s.height = Size(lines[first + 2]);
    // The size counts only as a pair: 800 by 50 becomes 0 by 0.
    if (s.width == 0 || s.height == 0) s.width = s.height = 0;
  }
  return s;
}

void AppendPreviewLines(std::vector<std::u16string>& lines, const PreviewState& state) {
  if (state == PreviewState{}) return;
  // Pads with empty lines, or cuts, so that the flag lands exactly on line kPreviewFirstLine.
  lines.resize(kPreviewFirstLine - 1);
  lines.push_back(FlagToStr(state.open));
  lines.push_back(IntToText(state.width));
  lines.push_back(IntToText(state.height));
}

}  // namespace kx52
