// Whether an exchange file holds the tool's own answer rather than what the
// host wrote: a second run on the same folder reads the answer of the first,
// which has no indicated points, and fails in a way that says nothing of it.
#pragma once

#include <string_view>

namespace jwwread {

// True when the first record of the file `fn` is the tool's "hd"
// (RecordTable.h: kClearSelection), where the host's file begins with its
// header. Reads only the file's first chunk; false when it cannot be read.
bool HoldsAnswer(std::u16string_view fn);

}  // namespace jwwread
