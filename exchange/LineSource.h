// The exchange file as lines: the byte-order mark, the file read in chunks,
// the chunks cut into lines at CR LF, LF or CR, and a line's bytes decoded and
// split into tokens (Tokenizer.h). A large file is cut, and its lines of bare
// numbers read, on a second thread while the model is filled (ReadAhead.cpp).
//
// It knows the encodings and the line ends. It knows nothing of records: what
// a line means is the record table's business (RecordTable.h), what it does
// to the model the reader's (Reader.cpp).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "exchange/LineSink.h"
#include "exchange/Tokenizer.h"
#include "platform/Encoding.h"

namespace jwwread {

// Reads files in chunks of `chunk` bytes (at least 4, so that the first read
// holds any byte-order mark). The buffer is kept for the next Read.
class FileLines {
 public:
  explicit FileLines(std::size_t chunk = kReadChunk, ReadThreads threads = ReadThreads::Auto)
      : chunk_(chunk < 4 ? 4 : chunk), threads_(threads) {}

  // Hands every line of `fn` to `sink`. Encoding() is valid from the first
  // line on. False when the file cannot be opened or a read fails.
  bool Read(std::u16string_view fn, LineSink& sink);
  platform::TextEncoding Encoding() const { return enc_; }
  // The digest of the bytes the last Read took from its file (InputFile::Digest).
  std::uint64_t Digest() const { return digest_; }

 private:
  std::size_t chunk_;
  ReadThreads threads_;
  std::size_t size_ = 0;  // the buffer's size once allocated
  std::unique_ptr<char[]> buf_;  // not zero-filled: always written before it is read
  platform::TextEncoding enc_ = platform::TextEncoding::Ansi;
  std::uint64_t digest_ = 0;
};

// The tokens of one line's bytes in the encoding `enc`. In UTF-8 and the ANSI
// code pages only what is not ASCII is decoded (jwwtok::TokenizeBytes).
void TokenizeLine(std::string_view bytes, platform::TextEncoding enc, jwwtok::Tokens& out);
// One line's bytes as text.
std::u16string DecodeLine(std::string_view bytes, platform::TextEncoding enc);

// The decoder of a byte encoding's text (UTF-8 or the ANSI code page); null
// for UTF-16, whose lines are decoded whole.
jwwtok::Decoder ByteDecoder(platform::TextEncoding enc);

}  // namespace jwwread
