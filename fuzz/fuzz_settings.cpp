// The settings file on arbitrary bytes: OpenDatFile, the dialog's checks and
// ReadDimSettings, then the construction on an ordinary host file and the save.
//
// Settings that pass the checks must lie in their ranges, a stopped check
// shows one message and writes nothing, and what a confirmed run saves must
// load back into the same dialog.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzFiles.h"
#include "fuzz/RunFlow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string dir = fuzzfiles::FreshFolder(u"settings");
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzzflow::RunAndCheck(dir, fuzzflow::OrdinaryHost(), bytes, true);
  return 0;
}
