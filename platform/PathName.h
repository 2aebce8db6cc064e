// What both file systems of the POSIX build (the real one and the in-memory
// one of fuzzing builds) accept as a file name.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// An embedded NUL or an unpaired surrogate would name a different file than
// the caller meant; an empty name names none.
inline bool IsWellFormedPath(std::u16string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    if (c == 0) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

}  // namespace platform
