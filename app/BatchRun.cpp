#include "app/BatchRun.h"

#include "app/ExeDir.h"
#include "app/Unit1.h"

namespace kx52 {

BatchResult RunBatch(std::u16string_view dir) {
  BatchResult result;
  try {
    MemoryForm form;
    TForm1 tool(form.Controls(), WithTrailingDelimiter(dir));
    tool.FormShow();
    tool.Button1Click();
    // The window closes only when every check passed.
    const bool confirmed = form.Window.CloseRequested();
    tool.FormClose();
    result.log = form.Log;
    if (!confirmed) {
      result.exitCode = kBatchInvalid;
      return result;
    }
    switch (tool.LastOutcome) {
      case GaibuOutcome::Drawn: result.exitCode = kBatchDrawn; return result;
      case GaibuOutcome::Refused: result.exitCode = kBatchRefused; return result;
      case GaibuOutcome::SaveFailed:
        result.exitCode = kBatchFailed;
        result.failure = u"JWC_TEMP.TXT could not be written";
        return result;
      case GaibuOutcome::NotRun:
      case GaibuOutcome::Failed: break;
    }
  } catch (...) {
  }
  result.exitCode = kBatchFailed;
  result.failure = u"out of memory";
  return result;
}

}  // namespace kx52
