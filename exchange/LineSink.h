// What receives the lines of the exchange file: the reader's side of the
// line source, in a header of its own so that the reading thread
// (ReadAhead.h) needs only this, not the whole line source.
#pragma once

#include <string_view>

#include "platform/Encoding.h"

namespace jwwread {

// A line of bare numbers read without the model: its token count and its
// first four numbers.
struct BareNumbers {
  int count = 0;
  double xy[4] = {};
};

// Receives the lines of a file, in order. Each line's bytes are in the file's
// encoding (UTF-16 as byte pairs), without the line end.
class LineSink {
 public:
  // Reads what of a line needs no model: true when `out` then holds all the
  // line says, and the line goes to Numbers instead of Line. On a file read
  // on two threads this runs on the reading thread, so it may touch nothing
  // but its arguments.
  virtual bool Prepare(std::string_view bytes, platform::TextEncoding enc, BareNumbers& out) const = 0;
  virtual void Numbers(const BareNumbers& numbers) = 0;
  virtual void Line(std::string_view bytes) = 0;

 protected:
  ~LineSink() = default;
};

}  // namespace jwwread
