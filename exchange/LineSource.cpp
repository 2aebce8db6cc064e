// Bytes to lines to tokens, on one thread or, for a large file, on two.
#include "exchange/LineSource.h"

#include <algorithm>
#include <cstdint>

#include "exchange/LineSplitter.h"
#include "exchange/ReadAhead.h"
#include "platform/InputFile.h"
#include "platform/Platform.h"
#include "platform/Thread.h"

namespace jwwread {

namespace {

// Two threads pay for themselves only on a file of several chunks, and only
// in a byte encoding: a UTF-16 line is decoded whole by the sink, so the
// reading thread would have little to do but wait.
bool OnTwoThreads(ReadThreads threads, bool large, platform::TextEncoding enc) {
  switch (threads) {
    case ReadThreads::One: return false;
    case ReadThreads::Two: return true;
    case ReadThreads::Auto: break;
  }
  return large && ByteDecoder(enc) != nullptr && platform::ProcessorCount() >= 2;
}

}  // namespace

bool FileLines::Read(std::u16string_view fn, LineSink& sink) {
  platform::InputFile in(fn);
  // Kept on every way out, for a caller that checks later whether the file is still the one read.
  struct KeepDigest {
    platform::InputFile& in;
    std::uint64_t& to;
    ~KeepDigest() { to = in.Digest(); }
  } keep{in, digest_};
  if (!in.IsOpen()) return false;
  const std::int64_t size = in.Size();
  const bool large = size >= static_cast<std::int64_t>(4 * kReadAheadChunk);
  if (!buf_) {
    // A file that may be read on two threads is read in their smaller chunks,
    // chosen before the encoding is known; on one thread they cost nothing
    // that matters.
    std::int64_t chunk = static_cast<std::int64_t>(chunk_);
    if (threads_ == ReadThreads::Two || (threads_ == ReadThreads::Auto && large)) {
      chunk = std::min(chunk, static_cast<std::int64_t>(kReadAheadChunk));
    }
    // A file that cannot tell its size (a pipe) is read in full chunks.
    size_ = static_cast<std::size_t>(size < 0 ? chunk : std::clamp<std::int64_t>(size, 1, chunk));
    buf_ = std::make_unique_for_overwrite<char[]>(size_);
  }
  char* const data = buf_.get();

  std::size_t got = in.Read(data, size_);

  // The byte-order mark is judged on the first read, which holds at least
  // four bytes of any file that long.
  std::size_t bom = 0;
  enc_ = platform::DetectBom(std::string_view(data, got), bom);
  const bool utf16 = enc_ == platform::TextEncoding::Utf16LE || enc_ == platform::TextEncoding::Utf16BE;

  LineSplitter splitter(utf16, enc_ == platform::TextEncoding::Utf16BE);
  if (OnTwoThreads(threads_, large, enc_)) {
    ReadAhead ahead(in, data, size_, bom, got, enc_, splitter, sink);
    if (ahead.Start()) {
      const bool read = ahead.Drain();
      // The read ran on the other thread: its failure is told on this one.
      if (!read) in.ReportFailure();
      return read;
    }
  }
  auto emit = [&](std::string_view line) {
    BareNumbers numbers;
    if (sink.Prepare(line, enc_, numbers)) return sink.Numbers(numbers);
    sink.Line(line);
  };
  std::size_t from = bom;
  while (got > 0) {
    splitter.Feed(std::string_view(data + from, got - from), emit);
    from = 0;
    if (got < size_) break;  // the end of the file, or a failed read
    got = in.Read(data, size_);
  }
  splitter.Finish(emit);
  return !in.Failed();
}

jwwtok::Decoder ByteDecoder(platform::TextEncoding enc) {
  switch (enc) {
    case platform::TextEncoding::Utf8: return platform::DecodeUtf8;
    case platform::TextEncoding::Ansi: return platform::AnsiToUtf16;
    case platform::TextEncoding::Utf16LE:
    case platform::TextEncoding::Utf16BE: return nullptr;
  }
  return nullptr;
}

std::u16string DecodeLine(std::string_view bytes, platform::TextEncoding enc) {
  if (const jwwtok::Decoder decode = ByteDecoder(enc)) return decode(bytes);
  return platform::DecodeUtf16(bytes, enc == platform::TextEncoding::Utf16BE);
}

void TokenizeLine(std::string_view bytes, platform::TextEncoding enc, jwwtok::Tokens& out) {
  if (const jwwtok::Decoder decode = ByteDecoder(enc)) return jwwtok::TokenizeBytes(bytes, out, decode);
  jwwtok::Tokenize(platform::DecodeUtf16(bytes, enc == platform::TextEncoding::Utf16BE), out);
}

}  // namespace jwwread
