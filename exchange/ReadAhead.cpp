// The reading thread and the hand-over of its lines (ReadAhead.h): two
// batches, one filled while the other is emptied, and two semaphores counting
// the free and the full ones.
#include "exchange/ReadAhead.h"

#include <new>

namespace jwwread {

ReadAhead::ReadAhead(platform::InputFile& in, char* buf, std::size_t size, std::size_t from, std::size_t got,
                     platform::TextEncoding enc, LineSplitter& splitter, LineSink& sink)
    : in_(in), buf_(buf), size_(size), from_(from), got_(got), enc_(enc), splitter_(splitter), sink_(sink) {}

ReadAhead::~ReadAhead() {
  // After a throwing sink: the reading thread may wait for a free batch.
  stop_ = true;
  free_.Release();
  thread_.Join();
}

bool ReadAhead::Start() {
  if (!free_.Valid() || !full_.Valid()) return false;
  try {
    for (Batch& b : batches_) {
      b.lines.reserve(kBatchLines);
      b.spans.reserve(kBatchLines);
      b.bytes.reserve(kBatchBytes);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return thread_.Start(&ReadAhead::Run, this);
}

ReadAhead::Batch* ReadAhead::NextFree() {
  free_.Acquire();
  if (stop_) return nullptr;
  return &batches_[produced_++ % kSlots];
}

void ReadAhead::Produce() noexcept {
  Batch* b = NextFree();
  if (!b) return;
  bool stopped = false;
  auto emit = [&](std::string_view line) {
    if (stopped) return;
    BareNumbers numbers;
    if (!sink_.Prepare(line, enc_, numbers)) {
      b->spans.emplace_back(b->bytes.size(), line.size());
      b->bytes.append(line);
      numbers.count = kWholeLine;
    }
    b->lines.push_back(numbers);
    if (b->lines.size() < kBatchLines && b->bytes.size() < kBatchBytes) return;
    full_.Release();
    b = NextFree();
    stopped = b == nullptr;
  };
  try {
    std::size_t got = got_, from = from_;
    while (got > 0 && !stopped) {
      splitter_.Feed(std::string_view(buf_ + from, got - from), emit);
      from = 0;
      if (got < size_) break;  // the end of the file, or a failed read
      got = in_.Read(buf_, size_);
    }
    if (stopped) return;
    splitter_.Finish(emit);
    if (stopped) return;
    b->failed = in_.Failed();
  } catch (const std::bad_alloc&) {
    if (stopped) return;
    b->outOfMemory = true;  // the lines before stay whole and go to the sink
  }
  b->last = true;
  full_.Release();
}

bool ReadAhead::Drain() {
  for (std::size_t consumed = 0;; ++consumed) {
    full_.Acquire();
    Batch& b = batches_[consumed % kSlots];
    const std::string_view bytes = b.bytes;
    auto span = b.spans.begin();
    for (const BareNumbers& n : b.lines) {
      if (n.count != kWholeLine) {
        sink_.Numbers(n);
      } else {
        sink_.Line(bytes.substr(span->first, span->second));
        ++span;
      }
    }
    if (b.last) {
      thread_.Join();
      if (b.outOfMemory) throw std::bad_alloc();
      return !b.failed;
    }
    b.lines.clear();
    b.spans.clear();
    b.bytes.clear();
    free_.Release();
  }
}

}  // namespace jwwread
