// A private scratch folder per fuzz process, in memory where the system has
// one, and whole-file helpers for it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace fuzzfiles {

// Created once per process, removed when the process ends normally.
inline const std::filesystem::path& ScratchDir(const char* name) {
  struct Dir {
    std::filesystem::path path;
    ~Dir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static Dir dir = [name] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::exists("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                          : std::filesystem::temp_directory_path();
    for (int n = 0;; ++n) {
      auto p = base / (std::string("kx52-") + name + "-" + std::to_string(std::rand()) + std::to_string(n));
      if (std::filesystem::create_directory(p, ec)) return Dir{p};
    }
  }();
  return dir.path;
}

inline std::u16string U16(const std::filesystem::path& p) { return platform::DecodeUtf8(p.string()); }

inline std::string Read(const std::filesystem::path& p) {
  std::string bytes;
  platform::ReadFileBytes(U16(p), bytes);
  return bytes;
}

inline void Write(const std::filesystem::path& p, std::string_view bytes) {
  if (!platform::ReplaceFileAtomic(U16(p), bytes)) std::abort();
}

}  // namespace fuzzfiles
