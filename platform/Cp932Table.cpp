/*
 * Expands the packed CP932 arrays into directly indexed tables, with kNone wherever the data lists
 * nothing.
 */
#include "platform/Cp932Table.h"

#include <algorithm>

#include "platform/Cp932Data.h"

namespace platform::cp932 {

ansi::AnsiTable CompiledTable() {
  ansi::AnsiTable t{};
  std::copy(std::begin(data::kSingle), std::end(data::kSingle), t.single);
  t.pairs.assign(0x10000, ansi::kNone);
  for (std::size_t i = 0; i < data::kLeadCount; ++i) {
    // A row covers all 256 trail bytes: lead 0x81 fills 0x8100 to 0x81FF.
    std::copy(std::begin(data::kPairs[i]), std::end(data::kPairs[i]), t.pairs.begin() + (data::kLeads[i] << 8));
  }
  t.encode.assign(0x10000, ansi::kNone);
  // The 16-bit character is itself the index, so it stays below 0x10000.
  for (std::size_t i = 0; i < data::kEncodeCount; ++i) t.encode[data::kEncodeChars[i]] = data::kEncodeSeqs[i];
  return t;
}

}  // namespace platform::cp932
