// The headless run of the tool: start-up, OK without touching the dialog,
// closing. Shared by kx52-batch and the scenario tests.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/MemoryControls.h"
#include "app/MovedPoints.h"
#include "support/MyFunc.h"

namespace kx52 {

// Exit codes of kx52-batch; BatchExitCodes() says what each means.
enum BatchExit : int {
  kBatchDrawn = 0,
  kBatchFailed = 1,
  kBatchUsage = 2,
  kBatchInvalid = 3,
  kBatchRefused = 4,
  kBatchNoExchangeFile = 5,
  kBatchBadPoint = 6,
};

struct BatchExitCode {
  int Code;
  std::string_view Meaning;  // one line of `kx52-batch --help` and of docs/kx52-batch.md
};

// Every exit code in order: the one list that --help prints and the docs show.
std::span<const BatchExitCode> BatchExitCodes();

// The list as --help prints it: "Exit codes:" and one indented line per code.
std::string BatchExitCodeList();

struct BatchResult {
  int exitCode = kBatchFailed;
  EventLog log;            // messages, status texts, focus moves, in order
  std::u16string failure;  // for kBatchFailed: what went wrong
};

// Runs the tool as if started from `dir` (a trailing delimiter is added when
// missing) and confirmed with OK. The value text takes the user's separators,
// or `valueFormat` when given. `moves` stand in for the host's points 4 and 3
// (--text-at, --line-at).
BatchResult RunBatch(std::u16string_view dir);
BatchResult RunBatch(std::u16string_view dir, const NumberFormat& valueFormat,
                     const PointMoves& moves = {});

}  // namespace kx52
