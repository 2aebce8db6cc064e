// Bytes to lines, for the exchange file's readers (LineSource.cpp on one
// thread, ReadAhead.cpp on two). Internal to exchange/.
//
// CR and LF never occur inside a UTF-8 or double-byte ANSI character, so
// those files are cut into lines on the byte level; UTF-16 files are cut on
// code units. Positions are indexes into the chunk being cut, never pointers
// compared across buffers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace jwwread {

// Cuts a file's bytes into lines, chunk by chunk, and hands each line's bytes
// to `emit` (a callable taking std::string_view). A line cut by a chunk
// boundary is gathered in `pending_`.
class LineSplitter {
 public:
  LineSplitter(bool utf16, bool bigEndian) : utf16_(utf16), big_(bigEndian) {}

  template <class Emit>
  void Feed(std::string_view chunk, Emit&& emit) {
    if (utf16_) return FeedUtf16(chunk, emit);
    const std::size_t n = chunk.size();
    std::size_t i = 0;
    if (skipLf_ && n > 0) {
      skipLf_ = false;
      if (chunk[0] == '\n') i = 1;
    }
    // The next CR and LF are looked up once each and reused until passed.
    std::size_t cr = Find(chunk, i, '\r');
    std::size_t lf = Find(chunk, i, '\n');
    while (i < n) {
      if (cr < i) cr = Find(chunk, i, '\r');
      if (lf < i) lf = Find(chunk, i, '\n');
      std::size_t brk = std::min(cr, lf);
      if (brk == n) {
        pending_.append(chunk.substr(i));
        return;
      }
      if (pending_.empty()) {
        emit(chunk.substr(i, brk - i));
      } else {
        pending_.append(chunk.substr(i, brk - i));
        emit(pending_);
        pending_.clear();
      }
      if (chunk[brk] == '\r') {
        if (brk + 1 < n) {
          if (chunk[brk + 1] == '\n') ++brk;
        } else {
          skipLf_ = true;  // the LF of this CR LF may open the next chunk
        }
      }
      i = brk + 1;
    }
  }

  template <class Emit>
  void Finish(Emit&& emit) {
    if (oddByte_) pending_ += odd_;  // an odd last byte of a UTF-16 file
    oddByte_ = false;
    if (!pending_.empty()) emit(pending_);
    pending_.clear();
  }

 private:
  // The index of the first `c` at or after `from`, or the chunk's size.
  static std::size_t Find(std::string_view chunk, std::size_t from, char c) {
    const std::size_t at = chunk.find(c, from);
    return at == std::string_view::npos ? chunk.size() : at;
  }

  template <class Emit>
  void FeedUtf16(std::string_view chunk, Emit& emit) {
    std::size_t i = 0;
    if (oddByte_ && !chunk.empty()) {
      // The code unit cut by the chunk boundary.
      Unit(odd_, chunk[0], emit);
      oddByte_ = false;
      i = 1;
    }
    for (; i + 1 < chunk.size(); i += 2) Unit(chunk[i], chunk[i + 1], emit);
    if (i < chunk.size()) {
      odd_ = chunk[i];
      oddByte_ = true;
    }
  }

  template <class Emit>
  void Unit(char b0, char b1, Emit& emit) {
    const unsigned hi = static_cast<unsigned char>(big_ ? b0 : b1);
    const unsigned lo = static_cast<unsigned char>(big_ ? b1 : b0);
    const unsigned u = (hi << 8) | lo;
    if (skipLf_) {
      skipLf_ = false;
      if (u == 0x0A) return;
    }
    if (u == 0x0A || u == 0x0D) {
      emit(pending_);
      pending_.clear();
      skipLf_ = u == 0x0D;
      return;
    }
    pending_.push_back(b0);
    pending_.push_back(b1);
  }

  bool utf16_;
  bool big_;
  bool skipLf_ = false;
  bool oddByte_ = false;
  char odd_ = 0;          // the first byte of a UTF-16 code unit cut by a chunk boundary
  std::string pending_;   // the unfinished line
};

}  // namespace jwwread
