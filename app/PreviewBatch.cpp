#include "app/PreviewBatch.h"

#include "app/BatchRun.h"
#include "app/ExeDir.h"
#include "app/Explain.h"
#include "app/MemoryControls.h"
#include "app/PreviewModel.h"
#include "app/SettingSource.h"
#include "app/Unit1.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"
#include "preview/Svg.h"

namespace kx52 {

int RunSvg(std::u16string_view dir, std::u16string_view svgFile, std::string& err,
           const PointMoves& moves, RunExplanation* explain) {
  // The check of a plain run first, with its message and exit code; no picture.
  if (const std::u16string message = BatchStartupMessage(dir); !message.empty()) {
    err += platform::EncodeUtf8(message);
    err += '\n';
    return kBatchNoExchangeFile;
  }
  MemoryForm form;
  TForm1 tool(form.Controls(), WithTrailingDelimiter(dir));
  tool.Moves = moves;
  SetExplanation(tool, explain);
  tool.FormShow();
  const Preview p = PreviewForm(tool);
  // A failed check's message after the source of the value it is about, as a plain run prints it.
  if (const std::u16string cause = InvalidSettingSource(tool); !cause.empty()) {
    err += platform::EncodeUtf8(cause) + ": ";
  }
  // Closing without OK: nothing is written to DIR.
  tool.FormClose();
  if (!p.list.Drawing()) {
    err += platform::EncodeUtf8(p.list.message);
    err += '\n';
  }
  // The picture never replaces the files it is drawn from, however its name is spelt.
  const std::u16string folder = WithTrailingDelimiter(dir);
  for (const std::u16string& file : {ExchangeFilePath(folder), SettingsFilePath(folder)}) {
    if (!platform::SameFile(svgFile, file)) continue;
    err += "kx52-batch: " + platform::EncodeUtf8(svgFile) + " is " + platform::EncodeUtf8(file) +
           ": the picture is not written over it\n";
    return kBatchFailed;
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
