#include "runner/PreviewBatch.h"

#include "runner/BatchRun.h"
#include "dialog/ExeDir.h"
#include "runner/Explain.h"
#include "dialog/MemoryControls.h"
#include "preview/PreviewModel.h"
#include "preview/PreviewPage.h"
#include "dialog/SettingSource.h"
#include "dialog/Unit1.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"
#include "drawing/Svg.h"

namespace kx52 {

static_assert(SvgSize{}.Width == kPreviewDefaultWidth && SvgSize{}.Height == kPreviewDefaultHeight);

bool ReadSvgSize(std::u16string_view text, SvgSize& size) {
  int n[2] = {0, 0};
  std::size_t k = 0;
  for (const char16_t c : text) {
    if (c == u'x' && k == 0) {
      ++k;
    } else if (c >= u'0' && c <= u'9' && n[k] <= 20000) {
      n[k] = n[k] * 10 + (c - u'0');
    } else {
      return false;
    }
  }
  if (k != 1 || n[0] < 100 || n[0] > 20000 || n[1] < 100 || n[1] > 20000) return false;
  size = {n[0], n[1]};
  return true;
}

// The window's page at 96 DPI, its first view.
std::string PreviewPicture(const Preview& p, SvgSize size) {
  PageRequest r;
  r.width = size.Width;
  r.height = size.Height;
  return preview::RenderSvg(p.list, LayOutPreview(p, r));
}

int RunSvg(std::u16string_view dir, std::u16string_view svgFile, std::string& err,
           const PointMoves& moves, SvgSize size, RunExplanation* explain) {
  // The check of a plain run first, with its message and exit code; no picture.
  if (const std::u16string message = BatchStartupMessage(dir); !message.empty()) {
    err += platform::EncodeUtf8(message);
    err += '\n';
    return kBatchNoExchangeFile;
  }
  MemoryForm form;
  TForm1 tool(form.Controls(), WithTrailingDelimiter(dir));
  tool.Moves = moves;
  tool.StartedBy = StartedAs::Runner;
  SetExplanation(tool, explain);
  tool.FormShow();
  if (!tool.StartFailure.empty()) {  // the file could not be read to its end: no picture
    tool.FormClose();
    err += platform::EncodeUtf8(tool.StartFailure);
    err += '\n';
    return kBatchNoExchangeFile;
  }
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
  // The picture never takes the place of the files it is drawn from, however
  // its name is spelt and whether they are there yet or not: a g513.dat
  // written now would be read as settings by the next run.
  const std::u16string folder = WithTrailingDelimiter(dir);
  for (const std::u16string& file : {ExchangeFilePath(folder), SettingsFilePath(folder)}) {
    const std::u16string_view name = std::u16string_view(file).substr(folder.size());
    if (!platform::SameFile(svgFile, file) && !platform::NamesEntry(svgFile, folder, name)) continue;
    err += "kx52-batch: " + platform::EncodeUtf8(svgFile) + " is " + platform::EncodeUtf8(file) +
           ": the picture is not written over it\n";
    return kBatchFailed;
  }
  if (!platform::ReplaceFileAtomic(svgFile, PreviewPicture(p, size))) {
    err += "kx52-batch: " + platform::EncodeUtf8(svgFile) + ": the picture could not be written: " +
           platform::EncodeUtf8(platform::LastFailureReason()) + "\n";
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
