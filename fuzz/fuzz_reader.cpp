// The exchange reader on arbitrary bytes, then the writer on whatever it read,
// then the whole tool with fixed settings.
//
// The bytes become JWC_TEMP.TXT in a folder of the in-memory file system. After reading, the model
// must be consistent (every index entry names an existing entity); then every
// stored entity is written back and the buffer saved, and the saved file must
// be well formed in the encoding the input asked for. Last, the tool runs on
// the same bytes as the host's file and must draw or refuse cleanly. Before
// all that, the reader's shortcuts on each line must agree with its tokens.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exchange/JwwGaibu.h"
#include "exchange/LineSource.h"
#include "exchange/RecordBytes.h"
#include "exchange/ReadHook.h"
#include "exchange/ReadNotes.h"
#include "exchange/RecordTable.h"
#include "exchange/Tokenizer.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/ModelCheck.h"
#include "fuzz/RunFlow.h"
#include "platform/Encoding.h"
#include "support/MyFunc.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "INVARIANT BROKEN: %s\n", what.c_str());
  std::abort();
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The reader's shortcuts for bare numbers and text records, line by line,
// against the tokens of the same line: the same count, kind, bits and text.
void CheckShortcuts(std::string_view bytes) {
  std::size_t bom = 0;
  const platform::TextEncoding enc = platform::DetectBom(bytes, bom);
  const jwwtok::Decoder decode = jwwread::ByteDecoder(enc);
  if (!decode) return;
  bytes.remove_prefix(bom);
  jwwtok::Tokens t;
  while (!bytes.empty()) {
    const std::size_t cut = std::min(bytes.find_first_of("\r\n"), bytes.size());
    const std::string_view line = bytes.substr(0, cut);
    bytes.remove_prefix(std::min(cut + 1, bytes.size()));
    double xy[4];
    const int n = jwwrec::ReadBareNumbers(line, xy);
    jwwrec::TextBytes text;
    const bool isText = jwwrec::ReadTextBytes(line, text);
    if (n < 0 && !isText) continue;
    jwwtok::Tokenize(decode(line), t);
    const std::string shown = "line [" + std::string(line) + "]";
    if (n >= 0) {
      if (n != t.n) Broken("bare numbers: token count of " + shown);
      for (int k = 0; k < std::min(n, 4); ++k) {
        if (!SameBits(xy[k], StrToFloatSafe(t[k]))) Broken("bare numbers: value of " + shown);
      }
    }
    if (isText) {
      if (t.n != 6 || jwwrec::Classify(t, false) != jwwrec::Row::Text || jwwrec::TextKind(t[0]) != text.kind) {
        Broken("text record: kind of " + shown);
      }
      for (int k = 0; k < 4; ++k) {
        if (!SameBits(text.xy[k], StrToFloatSafe(t[k + 1]))) Broken("text record: value of " + shown);
      }
      std::u16string st;
      jwwtok::AppendQuotedTail(text.text, st, decode);
      if (st != t[5]) Broken("text record: text of " + shown);
    }
  }
}

void ReadAndWriteBack(const std::u16string& dir, std::string_view bytes) {
  const auto in = fuzzfiles::Join(dir, u"JWC_TEMP.TXT");
  fuzzfiles::Write(in, bytes);
  TJGdata jg;
  jg.OpenTempFile(in);
  if (auto e = modelcheck::CheckModel(jg); !e.empty()) Broken("after reading: " + e);
  if (jg.t_MemN != 0) Broken("the reader wrote commands");

  jg.S_Init();
  jg.S_EntAllp(99, 99, -1, -1, -1, -1, -1, -1);  // every entity with its own attributes
  if (auto e = modelcheck::CheckModel(jg); !e.empty()) Broken("after writing back: " + e);

  // The same file read on two threads, in small chunks so that lines cross
  // them, writes back the same entities.
  TJGdata two;
  two.OpenTempFile(in, 7, ReadThreads::Two);
  two.S_Init();
  two.S_EntAllp(99, 99, -1, -1, -1, -1, -1, -1);
  if (two.MojiCode != jg.MojiCode || two.EncodeTempFile() != jg.EncodeTempFile()) {
    Broken("read on two threads: written back otherwise");
  }
  // A watched read (kx52-batch --explain) fills the same model, tells every
  // line once, in order, and finds its reasons for any of them.
  struct Watcher final : jwwread::ReadHook {
    std::size_t lines = 0;
    bool inOrder = true, finished = false;
    void Line(const jwwread::ReadLine& line) override {
      inOrder = inOrder && line.number == ++lines && line.tokens != nullptr;
      jwwrec::LineNotes(line);
    }
    void Finished(const TJGdata&) override { finished = true; }
  } watcher;
  TJGdata watched;
  watched.OpenTempFile(in, 5, ReadThreads::One, &watcher);
  if (!watcher.inOrder || !watcher.finished) Broken("watched read: lines not told in order");
  watched.S_Init();
  watched.S_EntAllp(99, 99, -1, -1, -1, -1, -1, -1);
  if (watched.MojiCode != jg.MojiCode || watched.EncodeTempFile() != jg.EncodeTempFile()) {
    Broken("watched read: written back otherwise");
  }
  const auto out = fuzzfiles::Join(dir, u"out/JWC_TEMP.TXT");
  jg.SaveTempFile(out);
  if (auto e = modelcheck::CheckWrittenFile(fuzzfiles::Read(out), jg.MojiCode, jg.t_MemN); !e.empty()) {
    Broken("written back: " + e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string dir = fuzzfiles::FreshFolder(u"reader");
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckShortcuts(bytes);
  ReadAndWriteBack(dir, bytes);
  // The construction with fixed, valid settings on whatever the host sent.
  fuzzflow::RunAndCheck(fuzzfiles::Join(dir, u"flow"), bytes, fuzzflow::OrdinarySettings(), false);
  return 0;
}
