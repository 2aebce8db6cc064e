// What one record does to the model (RecordApply.cpp).
#pragma once

#include "exchange/JwwGaibu.h"
#include "exchange/Tokenizer.h"

namespace jwwrec {

// Applies one tokenized line of the exchange file to the model: the row of
// the record table it is, with the reader's working state in `m`.
void ApplyRecord(TJGdata& m, const jwwtok::Tokens& t);

}  // namespace jwwrec
