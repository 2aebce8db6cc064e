// Why a line of the exchange file was skipped, or what it set that a user
// who wrote the file by hand would not expect, in the words kx52-batch
// --explain prints. Judged by the record table (RecordTable.h) on the tokens
// the reader itself made, never by a parser of its own.
#pragma once

#include <string>
#include <vector>

#include "exchange/ReadHook.h"

namespace jwwrec {

// The reasons for one line read (ReadHook::Line), each one short sentence;
// none for a line read as the host writes it, and none for a blank line.
std::vector<std::u16string> LineNotes(const jwwread::ReadLine& line);

}  // namespace jwwrec
