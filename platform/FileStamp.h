// What the file systems share for StampFile and FileDigest: the digest's
// arithmetic, and the test hook that runs before a stamp (InjectBeforeStamp).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/Countdown.h"

namespace platform::stamp {

// FNV-1a over 64 bits: byte by byte, so that the pieces a file is read in do
// not change it. Tells apart two versions of a file, not an attacker's.
inline constexpr std::uint64_t kDigestStart = 14695981039346656037ull;

inline void Mix(std::uint64_t& digest, const char* data, std::size_t size) {
  std::uint64_t d = digest;
  for (std::size_t i = 0; i < size; ++i) {
    d ^= static_cast<unsigned char>(data[i]);
    d *= 1099511628211ull;
  }
  digest = d;
}

inline std::atomic<int> gStampsBeforeAction{0};
inline std::atomic<void (*)()> gAction{nullptr};

// Called by every StampFile before it looks: runs the injected action when
// this is the stamp it waits for.
inline void BeforeStamp() {
  if (!CountDown(gStampsBeforeAction)) return;
  if (void (*action)() = gAction.exchange(nullptr)) action();
}

}  // namespace platform::stamp
