// The exchange reader on arbitrary bytes, then the writer on whatever it read,
// then the whole tool with fixed settings.
//
// The bytes become JWC_TEMP.TXT in a folder of the in-memory file system. After reading, the model
// must be consistent (every index entry names an existing entity); then every
// stored entity is written back and the buffer saved, and the saved file must
// be well formed in the encoding the input asked for. Last, the tool runs on
// the same bytes as the host's file and must draw or refuse cleanly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exchange/JwwGaibu.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/ModelCheck.h"
#include "fuzz/RunFlow.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "INVARIANT BROKEN: %s\n", what.c_str());
  std::abort();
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
  ReadAndWriteBack(dir, bytes);
  // The construction with fixed, valid settings on whatever the host sent.
  fuzzflow::RunAndCheck(fuzzfiles::Join(dir, u"flow"), bytes, fuzzflow::OrdinarySettings(), false);
  return 0;
}
