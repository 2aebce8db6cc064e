// Bytes to lines to tokens. CR and LF never occur inside a UTF-8 or
// double-byte ANSI character, so those files are cut into lines on the byte
// level; UTF-16 files are cut on code units. Positions are indexes into the
// chunk being cut, never pointers compared across buffers.
#include "exchange/LineSource.h"

#include <algorithm>
#include <cstring>
#include <cstdint>

#include "platform/InputFile.h"
#include "platform/Platform.h"

namespace jwwread {
namespace {

// Cuts a file's bytes into lines, chunk by chunk, and hands each line's bytes
// to the sink. A line cut by a chunk boundary is gathered in `pending_`.
class LineSplitter {
 public:
  LineSplitter(bool utf16, bool bigEndian) : utf16_(utf16), big_(bigEndian) {}

  void Feed(std::string_view chunk, LineSink& sink) {
    if (utf16_) return FeedUtf16(chunk, sink);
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
        sink.Line(chunk.substr(i, brk - i));
      } else {
        pending_.append(chunk.substr(i, brk - i));
        sink.Line(pending_);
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

  void Finish(LineSink& sink) {
    if (oddByte_) pending_ += odd_;  // an odd last byte of a UTF-16 file
    oddByte_ = false;
    if (!pending_.empty()) sink.Line(pending_);
    pending_.clear();
  }

 private:
  // The index of the first `c` at or after `from`, or the chunk's size.
  static std::size_t Find(std::string_view chunk, std::size_t from, char c) {
    const std::size_t at = chunk.find(c, from);
    return at == std::string_view::npos ? chunk.size() : at;
  }

  void FeedUtf16(std::string_view chunk, LineSink& sink) {
    std::size_t i = 0;
    if (oddByte_ && !chunk.empty()) {
      // The code unit cut by the chunk boundary.
      Unit(odd_, chunk[0], sink);
      oddByte_ = false;
      i = 1;
    }
    for (; i + 1 < chunk.size(); i += 2) Unit(chunk[i], chunk[i + 1], sink);
    if (i < chunk.size()) {
      odd_ = chunk[i];
      oddByte_ = true;
    }
  }

  void Unit(char b0, char b1, LineSink& sink) {
    const unsigned hi = static_cast<unsigned char>(big_ ? b0 : b1);
    const unsigned lo = static_cast<unsigned char>(big_ ? b1 : b0);
    const unsigned u = (hi << 8) | lo;
    if (skipLf_) {
      skipLf_ = false;
      if (u == 0x0A) return;
    }
    if (u == 0x0A || u == 0x0D) {
      sink.Line(pending_);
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

}  // namespace

bool FileLines::Read(std::u16string_view fn, LineSink& sink) {
  platform::InputFile in(fn);
  if (!in.IsOpen()) return false;
  if (!buf_) {
    const std::int64_t chunk = static_cast<std::int64_t>(chunk_);
    std::int64_t size = in.Size();
    if (size < 0) size = chunk;  // not seekable: read it in full chunks
    size_ = static_cast<std::size_t>(std::clamp<std::int64_t>(size, 1, chunk));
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
  std::size_t from = bom;
  while (got > 0) {
    splitter.Feed(std::string_view(data + from, got - from), sink);
    from = 0;
    if (got < size_) break;  // the end of the file, or a failed read
    got = in.Read(data, size_);
  }
  splitter.Finish(sink);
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

void TokenizeLine(std::string_view bytes, platform::TextEncoding enc, jwwtok::Tokens& out) {
  if (const jwwtok::Decoder decode = ByteDecoder(enc)) return jwwtok::TokenizeBytes(bytes, out, decode);
  jwwtok::Tokenize(platform::DecodeUtf16(bytes, enc == platform::TextEncoding::Utf16BE), out);
}

}  // namespace jwwread
