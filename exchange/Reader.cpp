// OpenTempFile: the exchange file read into the model, in two passes.
//
// The lines come from LineSource.h, their rows from RecordTable.h, what a row
// does to the model from RecordApply.h; this file only runs the passes and
// sizes the lists between them.
//
// Nothing but the current line is held beside the model, so a large
// selection costs little more than its entities. The file is walked twice:
// the first pass only counts what each list will receive, so that every list
// is allocated once at its final length (no reallocation copies, which would
// briefly double the memory of a large list); the second pass fills them.
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/LineSource.h"
#include "exchange/Lists.h"
#include "exchange/RecordApply.h"
#include "exchange/RecordTable.h"
#include "exchange/Tokenizer.h"
#include "support/MyFunc.h"

namespace {

// Gives every list the room the file will need; a failure only costs speed.
template <class T>
void Reserve(std::vector<T>& list, Integer count, std::size_t extra) {
  try {
    jwwlist::Reserve(list, count, extra);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

void ReserveFor(TJGdata& m, const jwwrec::EntityCounts& c) {
  Reserve(m.EntNo, m.EntN, c.total);
  Reserve(m.EntLine, m.EntLineN, c.kind[kEntLine]);
  Reserve(m.EntCirc, m.EntCircN, c.kind[kEntCircle]);
  Reserve(m.EntArc, m.EntArcN, c.kind[kEntArc]);
  Reserve(m.EntText, m.EntTextN, c.kind[kEntText]);
  Reserve(m.EntPnt, m.EntPntN, c.kind[kEntPnt]);
  Reserve(m.EntMark, m.EntMarkN, c.kind[kEntMark]);
  Reserve(m.EntDim, m.EntDimN, c.kind[kEntDim]);
  Reserve(m.EntBlk, m.EntBlkN, c.kind[kEntBlk]);
  Reserve(m.EntSld2, m.EntSld2N, c.kind[kEntSld2]);
  Reserve(m.EntSld3, m.EntSld3N, c.kind[kEntSld3]);
  Reserve(m.EntSld4, m.EntSld4N, c.kind[kEntSld4]);
  Reserve(m.EntSldC, m.EntSldCN, c.kind[kEntSldC]);
  Reserve(m.EntSldE, m.EntSldEN, c.kind[kEntSldE]);
  Reserve(m.EntSldO, m.EntSldON, c.kind[kEntSldO]);
  Reserve(m.EntSldG, m.EntSldGN, c.kind[kEntSldG]);
}

bool IsUtf16(platform::TextEncoding e) {
  return e == platform::TextEncoding::Utf16LE || e == platform::TextEncoding::Utf16BE;
}

}  // namespace

void TJGdata::ParseTempLine(std::u16string_view line) {
  jwwtok::Tokens t;
  jwwtok::Tokenize(line, t);
  jwwrec::ApplyRecord(*this, t);
}

bool TJGdata::OpenTempFile(std::u16string_view fn, std::size_t chunk) {
  MojiCode = false;
  if (!FileExistsSafe(fn)) return false;
  try {
    jwwread::FileLines file(chunk);
    jwwtok::Tokens tokens;

    // First pass: count the entities, so that the lists are allocated once.
    struct Counter final : jwwread::LineSink {
      jwwread::FileLines& file;
      jwwtok::Tokens& tokens;
      jwwrec::EntityCounts counts;
      Counter(jwwread::FileLines& f, jwwtok::Tokens& t) : file(f), tokens(t) {}
      void Line(std::string_view bytes) override {
        if (!IsUtf16(file.Encoding()) && counts.CountNumbers(bytes)) return;
        jwwread::TokenizeLine(bytes, file.Encoding(), tokens);
        counts.Count(tokens);
      }
    } counter(file, tokens);
    counter.counts.dimOpen = w_DimFl;
    if (!file.Read(fn, counter)) return false;
    ReserveFor(*this, counter.counts);

    // Second pass: the model.
    MojiCode = file.Encoding() == platform::TextEncoding::Utf8;
    struct Filler final : jwwread::LineSink {
      jwwread::FileLines& file;
      jwwtok::Tokens& tokens;
      TJGdata& model;
      Filler(jwwread::FileLines& f, jwwtok::Tokens& t, TJGdata& m) : file(f), tokens(t), model(m) {}
      void Line(std::string_view bytes) override {
        if (!IsUtf16(file.Encoding())) {
          // Most lines of a large selection: parsed from the bytes, no tokens.
          double xy[4];
          const int n = jwwrec::ReadBareNumbers(bytes, xy);
          if (n == 4) return jwwrec::ApplyLine(model, xy);
          if (n >= 0) return;  // bare numbers, but not four: nothing
        }
        jwwread::TokenizeLine(bytes, file.Encoding(), tokens);
        jwwrec::ApplyRecord(model, tokens);
      }
    } filler(file, tokens, *this);
    return file.Read(fn, filler);
  } catch (...) {
    // Out of memory on a monstrous file: keep what was read; the model's
    // invariants hold after every line.
    return false;
  }
}
