// OpenTempFile: the exchange file read into the model, in one pass.
//
// The lines come from LineSource.h, their rows from RecordTable.h, what a row
// does to the model from RecordApply.h; this file only runs the pass.
//
// Beside the model only the lines in flight are held: the current line, or on
// a large file read on two threads two batches of lines (ReadAhead.h), so a
// large selection costs little more than its entities. The lists grow in blocks
// that never move (JwwList.h), so they need no count beforehand and no
// reallocation copy briefly doubles the memory of a large list.
#include <string>

#include "exchange/JwwGaibu.h"
#include "exchange/LineSource.h"
#include "exchange/RecordApply.h"
#include "exchange/RecordBytes.h"
#include "exchange/RecordTable.h"
#include "exchange/Tokenizer.h"
#include "support/MyFunc.h"

void TJGdata::ParseTempLine(std::u16string_view line) {
  jwwtok::Tokens t;
  jwwtok::Tokenize(line, t);
  jwwrec::ApplyRecord(*this, t);
}

bool TJGdata::OpenTempFile(std::u16string_view fn, std::size_t chunk, ReadThreads threads) {
  MojiCode = false;
  if (!FileExistsSafe(fn)) return false;
  jwwread::FileLines file(chunk, threads);
  bool read = false;
  try {
    jwwtok::Tokens tokens;
    struct Filler final : jwwread::LineSink {
      jwwread::FileLines& file;
      jwwtok::Tokens& tokens;
      TJGdata& model;
      Filler(jwwread::FileLines& f, jwwtok::Tokens& t, TJGdata& m) : file(f), tokens(t), model(m) {}
      // Most lines of a large selection: bare numbers, read from the bytes.
      bool Prepare(std::string_view bytes, platform::TextEncoding enc, jwwread::BareNumbers& out) const override {
        if (!jwwread::ByteDecoder(enc)) return false;  // UTF-16 lines are decoded whole
        out.count = jwwrec::ReadBareNumbers(bytes, out.xy);
        return out.count >= 0;
      }
      void Numbers(const jwwread::BareNumbers& n) override {
        if (n.count == 4) jwwrec::ApplyLine(model, n.xy);  // bare numbers, but not four: nothing
      }
      void Line(std::string_view bytes) override {
        // Text records: the numbers from the bytes, only the text decoded.
        if (const jwwtok::Decoder decode = jwwread::ByteDecoder(file.Encoding())) {
          if (jwwrec::ApplyTextBytes(model, bytes, decode)) return;
        }
        jwwread::TokenizeLine(bytes, file.Encoding(), tokens);
        jwwrec::ApplyRecord(model, tokens);
      }
    } filler(file, tokens, *this);
    read = file.Read(fn, filler);
  } catch (...) {
    // Out of memory on a monstrous file: keep what was read; the model's
    // invariants hold after every line.
    read = false;
  }
  MojiCode = file.Encoding() == platform::TextEncoding::Utf8;
  ReadDigest = file.Digest();
  return read;
}
