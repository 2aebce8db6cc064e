#include "app/PreviewBatch.h"

#include "app/BatchRun.h"
#include "app/ExeDir.h"
#include "app/MemoryControls.h"
#include "app/PreviewModel.h"
#include "app/Unit1.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"
#include "preview/Svg.h"

namespace kx52 {

int RunSvg(std::u16string_view dir, std::u16string_view svgFile, std::string& err,
           const PointMoves& moves) {
  MemoryForm form;
  TForm1 tool(form.Controls(), WithTrailingDelimiter(dir));
  tool.Moves = moves;
  tool.FormShow();
  const Preview p = PreviewForm(tool);
  // Closing without OK: nothing is written to DIR.
  tool.FormClose();
  if (!p.list.Drawing()) {
    err += platform::EncodeUtf8(p.list.message);
    err += '\n';
  }
  if (!platform::ReplaceFileAtomic(svgFile, preview::RenderSvg(p.list, 800, 600))) {
    err += "kx52-batch: the picture could not be written\n";
    return kBatchFailed;
  }
  switch (p.outcome) {
    case PreviewOutcome::Drawn: return kBatchDrawn;
    case PreviewOutcome::Invalid: return kBatchInvalid;
    case PreviewOutcome::Refused: return kBatchRefused;
  }
  return kBatchFailed;
}

}  // namespace kx52
