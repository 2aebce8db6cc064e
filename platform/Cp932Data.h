// The packed CP932 tables of Cp932Data.cpp (generated; see Cp932Table.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::cp932::data {

// What each byte decodes to on its own: a code unit, ansi::kLead or ansi::kInvalid.
extern const std::int32_t kSingle[256];
// The lead bytes in ascending order, and for each the code units of its 256
// pairs (ansi::kNone where the pair does not map).
extern const std::size_t kLeadCount;
extern const std::uint8_t kLeads[];
extern const std::uint16_t kPairs[][256];
// Every character the code page holds, ascending, with the byte (< 0x100) or
// pair (lead << 8 | trail) it is written as.
extern const std::size_t kEncodeCount;
extern const std::uint16_t kEncodeChars[];
extern const std::uint16_t kEncodeSeqs[];

}  // namespace platform::cp932::data
