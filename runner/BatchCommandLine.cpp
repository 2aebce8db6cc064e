/*
 * Parses the arguments of kx52-batch, starts the run they ask for and collects its texts. Parsing
 * finishes before a run starts, so a wrong argument ends the call with its exit code while the
 * folder is still untouched. The parsed moves, size and optional explanation then go to RunSvg
 * when an output name was given, else to RunBatch. The run's own messages are put into err first,
 * and AppendAfterRun adds the hint about an old answer and the explanation behind them.
 */
#include "runner/BatchCommandLine.h"

#include <string_view>

#include "runner/BatchRun.h"
#include "dialog/ExeDir.h"
#include "runner/Explain.h"
#include "dimension/Construction.h"
#include "dimension/MovedPoints.h"
#include "runner/PreviewBatch.h"
#include "exchange/AnswerFile.h"
#include "platform/Encoding.h"

namespace kx52 {
namespace {

constexpr std::string_view kUsage =
    "usage: kx52-batch [--verbose] [--explain] [--text-at X,Y] [--line-at X,Y] DIR\n"
    "       kx52-batch --svg OUT.svg [--size WxH] [--explain] [--text-at X,Y] [--line-at X,Y] DIR\n"
    "       kx52-batch --help\n";

// RunBatchCommandLine prints the exit-code list right after this text, so the codes named here
// have to agree with the table behind BatchExitCodeList.
constexpr std::string_view kHelp =
    "kx52-batch DIR runs the additional-dimension tool headless, exactly as if\n"
    "kx52.exe had been started from folder DIR and the user had pressed OK\n"
    "without touching the dialog. The same dialog logic runs, with in-memory\n"
    "controls instead of a window.\n"
    "\n"
    "  1. Start-up: a DIR/JWC_TEMP.TXT (the host's exchange file) that is\n"
    "     missing, unreadable or empty ends the run at once with its message\n"
    "     and exit code 5; nothing is written. Otherwise reads it, fills the\n"
    "     text-type list and restores the dialog from DIR/g513.dat (design-time\n"
    "     values when it is absent).\n"
    "  2. OK: the dialog's checks run in order; the first failing check prints\n"
    "     where the value came from (\"g513.dat line 8\" or \"default\"), the\n"
    "     value and the dialog's message, and the run ends with exit code 3.\n"
    "     Nothing is written. Without g513.dat no text type is selected, so a\n"
    "     first run ends here.\n"
    "  3. Closing: the dimension is constructed. A refusal prints its message,\n"
    "     leaves JWC_TEMP.TXT untouched, still saves g513.dat and ends with\n"
    "     exit code 4. Otherwise JWC_TEMP.TXT is rewritten with the host's\n"
    "     records, g513.dat is saved and the exit code is 0. A JWC_TEMP.TXT\n"
    "     that is no longer the file read in step 1 (another window of the host\n"
    "     started the tool in DIR meanwhile) is not written over: its message,\n"
    "     nothing written, exit code 7.\n"
    "\n"
    "Messages go to standard error as UTF-8, one per line. --verbose also\n"
    "prints the status texts the window would show while it works.\n"
    "\n"
    "--explain (also with --svg) then lists every line of JWC_TEMP.TXT that\n"
    "was skipped or set something unusual, with its number and the reason,\n"
    "what the run took from the file (layer group and scale, text type, the\n"
    "picked line, points 2 to 4), and each line of g513.dat with the value\n"
    "taken or the default that stood in. It changes nothing the run writes.\n"
    "\n"
    "--svg OUT.svg makes the same start-up check, then draws what OK would\n"
    "write (or the message that stops it) as an SVG picture and changes\n"
    "nothing in DIR; the exit code is the one OK would give. The picture is\n"
    "the preview window's page at its default size (640x520 at 96 DPI), or\n"
    "WxH pixels with --size WxH (100 to 20000 each way).\n"
    "\n"
    "--text-at X,Y places the value text at X,Y instead of the host's point 4,\n"
    "and --line-at X,Y runs the dimension line through X,Y instead of the\n"
    "host's point 3, as a drag in the preview does: the run is the one whose\n"
    "JWC_TEMP.TXT holds \"hp4 X Y\" or \"hp3 X Y\", in the units and frame of\n"
    "its hp records and read as its numbers are (\"617.28,450\"). Anything else\n"
    "than two finite numbers with a comma between them ends the run with\n"
    "exit code 6 before anything is read or written.\n"
    "\n";

void AppendLine(std::string& to, std::u16string_view text) {
  to += platform::EncodeUtf8(text);
  to += '\n';
}

// After the run's own messages: the explanation, and a word on a folder
// whose JWC_TEMP.TXT is an earlier run's answer, which no run can draw from.
void AppendAfterRun(std::string& err, std::u16string_view dir, int code, const RunExplanation* explain) {
  // Checked just for the two codes where a run read the file and then stopped. A plain run that
  // ends with kBatchDrawn has itself rewritten JWC_TEMP.TXT, so an answer found there would say
  // nothing about an earlier run.
  if ((code == kBatchInvalid || code == kBatchRefused) &&
      jwwread::HoldsAnswer(ExchangeFilePath(WithTrailingDelimiter(dir)))) {
    err += "kx52-batch: JWC_TEMP.TXT holds this tool's answer of an earlier run (its first record is "
           "\"hd\"), not the host's file: a run needs the file the host writes\n";
  }
  if (explain) err += platform::EncodeUtf8(explain->Text());
}

// What a plain run prints: the files it removed (with --verbose), its
// messages, a failed check's message after the source of the value it is
// about, the status texts (with --verbose), and what could not be written.
void AppendRunReport(std::string& err, const BatchResult& result, bool verbose) {
  if (verbose) {
    for (const std::u16string& file : result.leftovers) {
      AppendLine(err, u"removed " + file + u": a temporary file left by a save that did not finish");
    }
  }
  std::u16string cause = result.cause;
  for (const FormEvent& e : result.log) {
    if (e.kind == FormEvent::Kind::Message) {
      AppendLine(err, cause.empty() ? e.text : cause + u": " + e.text);
      cause.clear();
    }
    // Status events with an empty text would print blank lines and are skipped. Events that are
    // neither message nor status, such as focus moves, leave no trace in the report.
    if (e.kind == FormEvent::Kind::Status && verbose && !e.text.empty()) AppendLine(err, e.text);
  }
  if (!result.failure.empty()) {
    err += "kx52-batch: ";
    AppendLine(err, result.failure);
  }
}

}  // namespace

// Expects args without the program name. Options and the folder may come in any order, and when an
// option is repeated the last value wins. Both out and err are appended to, never cleared.
int RunBatchCommandLine(const std::vector<std::u16string>& args, std::string& out, std::string& err) {
  bool verbose = false;
  bool explaining = false;
  std::u16string svg;  // --svg OUT.svg: draw the preview instead of running OK
  std::vector<std::u16string> dirs;
  PointMoves moves;
  SvgSize size;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A reference to the option itself: it still names the option after ++i has moved on to its
    // value, which the error text below relies on.
    const std::u16string& a = args[i];
    if (a == u"--text-at" || a == u"--line-at") {
      PointMove& move = a == u"--text-at" ? moves.Text : moves.Line;
      std::u16string wrong = u"X,Y is missing";
      // ReadPointArgument returns an empty text on success, else the reason. Without a following
      // argument i stays where it is and the preset reason stands.
      if (i + 1 < args.size()) wrong = ReadPointArgument(args[++i], move.At);
      if (!wrong.empty()) {
        err += "kx52-batch: ";
        err += platform::EncodeUtf8(a);
        // Quotes the rejected value after the option, as in "--text-at 5: ...". When the value was
        // missing, i still points at the option, and the comparison keeps it from being printed
        // twice.
        if (i < args.size() && args[i] != a) err += " " + platform::EncodeUtf8(args[i]);
        err += ": ";
        AppendLine(err, wrong);
        err += "  expected two finite numbers with a comma between them, as in 617.28,450\n";
        return kBatchBadPoint;
      }
      // Reached after a successful read only, so a move marked as set has both coordinates.
      move.Set = true;
      continue;
    }
    // A missing or empty file name does not match here and falls through to the unknown-option
    // branch, which ends with kBatchUsage. That matters because an empty svg means a plain run
    // below, which would write to the folder.
    if (a == u"--svg" && i + 1 < args.size() && !args[i + 1].empty()) {
      svg = args[++i];
      continue;
    }
    if (a == u"--size") {
      // The bounds test comes first, so ++i happens only when there is a value to take.
      if (i + 1 >= args.size() || !ReadSvgSize(args[++i], size)) {
        err += kUsage;
        return kBatchUsage;
      }
      continue;
    }
    // Help ends the call at once and ignores whatever follows it, but a wrong argument before it
    // has already returned its own code. kBatchDrawn serves here as the plain success code 0.
    if (a == u"--help" || a == u"-h") {
      out += kUsage;
      out += '\n';
      out += kHelp;
      out += BatchExitCodeList();
      return kBatchDrawn;
    }
    if (a == u"--verbose" || a == u"-v") {
      verbose = true;
    } else if (a == u"--explain") {
      explaining = true;
    } else if (a.starts_with(u"-")) {
      // Any other argument with a leading hyphen counts as an unknown option, so a folder named
      // like "-old" has to be given with a path in front, as in "./-old".
      err += kUsage;
      return kBatchUsage;
    } else {
      dirs.push_back(a);
    }
  }
  // Exactly one non-empty folder is required. The count can be judged only after the loop, since
  // options may also follow the folder.
  if (dirs.size() != 1 || dirs[0].empty()) {
    err += kUsage;
    return kBatchUsage;
  }

  // Lives in this function because the run fills it and AppendAfterRun reads it after the run has
  // ended. The pointer stays null without --explain, which switches the watching off.
  RunExplanation explanation;
  RunExplanation* const explain = explaining ? &explanation : nullptr;
  if (!svg.empty()) {
    // RunSvg gets err directly and adds its messages itself; the plain run below returns a
    // BatchResult that AppendRunReport has to turn into text.
    const int code = RunSvg(dirs[0], svg, err, moves, size, explain);
    AppendAfterRun(err, dirs[0], code, explain);
    return code;
  }
  const BatchResult result = RunBatch(dirs[0], UserNumberFormat(), moves, explain);
  AppendRunReport(err, result, verbose);
  AppendAfterRun(err, dirs[0], result.exitCode, explain);
  return result.exitCode;
}

}  // namespace kx52
