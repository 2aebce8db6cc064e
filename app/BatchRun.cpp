/*
 * Drives the dialog logic once against in-memory controls and turns what happened into an exit
 * code, an event log and a failure text. After the start-up check the tool is shown, its OK
 * handler called and the form closed, in that order. Whether the form asked to close separates a
 * failed check from a construction that was started, and then LastOutcome picks the code. One
 * table of codes and meanings supplies both the span and the help text.
 */
#include "app/BatchRun.h"

#include <string>
#include <utility>

#include "app/Construction.h"
#include "app/ExeDir.h"
#include "app/StartupCheck.h"
#include "app/Unit1.h"

namespace kx52 {
namespace {

constexpr BatchExitCode kExitCodes[] = {
    {kBatchDrawn, "drawn: JWC_TEMP.TXT rewritten, g513.dat saved"},
    {kBatchFailed, "JWC_TEMP.TXT could not be written (g513.dat saved), or out of memory"},
    {kBatchUsage, "wrong arguments; nothing read or written"},
    {kBatchInvalid, "a check of the dialog failed (also without g513.dat); nothing written"},
    {kBatchRefused, "the construction refused; JWC_TEMP.TXT untouched, g513.dat saved"},
    {kBatchNoExchangeFile, "JWC_TEMP.TXT missing, unreadable or empty; nothing written"},
    {kBatchBadPoint, "--text-at or --line-at not X,Y with two finite numbers; nothing read or written"},
};

}  // namespace

std::span<const BatchExitCode> BatchExitCodes() { return kExitCodes; }

std::string BatchExitCodeList() {
  std::string out = "Exit codes:\n";
  // Code 2, for example, gives "  2  wrong arguments; nothing read or written" and a line feed.
  for (const BatchExitCode& e : kExitCodes) {
    out += "  " + std::to_string(e.Code) + "  ";
    out += e.Meaning;
    out += '\n';
  }
  return out;
}

BatchResult RunBatch(std::u16string_view dir) { return RunBatch(dir, UserNumberFormat()); }

BatchResult RunBatch(std::u16string_view dir, const NumberFormat& valueFormat,
                     const PointMoves& moves) {
  BatchResult result;
  try {
    // Not started by the host: say so, and touch nothing.
    const std::u16string exeDir = WithTrailingDelimiter(dir);
    if (std::u16string message = ExchangeFileStartupMessage(exeDir); !message.empty()) {
      result.exitCode = kBatchNoExchangeFile;
      result.log.push_back({FormEvent::Kind::Message, std::move(message), MessageIcon::None});
      return result;
    }
    // Declared before the tool, which works on this form's controls through references, so that
    // the form is destroyed last.
    MemoryForm form;
    TForm1 tool(form.Controls(), exeDir);
    tool.ValueFormat = valueFormat;
    tool.Moves = moves;
    tool.FormShow();
    tool.Button1Click();
    // The window closes only when every check passed.
    const bool confirmed = form.Window.CloseRequested();
    tool.FormClose();
    // Copied after FormClose, so that anything logged while closing is included.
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
  // Reached after an exception, and also for NotRun and Failed, which leave the switch by break;
  // they share one failure text.
  result.exitCode = kBatchFailed;
  result.failure = u"out of memory";
  return result;
}

}  // namespace kx52
