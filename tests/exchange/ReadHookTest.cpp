// The reader's watcher (ReadHook.h): every line told once, in order, with its
// number, on the thread that fills the model, and the model the same as an
// unwatched read's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ExchangeTestUtil.h"
#include "exchange/ReadHook.h"
#include "exchange/ReadNotes.h"

namespace {

struct Recorder final : jwwread::ReadHook {
  std::thread::id filler = std::this_thread::get_id();
  std::size_t lines = 0;
  bool inOrder = true, onFiller = true, finished = false;
  std::vector<std::pair<std::size_t, std::vector<std::u16string>>> notes;

  void Line(const jwwread::ReadLine& line) override {
    inOrder = inOrder && line.number == ++lines;
    onFiller = onFiller && std::this_thread::get_id() == filler;
    if (auto n = jwwrec::LineNotes(line); !n.empty()) notes.emplace_back(line.number, std::move(n));
  }
  void Finished(const TJGdata&) override { finished = true; }
};

// The lines an editor shows: CR LF, LF and CR each end one.
std::size_t LineCount(const std::string& bytes) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++n;
  }
  return n + (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r');
}

}  // namespace

// Every exchange file of the examples and the fixtures, on one thread and on
// two: the watched read fills the model as the plain one does.
TEST(ReadHook, WatchedReadFillsTheSameModel) {
  const auto files = xtest::EveryExchangeFile();
  for (const auto& file : files) {
    TJGdata plain;
    plain.OpenTempFile(xtest::U16(file));
    for (ReadThreads threads : {ReadThreads::One, ReadThreads::Two}) {
      TJGdata watched;
      Recorder r;
      watched.OpenTempFile(xtest::U16(file), 64, threads, &r);
      EXPECT_TRUE(xtest::SameModel(plain, watched)) << file;
      EXPECT_TRUE(r.inOrder && r.onFiller && r.finished) << file;
    }
  }
  EXPECT_GT(files.size(), 30u);
}

// A large file read ahead on a second thread: the skipped line deep inside is
// told with its own number, from the thread that fills the model.
TEST(ReadHook, LineNumbersOnTwoThreads) {
  std::string bytes = "hq\r\n";
  const std::size_t lines = 120000;
  for (std::size_t i = 2; i <= lines; ++i) bytes += i == 100000 ? "1 2 3 4 \r\n" : "1 2 3 4\r\n";
  const auto file = testutil::ScratchDir("exchange-hook-long") / "JWC_TEMP.TXT";
  testutil::WriteBytes(file, bytes);
  ASSERT_EQ(LineCount(bytes), lines);
  for (ReadThreads threads : {ReadThreads::One, ReadThreads::Two}) {
    TJGdata m;
    Recorder r;
    m.OpenTempFile(xtest::U16(file), kReadChunk, threads, &r);
    EXPECT_EQ(r.lines, lines);
    EXPECT_TRUE(r.inOrder && r.onFiller);
    EXPECT_EQ(m.EntLineN, static_cast<Integer>(lines - 2));
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0].first, 100000u);
  }
}
