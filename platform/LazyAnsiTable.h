// AnsiTable's lookups, asked of the system converter only as text needs them.
//
// A run of the tool converts a few hundred short lines, mostly ASCII; asking
// the converter for every pair and code unit up front took a third of the
// run's own work. Here a lead byte's 256 pairs are asked when a
// pair with that lead is first read, and a code unit's sequence when it is
// first written. Every lookup gives exactly what BuildTable(source) holds:
//
//   The converter's own sequence p for c, when p decodes back to c, is the
//   table's answer: either p is the only sequence that decodes to c, or there
//   are several and BuildEncodeTable prefers p. Otherwise the answer is the
//   first sequence in byte order that decodes to c, or none; finding it needs
//   every pair, so the whole decode side is asked then, once (a character the
//   converter cannot write, which a typical run does not hold).
//
// Safe to share between threads, as one built-once table is: rows are filled
// under a lock and published by a flag, and an encode entry is one atomic value.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/AnsiTable.h"

namespace platform::ansi {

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
    if (!rowFilled_[lead].load(std::memory_order_acquire)) FillRow(lead);
    return pairs_[(lead << 8) | trail];
  }

  std::uint16_t EncodeUnit(char16_t c) const {
    std::uint16_t e = encode_[c].load(std::memory_order_relaxed);
    if (e == kUnasked) {
      e = Ask(c);
      encode_[c].store(e, std::memory_order_relaxed);
    }
    return e;
  }

 private:
  // An encode entry not yet asked. It is also byte 0, the answer for U+0000,
  // which is therefore asked again each time: rare, and still exact.
  static constexpr std::uint16_t kUnasked = 0;

  void FillRow(unsigned char lead) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (rowFilled_[lead].load(std::memory_order_relaxed)) return;
    for (int trail = 0; trail < 256; ++trail) {
      pairs_[(lead << 8) | trail] = source_.Pair(lead, static_cast<unsigned char>(trail));
    }
    rowFilled_[lead].store(true, std::memory_order_release);
  }

  std::uint16_t Ask(char16_t c) const {
    const std::uint16_t p = source_.Preferred(c);
    if (p != kNone && DecodesTo(*this, p, c)) return p;
    return FirstInByteOrder(c);
  }

  // What BuildEncodeTable offers first: single bytes, then pairs, each in order.
  std::uint16_t FirstInByteOrder(char16_t c) const {
    if (!firstFilled_.load(std::memory_order_acquire)) {
      for (int lead = 0; lead < 256; ++lead) Pair(static_cast<unsigned char>(lead), 0);  // every row
      std::lock_guard<std::mutex> lock(mutex_);
      if (!firstFilled_.load(std::memory_order_relaxed)) {
        first_.assign(0x10000, kNone);
        for (int b = 0; b < 256; ++b) {
          if (single_[b] >= 0 && first_[single_[b]] == kNone) first_[single_[b]] = static_cast<std::uint16_t>(b);
        }
        for (std::uint32_t seq = 0; seq < 0x10000; ++seq) {
          const std::uint16_t u = single_[seq >> 8] == kLead ? pairs_[seq] : kNone;
          if (u != kNone && first_[u] == kNone) first_[u] = static_cast<std::uint16_t>(seq);
        }
        firstFilled_.store(true, std::memory_order_release);
      }
    }
    return first_[c];
  }

  const Source source_;
  std::int32_t single_[256];
  mutable std::mutex mutex_;  // held while a row or first_ is filled
  // Rows of pairs_ are written only when filled, so the untouched ones cost no memory.
  const std::unique_ptr<std::uint16_t[]> pairs_ = std::make_unique_for_overwrite<std::uint16_t[]>(0x10000);
  mutable std::array<std::atomic<bool>, 256> rowFilled_{};
  const std::unique_ptr<std::atomic<std::uint16_t>[]> encode_ = std::make_unique<std::atomic<std::uint16_t>[]>(0x10000);
  mutable std::vector<std::uint16_t> first_;
  mutable std::atomic<bool> firstFilled_{false};
};

}  // namespace platform::ansi
