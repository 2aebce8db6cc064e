// What one record does to the model (RecordApply.cpp).
#pragma once

#include <string_view>

#include "exchange/JwwGaibu.h"
#include "exchange/RecordTable.h"
#include "exchange/Tokenizer.h"

namespace jwwrec {

// Applies one tokenized line of the exchange file to the model: the row of
// the record table it is, with the reader's working state in `m`.
void ApplyRecord(TJGdata& m, const jwwtok::Tokens& t);

// Applies a line of four bare numbers (x1 y1 x2 y2), already parsed: the
// common record of a large selection, read without building tokens.
void ApplyLine(TJGdata& m, const double (&xy)[4]);

// Applies a line of UTF-8 or ANSI bytes when it is a text record of the
// common form (ReadTextBytes), its text decoded by `decode`; false, with the
// model untouched, for any other line.
bool ApplyTextBytes(TJGdata& m, std::string_view bytes, jwwtok::Decoder decode);

// The number of the indicated point an "hp" key names ("hp3ln": 3, with its
// state suffix in `sta`, as TJwwIndPoint::sta).
Integer IndicatedPointNumber(std::u16string_view key, Integer& sta);
// The point numbers the reader sets; IPoints has no room for others.
constexpr bool IsIndicatedPointNumber(Integer no) { return no >= 1 && no <= 99; }

// The characters of a key that the reader of its row reads as the record's
// number: "5" of "lc5", "3" of "hp3ln", "f" of "lgf", nothing of "lg"; empty
// for a row whose key carries no number. The notes of a watched read quote
// exactly what the reader read.
std::u16string_view KeyNumberText(Row row, std::u16string_view key);

}  // namespace jwwrec
