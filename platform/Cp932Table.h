// The CP932 (Shift-JIS) tables of the POSIX build. They are compiled into the
// program (Cp932Data.cpp, generated from glibc iconv by scripts/gen-cp932), so
// that a run on a CP932 file costs no more start-up than one on UTF-8; a test
// holds them against iconv for every byte, pair and character.
#pragma once

#include <optional>

#include "platform/AnsiTable.h"

namespace platform::cp932 {

// The compiled tables, unpacked.
ansi::AnsiTable CompiledTable();

// glibc iconv's CP932, asked a byte, pair and character at a time (the
// generator's source). None when iconv has no CP932 module.
std::optional<ansi::AnsiTable> IconvTable();

}  // namespace platform::cp932
