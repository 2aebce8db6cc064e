// Whole-file helpers of the fuzz targets. The fuzz build keeps every file in
// memory (platform/MemoryFiles.h): an execution costs no system call, no
// flush and no temporary folder, and starts from an empty file system.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/MemoryFiles.h"
#include "platform/Platform.h"

namespace fuzzfiles {

// The folder of one execution, `/fuzz/<name>`, with nothing in it (nor anywhere else).
inline std::u16string FreshFolder(std::u16string_view name) {
  platform::memfs::Clear();
  return u"/fuzz/" + std::u16string(name);
}

inline std::u16string Join(std::u16string_view folder, std::u16string_view name) {
  return std::u16string(folder) + u'/' + std::u16string(name);
}

inline std::string Read(std::u16string_view name) {
  std::string bytes;
  platform::ReadFileBytes(name, bytes);
  return bytes;
}

inline void Write(std::u16string_view name, std::string_view bytes) {
  if (!platform::ReplaceFileAtomic(name, bytes)) std::abort();
}

}  // namespace fuzzfiles
