#include "dialog/PreviewSettings.h"

#include "dialog/SettingsLayout.h"
#include "support/MyFunc.h"

namespace kx52 {
namespace {

// The trailing rows in table order: open, width, height.
enum Row : std::size_t { kOpen, kWidth, kHeight };

std::size_t Index(Row row) {
  return static_cast<std::size_t>(TrailingSettingsLines()[row].Line) - 1;
}

// A size the window could not take reads as the default.
int Size(const std::u16string& line) {
  const int v = StrToIntSafe(line);
  return kPreviewSizes.Contains(v) ? v : 0;
}

}  // namespace

PreviewState ReadPreviewLines(const std::vector<std::u16string>& lines) {
  PreviewState s;
  if (lines.size() > Index(kOpen)) s.open = StrToIntSafe(lines[Index(kOpen)]) != 0;
  // Both sizes or neither.
  if (lines.size() > Index(kHeight)) {
    s.width = Size(lines[Index(kWidth)]);
    s.height = Size(lines[Index(kHeight)]);
    if (s.width == 0 || s.height == 0) s.width = s.height = 0;
  }
  return s;
}

void AppendPreviewLines(std::vector<std::u16string>& lines, const PreviewState& state) {
  if (state == PreviewState{}) return;
  lines.resize(Index(kOpen));
  lines.push_back(FlagToStr(state.open));
  lines.push_back(IntToText(state.width));
  lines.push_back(IntToText(state.height));
}

}  // namespace kx52
