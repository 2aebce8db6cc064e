/*
 * Runs the dialog's code without a window and reduces what happened to an exit code, a log and a
 * failure text. RunBatch makes the start-up check, builds a TForm1 on in-memory controls, then
 * shows it, presses OK and closes it, in that order, as each step works on the state the one
 * before left. The outcome of closing is then mapped to a code. The table of exit codes and its
 * word-wrapped listing also live here.
 */
#include "runner/BatchRun.h"

#include <string>
#include <utility>

#include "dimension/Construction.h"
#include "dialog/ExeDir.h"
#include "runner/Explain.h"
#include "dialog/Leftovers.h"
#include "dialog/SettingSource.h"
#include "dialog/StartupCheck.h"
#include "dialog/Unit1.h"

namespace kx52 {
namespace {

// The list is printed from these rows in this order, so a new BatchExit value needs its row here.
// A row without a third text gets no --svg line.
constexpr BatchExitCode kExitCodes[] = {
    {kBatchDrawn, "drawn: JWC_TEMP.TXT rewritten, g513.dat saved", "OUT.svg drawn"},
    {kBatchFailed,
     "a file could not be written, or out of memory; standard error names the file and the reason, "
     "and a file not written keeps what it held",
     "OUT.svg not written"},
    {kBatchUsage, "wrong arguments; nothing read or written"},
    {kBatchInvalid,
     "a check of the dialog failed (also without g513.dat); nothing written; standard error names "
     "the g513.dat line or the default that gave the value",
     "OUT.svg shows the message"},
    {kBatchRefused, "the construction refused; JWC_TEMP.TXT untouched, g513.dat saved",
     "OUT.svg shows the message"},
    {kBatchNoExchangeFile,
     "JWC_TEMP.TXT missing, unreadable (also partway) or empty; nothing written; standard error names "
     "the file and the reason"},
    {kBatchBadPoint, "--text-at or --line-at not X,Y with two finite numbers; nothing read or written"},
    {kBatchChanged,
     "JWC_TEMP.TXT changed between the read and OK (another window of the host started the tool in "
     "DIR); nothing written: JWC_TEMP.TXT and g513.dat kept as they are"},
};

constexpr std::size_t kListWidth = 78;
// Five columns match a lead-in with a one-digit code; a code of two digits would shift the meaning
// out of line with its continuation.
constexpr std::string_view kIndent = "     ";  // under the meaning, past "  N  "

// Appends `words` after `line` (its indentation and any lead-in), wrapping at kListWidth.
void AppendWrapped(std::string& out, std::string line, std::string_view words) {
  // The first word goes straight after the lead-in, which brings its own blank. It is also never
  // wrapped, so a word wider than the list still gets printed.
  bool lineHasWords = false;
  while (!words.empty()) {
    const std::size_t end = words.find(' ');
    const std::string_view word = words.substr(0, end);
    words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
    // The 1 is the blank before the word: at 74 columns a word of 3 ends at 78 and stays, while a
    // word of 4 starts a new line.
    if (lineHasWords && line.size() + 1 + word.size() > kListWidth) {
      out += line + '\n';
      line = kIndent;
    } else if (lineHasWords) {
      line += ' ';
    }
    line += word;
    lineHasWords = true;
  }
  out += line + '\n';
}

// Takes the result by value and changes two fields, so leftovers and log entries gathered so far
// survive.
BatchResult OutOfMemory(BatchResult result) {
  result.exitCode = kBatchFailed;
  result.failure = u"out of memory";
  return result;
}

}  // namespace

std::span<const BatchExitCode> BatchExitCodes() { return kExitCodes; }

std::string BatchExitCodeList() {
  std::string out = "Exit codes:\n";
  for (const BatchExitCode& e : kExitCodes) {
    AppendWrapped(out, "  " + std::to_string(e.Code) + "  ", e.Meaning);
    if (!e.Svg.empty()) AppendWrapped(out, std::string(kIndent) + "--svg: DIR untouched, ", e.Svg);
  }
  return out;
}

std::u16string BatchStartupMessage(std::u16string_view dir) {
  return ExchangeFileStartupMessage(WithTrailingDelimiter(dir), StartedAs::Runner);
}

BatchResult RunBatch(std::u16string_view dir) { return RunBatch(dir, UserNumberFormat()); }

BatchResult RunBatch(std::u16string_view dir, const NumberFormat& valueFormat,
                     const PointMoves& moves, RunExplanation* explain) {
  BatchResult result;
  try {
    // Not started by the host: say so, and touch nothing.
    if (std::u16string message = BatchStartupMessage(dir); !message.empty()) {
      result.exitCode = kBatchNoExchangeFile;
      result.log.push_back({FormEvent::Kind::Message, std::move(message), MessageIcon::None});
      return result;
    }
    // Comes after the start-up check, so a folder without a usable exchange file loses nothing.
    result.leftovers = RemoveSaveLeftovers(WithTrailingDelimiter(dir));
    // Declared before the tool, which works on its controls, so that it is destroyed after it.
    MemoryForm form;
    TForm1 tool(form.Controls(), WithTrailingDelimiter(dir));
    // These settings and the explanation hooks must be in place before FormShow, which reads the
    // files; hooks set later would miss the reads.
    tool.ValueFormat = valueFormat;
    tool.Moves = moves;
    tool.StartedBy = StartedAs::Runner;
    SetExplanation(tool, explain);
    tool.FormShow();
    if (!tool.StartFailure.empty()) {  // the file could not be read to its end
      result.exitCode = kBatchNoExchangeFile;
      result.log.push_back({FormEvent::Kind::Message, tool.StartFailure, MessageIcon::None});
      tool.FormClose();
      return result;
    }
    tool.Button1Click();
    // The window closes only when every check passed.
    const bool confirmed = form.Window.CloseRequested();
    // Asked before FormClose, while the tool is still as the failed check left it.
    if (!confirmed) result.cause = InvalidSettingSource(tool);
    tool.FormClose();
    // Copied after FormClose, because closing constructs the dimension and may add messages, such
    // as a refusal.
    result.log = form.Log;
    if (!confirmed) {
      result.exitCode = kBatchInvalid;
      return result;
    }
    std::u16string unsaved;  // the files that could not be written
    switch (tool.LastOutcome) {
      case GaibuOutcome::Drawn: result.exitCode = kBatchDrawn; break;
      case GaibuOutcome::Refused: result.exitCode = kBatchRefused; break;
      // The exit code keeps its initial kBatchFailed; the file name is held back so that g513.dat
      // can join it in one message.
      case GaibuOutcome::SaveFailed: unsaved = u"JWC_TEMP.TXT"; break;
      // Returns at once, since here neither file is written and the test for a saved g513.dat must
      // not apply.
      case GaibuOutcome::Changed: result.exitCode = kBatchChanged; return result;
      case GaibuOutcome::NotRun:
      case GaibuOutcome::Failed: return OutOfMemory(std::move(result));
    }
    // Codes 0 and 4 promise a saved g513.dat: a run that could not save it ends with 1.
    if (!tool.DatFileSaved) unsaved += unsaved.empty() ? u"g513.dat" : u" and g513.dat";
    // Overrides the outcome: a drawn dimension whose g513.dat was not saved ends with 1, not 0. If
    // both files failed, the text reads "JWC_TEMP.TXT and g513.dat could not be written".
    if (!unsaved.empty()) {
      result.exitCode = kBatchFailed;
      result.failure = unsaved + u" could not be written";
    }
    return result;
  } catch (...) {
  }
  // Reached only after an exception, of whatever type. The result is declared outside the try
  // block, so what it already held is still returned.
  return OutOfMemory(std::move(result));
}

}  // namespace kx52
