// The exchange file read on two threads: the reading thread reads the file,
// cuts it into lines and reads the lines of bare numbers (LineSink::Prepare);
// the calling thread hands the lines, in the file's order, to the sink, which
// fills the model. The sink sees exactly what it sees on one thread, so the
// model is the same. Internal to exchange/ (LineSource.cpp).
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "exchange/LineSink.h"
#include "exchange/LineSplitter.h"
#include "platform/InputFile.h"
#include "platform/Thread.h"

namespace jwwread {

// The largest read chunk on two threads: the lines in flight cost memory of
// their own, and a small chunk keeps both threads busy from the start.
inline constexpr std::size_t kReadAheadChunk = std::size_t{256} << 10;

class ReadAhead {
 public:
  // `buf` (of `size` bytes) holds the file's first read: `got` bytes, its
  // lines from `from` on (after any byte-order mark).
  ReadAhead(platform::InputFile& in, char* buf, std::size_t size, std::size_t from, std::size_t got,
            platform::TextEncoding enc, LineSplitter& splitter, LineSink& sink);
  ~ReadAhead();  // stops the reading thread when the sink threw
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Starts the reading thread; false, with nothing read, when there is none.
  bool Start();
  // Hands every line to the sink. False when a read failed; throws
  // std::bad_alloc when the reading thread ran out of memory.
  bool Drain();

 private:
  struct Batch {
    // A line of bare numbers each, or (count kWholeLine) a line that goes to
    // Line, its bytes in `bytes` at the next of `spans`.
    std::vector<BareNumbers> lines;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // offset and size
    std::string bytes;
    bool last = false;
    bool failed = false;       // a read failed
    bool outOfMemory = false;  // the reading thread ran out of memory
  };
  static constexpr int kWholeLine = -1;
  static constexpr std::size_t kSlots = 2;
  static constexpr std::size_t kBatchLines = 8192;
  static constexpr std::size_t kBatchBytes = std::size_t{256} << 10;

  static void Run(void* self) { static_cast<ReadAhead*>(self)->Produce(); }
  void Produce() noexcept;
  Batch* NextFree();

  platform::InputFile& in_;
  char* const buf_;
  const std::size_t size_, from_, got_;
  const platform::TextEncoding enc_;
  LineSplitter& splitter_;
  LineSink& sink_;

  Batch batches_[kSlots];
  platform::Semaphore free_{static_cast<int>(kSlots)};  // batches the reading thread may fill
  platform::Semaphore full_{0};                         // batches ready for the sink
  std::atomic<bool> stop_{false};
  std::size_t produced_ = 0;  // slots taken by the reading thread
  platform::Thread thread_;
};

}  // namespace jwwread
