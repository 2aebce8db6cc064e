// AnsiTable's lookups, asked of the system converter only as text needs them.
//
// A run of the tool converts a few hundred short lines, mostly ASCII; asking
// the converter for every pair and code unit up front took over a third of
// the run's own work. Here each pair is asked when it is first read, and each
// code unit's sequence when it is first written. Every lookup gives exactly
// what BuildTable(source) holds:
//
//   The converter's own sequence p for c, when p decodes back to c, is the
//   table's answer: either p is the only sequence that decodes to c, or there
//   are several and BuildEncodeTable prefers p. Otherwise the answer is the
//   first sequence in byte order that decodes to c, or none; finding it needs
//   every pair, so the whole decode side is asked then, once (for a character
//   the converter cannot write, which a typical run does not hold).
//
// Safe to share between threads, as one built-once table is.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/codepage/AnsiTable.h"

namespace platform::ansi {

// 65,536 answers in rows of 256 (by the high byte), each answer asked once, on
// its first lookup. Storage for every row is reserved, but a row takes its
// place in it only when first used, next to the rows used before it: the few
// rows a run uses share a page or two, and the rest is never touched.
// An entry holding 0 counts as not yet asked: an answer that is 0 (U+0000,
// byte 0) is simply asked again each time.
class AskedOnce {
 public:
  template <typename Ask>
  std::uint16_t Get(std::uint16_t i, Ask ask) const {
    const unsigned row = i >> 8;
    unsigned slot = slot_[row].load(std::memory_order_acquire);
    if (slot == 0) slot = Place(row);
    // A lone value: whichever thread asks first, the answer is the same.
    std::atomic_ref<std::uint16_t> entry(values_[((slot - 1) << 8) | (i & 0xFF)]);
    std::uint16_t v = entry.load(std::memory_order_relaxed);
    if (v == 0) {
      v = ask();
      entry.store(v, std::memory_order_relaxed);
    }
    return v;
  }

 private:
  unsigned Place(unsigned row) const {
    std::lock_guard<std::mutex> lock(mutex_);
    unsigned slot = slot_[row].load(std::memory_order_relaxed);
    if (slot != 0) return slot;
    slot = ++used_;
    std::memset(&values_[(slot - 1) << 8], 0, 256 * sizeof(std::uint16_t));
    slot_[row].store(static_cast<std::uint16_t>(slot), std::memory_order_release);
    return slot;
  }

  const std::unique_ptr<std::uint16_t[]> values_ = std::make_unique_for_overwrite<std::uint16_t[]>(0x10000);
  mutable std::array<std::atomic<std::uint16_t>, 256> slot_{};  // 1 + the row's place, or 0
  mutable unsigned used_ = 0;  // rows placed
  mutable std::mutex mutex_;   // held while a row is placed
};

template <typename Source>
class LazyAnsiTable {
 public:
  explicit LazyAnsiTable(Source source = {}) : source_(std::move(source)) {
    for (int b = 0; b < 256; ++b) single_[b] = source_.Single(static_cast<unsigned char>(b));
  }
  LazyAnsiTable(const LazyAnsiTable&) = delete;
  LazyAnsiTable& operator=(const LazyAnsiTable&) = delete;

  std::int32_t Single(unsigned char b) const { return single_[b]; }

  std::uint16_t Pair(unsigned char lead, unsigned char trail) const {
    if (single_[lead] != kLead) return kNone;
    return pairs_.Get(static_cast<std::uint16_t>((lead << 8) | trail), [&] { return source_.Pair(lead, trail); });
  }

  std::uint16_t EncodeUnit(char16_t c) const {
    return encode_.Get(c, [&] {
      const std::uint16_t p = source_.Preferred(c);
      return p != kNone && DecodesTo(*this, p, c) ? p : FirstInByteOrder(c);
    });
  }

 private:
  // What BuildEncodeTable offers first: single bytes, then pairs, each in order.
  std::uint16_t FirstInByteOrder(char16_t c) const {
    if (!firstReady_.load(std::memory_order_acquire)) {
      std::lock_guard<std::mutex> lock(firstMutex_);
      if (!firstReady_.load(std::memory_order_relaxed)) {
        first_.assign(0x10000, kNone);
        for (int b = 0; b < 256; ++b) {
          if (single_[b] >= 0 && first_[single_[b]] == kNone) first_[single_[b]] = static_cast<std::uint16_t>(b);
        }
        for (std::uint32_t seq = 0; seq < 0x10000; ++seq) {
          const std::uint16_t u = Pair(static_cast<unsigned char>(seq >> 8), static_cast<unsigned char>(seq & 0xFF));
          if (u != kNone && first_[u] == kNone) first_[u] = static_cast<std::uint16_t>(seq);
        }
        firstReady_.store(true, std::memory_order_release);
      }
    }
    return first_[c];
  }

  const Source source_;
  std::int32_t single_[256];
  AskedOnce pairs_;   // (lead << 8) | trail
  AskedOnce encode_;  // code unit
  mutable std::vector<std::uint16_t> first_;
  mutable std::atomic<bool> firstReady_{false};
  mutable std::mutex firstMutex_;
};

}  // namespace platform::ansi
