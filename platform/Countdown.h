// The countdowns of the test hooks: a failure, a crash or an action injected
// for the N-th call from now.
#pragma once

#include <atomic>

namespace platform {

// Counts one call down; true on the call the countdown was set for, and on
// no other (0 is off).
inline bool CountDown(std::atomic<int>& left) {
  int n = left.load();
  while (n > 0 && !left.compare_exchange_weak(n, n - 1)) {
  }
  return n == 1;
}

}  // namespace platform
