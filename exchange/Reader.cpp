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
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/LineSource.h"
#include "exchange/ReadHook.h"
#include "exchange/RecordApply.h"
#include "exchange/RecordBytes.h"
#include "exchange/RecordRead.h"
#include "exchange/RecordTable.h"
#include "exchange/Tokenizer.h"
#include "platform/Encoding.h"
#include "support/MyFunc.h"

void TJGdata::ParseTempLine(std::u16string_view line) {
  jwwtok::Tokens t;
  jwwtok::Tokenize(line, t);
  jwwrec::ApplyRecord(*this, t);
}

namespace {

// A line read as the plain read reads it, then told to the hook with its
// tokens and the numbers that read as 0.
void ReadWatched(TJGdata& m, std::string_view bytes, platform::TextEncoding enc, jwwtok::Tokens& tokens,
                 std::size_t number, jwwread::ReadHook& hook) {
  const bool dimOpen = m.w_DimFl;
  std::vector<int> zeroReads;
  const jwwtok::Decoder decode = jwwread::ByteDecoder(enc);
  double xy[4];
  const int bare = decode ? jwwrec::ReadBareNumbers(bytes, xy) : -1;
  jwwread::TokenizeLine(bytes, enc, tokens);
  tokens.zeroReads = &zeroReads;
  if (bare == 4) {
    jwwrec::ApplyLine(m, xy);
    // The shortcut's numbers are the line's first four tokens, read as Real reads them.
    for (int k = 0; k < 4; ++k) jwwrec::Real(tokens, k);
  } else if (bare < 0 && !(decode && jwwrec::ApplyTextBytes(m, bytes, decode))) {
    jwwrec::ApplyRecord(m, tokens);
  }
  tokens.zeroReads = nullptr;
  const std::u16string text = jwwread::DecodeLine(bytes, enc);
  jwwread::ReadLine line;
  line.number = number;
  line.text = text;
  line.tokens = &tokens;
  line.dimOpen = dimOpen;
  line.row = jwwrec::Classify(tokens, dimOpen);
  line.zeroReads = &zeroReads;
  line.answerInAnsi = enc != platform::TextEncoding::Utf8;
  line.model = &m;
  hook.Line(line);
}

}  // namespace

bool TJGdata::OpenTempFile(std::u16string_view fn, std::size_t chunk, ReadThreads threads,
                           jwwread::ReadHook* hook) {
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
      jwwread::ReadHook* const hook;
      std::size_t number = 0;  // the lines so far, counted only for the hook
      Filler(jwwread::FileLines& f, jwwtok::Tokens& t, TJGdata& m, jwwread::ReadHook* h)
          : file(f), tokens(t), model(m), hook(h) {}
      // Most lines of a large selection: bare numbers, read from the bytes.
      // A watched read takes every line whole, to tell it with its text.
      bool Prepare(std::string_view bytes, platform::TextEncoding enc, jwwread::BareNumbers& out) const override {
        if (hook || !jwwread::ByteDecoder(enc)) return false;  // UTF-16 lines are decoded whole
        out.count = jwwrec::ReadBareNumbers(bytes, out.xy);
        return out.count >= 0;
      }
      void Numbers(const jwwread::BareNumbers& n) override {
        if (n.count == 4) jwwrec::ApplyLine(model, n.xy);  // bare numbers, but not four: nothing
      }
      void Line(std::string_view bytes) override {
        if (hook) return ReadWatched(model, bytes, file.Encoding(), tokens, ++number, *hook);
        // Text records: the numbers from the bytes, only the text decoded.
        if (const jwwtok::Decoder decode = jwwread::ByteDecoder(file.Encoding())) {
          if (jwwrec::ApplyTextBytes(model, bytes, decode)) return;
        }
        jwwread::TokenizeLine(bytes, file.Encoding(), tokens);
        jwwrec::ApplyRecord(model, tokens);
      }
    } filler(file, tokens, *this, hook);
    read = file.Read(fn, filler);
  } catch (...) {
    // Out of memory on a monstrous file: keep what was read; the model's
    // invariants hold after every line.
    read = false;
  }
  MojiCode = file.Encoding() == platform::TextEncoding::Utf8;
  ReadDigest = file.Digest();
  if (hook) hook->Finished(*this);
  return read;
}
