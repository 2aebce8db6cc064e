// One preview update as the dialog makes it on every control change: the
// checks, the construction on the light copy and the display list. Once for
// a typical selection (the picked line alone) and once with 1,000,000 more
// entities in the selection, which must cost the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/ExeDir.h"
#include "app/MemoryControls.h"
#include "app/PreviewModel.h"
#include "app/Unit1.h"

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

}  // namespace

BENCHMARK(Update)->Arg(0)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
