// Whether JWC_TEMP.TXT is still the file the dialog read. Two windows of the
// host can start the tool in the same folder: the second writes its request
// over the first one's while the first dialog is open, and the first OK must
// not write its answer over that request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kx52 {

// The exchange file as FormShow found it: its stamp, taken before the read
// (a change during the read shows too), and the digest of the bytes read.
struct ExchangeSeen {
  bool Taken = false;  // false: nothing to compare with, the file is not checked
  platform::FileStamp Stamp;
  std::uint64_t Digest = 0;
};

// The stamp of `file`, before it is read; not taken when it cannot be examined.
ExchangeSeen StampBeforeRead(std::u16string_view file);

enum class ExchangeState {
  Same,     // the file that was read, or nothing to compare with
  Changed,  // another file, another size or time, or other bytes
  Unknown,  // it cannot be examined or read now; `reason` says why
};

// `file` now against `seen`: the stamp first, then the bytes.
ExchangeState CheckExchange(std::u16string_view file, const ExchangeSeen& seen, std::u16string& reason);

}  // namespace kx52
