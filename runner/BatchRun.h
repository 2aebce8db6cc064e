// The headless run of the tool: start-up, OK without touching the dialog,
// closing. Shared by kx52-batch and the scenario tests.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/MemoryControls.h"
#include "dimension/MovedPoints.h"
#include "support/MyFunc.h"

namespace kx52 {

class RunExplanation;

// Exit codes of kx52-batch; BatchExitCodes() says what each means.
enum BatchExit : int {
  kBatchDrawn = 0,
  kBatchFailed = 1,
  kBatchUsage = 2,
  kBatchInvalid = 3,
  kBatchRefused = 4,
  kBatchNoExchangeFile = 5,
  kBatchBadPoint = 6,
  kBatchChanged = 7,
};

// One row of the exit-code list: what happened and what the run leaves behind.
struct BatchExitCode {
  int Code;
  std::string_view Meaning;  // the run on DIR: what happened, and what DIR holds afterwards
  std::string_view Svg = {};  // with --svg OUT.svg, when it differs: what becomes of OUT.svg
};

// Every exit code in order: the one list that --help prints and that README.md
// and docs/kx52-batch.md show (a test holds all three together).
std::span<const BatchExitCode> BatchExitCodes();

// The list as --help prints it: "Exit codes:", then each code with its meaning
// wrapped to 78 columns, and its --svg line.
std::string BatchExitCodeList();

// The start-up check that every entry reading DIR makes before it reads or
// writes anything: empty when the run may go on, else the message for the
// runner's user (ExchangeFileStartupMessage), ending the run with
// kBatchNoExchangeFile.
std::u16string BatchStartupMessage(std::u16string_view dir);

struct BatchResult {
  int exitCode = kBatchFailed;
  EventLog log;            // messages, status texts, focus moves, in order
  std::u16string failure;  // for kBatchFailed: what went wrong
  std::u16string cause;    // for kBatchInvalid: where the failing value came from (SettingSource.h)
  std::vector<std::u16string> leftovers;  // temporary files of a crashed save, removed (Leftovers.h)
};

// Runs the tool as if started from `dir` (a trailing delimiter is added when
// missing) and confirmed with OK. The value text takes the user's separators,
// or `valueFormat` when given. `moves` stand in for the host's points 4 and 3
// (--text-at, --line-at).
BatchResult RunBatch(std::u16string_view dir);
// `explain`, when given, watches the reads of both files (Explain.h).
BatchResult RunBatch(std::u16string_view dir, const NumberFormat& valueFormat,
                     const PointMoves& moves = {}, RunExplanation* explain = nullptr);

}  // namespace kx52
