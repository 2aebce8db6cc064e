// The CP932 (Shift-JIS) conversion of the POSIX build. Its tables are compiled
// into the program (Cp932Data.cpp, generated from glibc iconv by
// scripts/gen-cp932), so that a run on a CP932 file costs no more start-up
// than one on UTF-8; a test holds them against iconv for every byte, pair and
// code unit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/codepage/AnsiTable.h"
#include "platform/codepage/Cp932Data.h"

namespace platform::cp932 {

// The compiled tables, with the lookups of ansi::AnsiTable.
struct Compiled {
  std::int32_t Single(unsigned char b) const { return data::kSingle[b]; }
  std::uint16_t Pair(unsigned char lead, unsigned char trail) const { return data::kPairs[data::kPairRow[lead]][trail]; }
  std::uint16_t EncodeUnit(char16_t c) const { return data::kEncode[data::kEncodeBlock[c >> 8]][c & 0xFF]; }
};

std::u16string Decode(std::string_view bytes);
std::string Encode(std::u16string_view text);

// glibc iconv's CP932, asked a byte, pair and character at a time (the
// generator's source, and the tests' reference). None when iconv has no CP932.
std::optional<ansi::AnsiTable> IconvTable();

}  // namespace platform::cp932
