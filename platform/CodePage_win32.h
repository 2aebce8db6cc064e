// The Windows converter of the ANSI code page (CP_ACP), asked one sequence at
// a time: the source of the table behind AnsiToUtf16 and Utf16ToAnsi, with the
// lookups AnsiTable.h describes. Only in the Windows build.
#pragma once

#include <cstdint>

namespace platform::ansi {

struct SystemCodePage {
  std::int32_t Single(unsigned char b) const;
  std::uint16_t Pair(unsigned char lead, unsigned char trail) const;
  std::uint16_t Preferred(char16_t c) const;
};

}  // namespace platform::ansi
