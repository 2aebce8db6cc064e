// The host's record vocabulary as the reader sees it: which row of the record
// table a tokenized line is, and the keys of the ten text records, which the
// writer uses too.
//
// It knows the keys, the token counts and the rows' order, and recognizes the
// commonest row, a line of bare numbers, from its ASCII bytes as well. It
// knows nothing of files or encodings (LineSource.h) and changes no model:
// what a row does is the reader's business (RecordApply.h). The one piece of
// state it follows is whether a dimension is open, which decides what a "cs"
// record and a line of four numbers are.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "exchange/Tokenizer.h"

namespace jwwrec {

// The text record keys, indexed by the text kind code `no` (0..9).
inline constexpr std::array<std::u16string_view, 10> kTextKeys = {
    u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
inline constexpr int kDimTextKind = 2;  // "cs": the value text of a dimension

// The text kind code of a key, or -1 for a key that is no text record.
inline int TextKind(std::u16string_view key) {
  for (std::size_t i = 0; i < kTextKeys.size(); ++i) {
    if (key == kTextKeys[i]) return static_cast<int>(i);
  }
  return -1;
}

// The key of a text kind; any kind outside 0..9 is written as "ch".
inline std::u16string_view TextKey(Integer no) {
  return (no >= 0 && no < static_cast<Integer>(kTextKeys.size())) ? kTextKeys[no] : kTextKeys[0];
}

// What a line does: the row of the host's record table that applies. The rows
// are tried in the host's order; a row whose key matches but whose token
// count does not lets the later rows try. Texts and four-number lines depend
// on whether a dimension is open.
enum class Row {
  Ignore, FileName, Hk, Hs, Hzs, Hcw, Hch, Hcd, Hcc, Bz, Hn, Hrgb, LGrpName, LayName, LGrp, Lay,
  Col, Ltp, Wid, Font, TextType, Mbs, Attr, PtCol, PLine, Msg, Hash, Point, PointNo,
  Circle, Arc, Text, Dim, Pnt, Mark, Blk, Solid, SolidC, SolidE, SolidO, SolidG, Line, DimLine,
};

Row Classify(const jwwtok::Tokens& t, bool dimOpen);

// The common bare-number record read straight from its bytes (UTF-8 or ANSI):
// a line that starts with a digit, sign or point and holds nothing but
// printable ASCII other than quotes and "=", split at blanks and TABs. Such a
// line is a line entity (a dimension's line while one is open) when it has
// four tokens, and nothing at all otherwise. Returns its token count, with
// the first four tokens read as StrToFloatSafe reads them; -1 for a line that
// needs the full rules (jwwtok::Tokenize, Classify).
int ReadBareNumbers(std::string_view bytes, double (&first)[4]);

}  // namespace jwwrec
