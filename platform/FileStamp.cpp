// FileDigest and the stamp's test hook, the same on every file system: the
// file is read through InputFile, which keeps its digest.
#include "platform/FileStamp.h"

#include "platform/InputFile.h"
#include "platform/Platform.h"

namespace platform {

bool FileDigest(std::u16string_view name, std::uint64_t& out) {
  InputFile in(name);
  if (!in.IsOpen()) return false;
  constexpr std::size_t kChunk = 64 * 1024;
  char buf[kChunk];
  while (in.Read(buf, kChunk) == kChunk) {
  }
  if (in.Failed()) return false;
  out = in.Digest();
  return true;
}

void InjectBeforeStamp(int nthStamp, void (*action)()) {
  stamp::gAction.store(nthStamp > 0 ? action : nullptr);
  stamp::gStampsBeforeAction.store(nthStamp > 0 ? nthStamp : 0);
}

}  // namespace platform
