// The CP932 tables of Cp932Data.cpp (generated; see Cp932Table.h), laid out
// so that they are plain constant data: nothing runs at start-up, and only
// the pages a conversion touches are ever read.
#pragma once

#include <cstdint>

namespace platform::cp932::data {

// What each byte decodes to on its own: a code unit, ansi::kLead or ansi::kInvalid.
extern const std::int32_t kSingle[256];
// kPairs[kPairRow[lead]][trail]: the code unit of a pair, or ansi::kNone.
// Row 0 maps nothing; every byte that is no lead byte points there.
extern const std::uint8_t kPairRow[256];
extern const std::uint16_t kPairs[][256];
// kEncode[kEncodeBlock[c >> 8]][c & 0xFF]: the byte (< 0x100) or pair
// (lead << 8 | trail) code unit c is written as, or ansi::kNone. Block 0
// holds nothing; every high byte without a character points there.
extern const std::uint8_t kEncodeBlock[256];
extern const std::uint16_t kEncode[][256];

}  // namespace platform::cp932::data
