// The headless run of the tool: start-up, OK without touching the dialog,
// closing. Shared by kx52-batch and the scenario tests.
#pragma once

#include <string>
#include <string_view>

#include "app/MemoryControls.h"

namespace kx52 {

// Exit codes of kx52-batch.
enum BatchExit : int {
  kBatchDrawn = 0,     // JWC_TEMP.TXT rewritten, g513.dat saved
  kBatchFailed = 1,    // JWC_TEMP.TXT could not be written, or out of memory
  kBatchUsage = 2,     // wrong arguments
  kBatchInvalid = 3,   // a check of the dialog failed; nothing written
  kBatchRefused = 4,   // the construction refused; g513.dat saved
};

struct BatchResult {
  int exitCode = kBatchFailed;
  EventLog log;            // messages, status texts, focus moves, in order
  std::u16string failure;  // for kBatchFailed: what went wrong
};

// Runs the tool as if started from `dir` (a trailing delimiter is added when
// missing) and confirmed with OK.
BatchResult RunBatch(std::u16string_view dir);

}  // namespace kx52
