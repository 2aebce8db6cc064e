// One preview update as the dialog makes it on every control change: the
// checks, the construction on the light copy and the display list. Once for
// a typical selection (the picked line alone) and once with 1,000,000 more
// entities in the selection, which must cost the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "preview/DragPlacement.h"
#include "dialog/ExeDir.h"
#include "dialog/MemoryControls.h"
#include "preview/PreviewModel.h"
#include "dialog/Unit1.h"
#include "drawing/Svg.h"

namespace {

struct Dialog {
  kx52::MemoryForm form;
  TForm1 tool;
  explicit Dialog(int extraEntities)
      : tool(form.Controls(), kx52::WithTrailingDelimiter(
                                  (std::filesystem::path(KX52_SOURCE_DIR) / "examples" / "markers")
                                      .u16string())) {
    tool.FormShow();
    for (int i = 0; i < extraEntities; ++i) {
      const double y = i * 0.5;
      tool.JG->A_Line(100.0, y, 200.0, y);
    }
  }
};

void Update(benchmark::State& state) {
  static std::unique_ptr<Dialog> dialog;
  const int extra = static_cast<int>(state.range(0));
  dialog = std::make_unique<Dialog>(extra);
  if (dialog->tool.JG->EntN < extra) state.SkipWithError("the selection did not grow");
  for (auto _ : state) {
    kx52::Preview p = kx52::PreviewForm(dialog->tool);
    benchmark::DoNotOptimize(p);
    if (p.outcome != kx52::PreviewOutcome::Drawn) state.SkipWithError("nothing drawn");
  }
  state.counters["entities"] = dialog->tool.JG->EntN;
  dialog.reset();
}

// One step of a drag of the value text, as the preview window makes it on a
// mouse move: the pointer's way from the press to point 4 that draws the
// text there, with its snaps (DragText), the point into the
// form's model, the construction and the display list, and the picture
// drawn (here by the SVG back end, 420 x 340 pixels, standing in for GDI).
// The pointer walks across the dimension, through the snaps and out past
// both extension lines.
void DragUpdate(benchmark::State& state) {
  Dialog dialog(0);
  const kx52::Preview first = kx52::PreviewForm(dialog.tool);
  if (first.outcome != kx52::PreviewOutcome::Drawn) state.SkipWithError("nothing drawn");
  const kx52::DimGeometry frame = first.plan.Geometry;
  const kx52::TextGrip grip = kx52::GripText(first.plan, first.points[kx52::kTextPoint]);
  const double radius = kx52::SnapRadius(96, 0.05);
  const double xs = frame.P1.x, xe = frame.R2.x;
  int step = 0;
  for (auto _ : state) {
    const double t = -0.3 + 1.6 * ((step++ % 97) / 96.0);
    const kx52::Pt wanted = kx52::Rotate({xs + t * (xe - xs), frame.R3.y}, frame.P1, frame.Theta);
    const kx52::Placed placed = kx52::DragText(grip, {wanted.x - grip.start.x, wanted.y - grip.start.y}, radius, true);
    dialog.tool.Moves.Text = {true, placed.At};
    dialog.tool.ApplyMoves();
    kx52::Preview p = kx52::PreviewForm(dialog.tool);
    std::string svg = kx52::preview::RenderSvg(p.list, 420, 340);
    benchmark::DoNotOptimize(svg);
  }
}

}  // namespace

BENCHMARK(Update)->Arg(0)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
