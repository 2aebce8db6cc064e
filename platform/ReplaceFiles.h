// The order of ReplaceFilesAtomic, shared by the POSIX and Windows files:
// every temporary file written, then every one made durable, then every
// rename, then the system's flush of what the renames changed; each file on
// its own, and a stop after any write or rename when a test injects a crash
// (InjectStopAfterStep).
//
// `System` supplies, for its own `Prepared` (a path, a `temp` name and an
// `err` code that stays 0 while the file is on its way):
//   Prepare(file, prepared)  write the temporary file and start writing it
//                            out; on a failure set err and leave nothing behind
//   Settle(prepared)         wait until the temporary file is on the disk; on
//                            a failure set err and remove it
//   Rename(prepared)         move it over the target; on a failure set err
//                            and remove the temporary file; false then
//   Remove(prepared)         remove the temporary file
//   Flush(prepared, files)   make the renames of the replaced files durable
//   Fail(err)                record err as the thread's last failure
//   kNoMemory                the system's code for memory running out
#pragma once

#include <atomic>
#include <new>
#include <span>
#include <vector>

#include "platform/Countdown.h"
#include "platform/Platform.h"

namespace platform::replace {

// Test-only crash injection: steps left before the one after which the
// replacement stops.
inline std::atomic<int> gStepsBeforeStop{0};

// True when an injected crash falls right after the step just finished.
inline bool CrashesHere() {
  return CountDown(gStepsBeforeStop);
}

template <class System>
void ReplaceAll(System& system, std::span<FileReplacement> files) {
  using Prepared = typename System::Prepared;
  std::vector<Prepared> prepared;
  std::size_t settled = 0;  // files renamed or given up, their temporary files gone
  try {
    prepared.resize(files.size());
    // Every temporary file written and on the disk before the first rename,
    // so that the targets change as close together as they can. All are
    // written before the first wait, so that the disk takes them together.
    for (std::size_t i = 0; i < files.size(); ++i) {
      system.Prepare(files[i], prepared[i]);
      if (CrashesHere()) return;
    }
    for (Prepared& p : prepared) {
      if (p.err == 0) system.Settle(p);
    }
    for (; settled < files.size(); ++settled) {
      if (prepared[settled].err != 0 || !system.Rename(prepared[settled])) continue;
      files[settled].replaced = true;
      if (CrashesHere()) return;
    }
    system.Flush(prepared, files);
  } catch (const std::bad_alloc&) {
    for (std::size_t i = settled; i < prepared.size(); ++i) {
      if (files[i].replaced) continue;
      if (prepared[i].err == 0 && !prepared[i].temp.empty()) system.Remove(prepared[i]);
      prepared[i].err = System::kNoMemory;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].replaced) continue;
    system.Fail(i < prepared.size() ? prepared[i].err : System::kNoMemory);
    try {
      files[i].failure = LastFailureReason();
    } catch (const std::bad_alloc&) {
    }
  }
}

}  // namespace platform::replace
