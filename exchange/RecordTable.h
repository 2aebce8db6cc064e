// The host's record vocabulary, one table for every side: each record kind's
// key, how the key is tested, how many tokens it takes, and the form the
// writer puts it in. The reader (RecordApply.h, what each kind does to the
// model), the writer (AttrCommands.cpp, DrawCommands.cpp, Writer.cpp, which
// take their keys from here) and the preview's display list (which turns the
// writer's own record lines into its picture) all classify a line through
// Classify, so none of them can accept a record that another refuses.
//
// It knows nothing of files or encodings (LineSource.h) and changes no model.
// The one piece of state it follows is whether a dimension is open, which
// decides what a "cs" record and a line of four numbers are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// The attribute flag records, indexed by the flag's bit (0 for 1 ... 4 for 16).
inline constexpr std::array<std::u16string_view, 5> kAttrKeys = {u"z1", u"z2", u"z3", u"z4", u"z5"};

// What a line does: the row of the host's record table that applies. The
// entity rows come last, from Circle on (IsEntity). Dim and DimLine are Text
// and Line while a dimension is open; they have no rows of their own.
enum class Row : std::uint8_t {
  Ignore, FileName, Hk, Hs, Hzs, Hcw, Hch, Hcd, Hcc, Bz, Hn, Hrgb, LGrpName, LayName, LGrp, Lay,
  Col, Ltp, Wid, Font, TextType, Mbs, Attr, PtCol, PLine, Msg, Hash, Point, PointNo,
  Circle, Arc, Text, Dim, Pnt, Mark, Blk, Solid, SolidC, SolidE, SolidO, SolidG, Line, DimLine,
};

// A row that appends an entity (or, for a dimension's line, holds one back).
inline constexpr bool IsEntity(Row row) { return row >= Row::Circle; }

enum class KeyTest : std::uint8_t { Is, Begins, Contains };

inline constexpr int kAnyCount = jwwtok::kMaxTokens;

// One row of the table: token 0 passes `test` against `key` and the token
// count N lies in minTokens..maxTokens. `written` is the record's start as
// the writer puts it, when that is not the key itself.
struct RecordKind {
  Row row;
  std::u16string_view key;
  KeyTest test = KeyTest::Is;
  int minTokens = 1;
  int maxTokens = kAnyCount;
  std::u16string_view written = {};

  constexpr bool KeyMatches(std::u16string_view k) const {
    switch (test) {
      case KeyTest::Is: return k == key;
      case KeyTest::Begins: return k.substr(0, key.size()) == key;
      case KeyTest::Contains: return k.find(key) != std::u16string_view::npos;
    }
    return false;
  }
  constexpr bool Accepts(std::u16string_view k, int n) const {
    return n >= minTokens && n <= maxTokens && KeyMatches(k);
  }
};

// The rows in the host's order: the first row whose key and token count hold
// applies; a row whose key matches but whose count does not lets the later
// rows try. A line that no row takes is a line entity when it has exactly
// four tokens (the host writes a line as four bare numbers) and nothing
// otherwise.
inline constexpr RecordKind kRecordKinds[] = {
    {Row::FileName, u"file=", KeyTest::Contains},
    {Row::Hk, u"hk", KeyTest::Is, 2},
    {Row::Hs, u"hs", KeyTest::Is, 17},
    {Row::Hzs, u"hzs", KeyTest::Is, 3},
    {Row::Hcw, u"hcw", KeyTest::Is, 11},
    {Row::Hch, u"hch", KeyTest::Is, 11},
    {Row::Hcd, u"hcd", KeyTest::Is, 11},
    {Row::Hcc, u"hcc", KeyTest::Is, 11},
    {Row::Bz, u"bz"},
    {Row::Hn, u"hn", KeyTest::Is, 5},
    {Row::Hrgb, u"hrgb", KeyTest::Is, 9},
    {Row::LGrpName, u"lgn", KeyTest::Begins},
    {Row::LayName, u"lyn", KeyTest::Begins},
    {Row::LGrp, u"lg", KeyTest::Begins},
    {Row::Lay, u"ly", KeyTest::Begins},
    {Row::Col, u"lc", KeyTest::Begins},
    {Row::Ltp, u"lt", KeyTest::Begins},
    {Row::Wid, u"lw", KeyTest::Begins},
    // Written with a double quote after "cn": the tokenizer drops it and keeps
    // the rest of the line, blanks and all, as the font name in token 0.
    {Row::Font, u"cn$", KeyTest::Begins, 1, kAnyCount, u"cn\"$"},
    {Row::TextType, u"cn", KeyTest::Begins},
    {Row::Mbs, u"cc", KeyTest::Begins},
    {Row::Attr, kAttrKeys[0]},
    {Row::Attr, kAttrKeys[1]},
    {Row::Attr, kAttrKeys[2]},
    {Row::Attr, kAttrKeys[3]},
    {Row::Attr, kAttrKeys[4]},
    {Row::PtCol, u"pn", KeyTest::Begins},
    {Row::PLine, u"pl"},
    {Row::Msg, u"msg"},
    {Row::Hash, u"#"},
    {Row::Point, u"hp", KeyTest::Begins, 3},
    {Row::PointNo, u"hhp", KeyTest::Begins},
    {Row::Circle, u"ci", KeyTest::Is, 4, 4},
    {Row::Arc, u"ci", KeyTest::Is, 8},
    {Row::Text, kTextKeys[0], KeyTest::Is, 6},
    {Row::Text, kTextKeys[1], KeyTest::Is, 6},
    {Row::Text, kTextKeys[2], KeyTest::Is, 6},
    {Row::Text, kTextKeys[3], KeyTest::Is, 6},
    {Row::Text, kTextKeys[4], KeyTest::Is, 6},
    {Row::Text, kTextKeys[5], KeyTest::Is, 6},
    {Row::Text, kTextKeys[6], KeyTest::Is, 6},
    {Row::Text, kTextKeys[7], KeyTest::Is, 6},
    {Row::Text, kTextKeys[8], KeyTest::Is, 6},
    {Row::Text, kTextKeys[9], KeyTest::Is, 6},
    {Row::Pnt, u"pt", KeyTest::Is, 3, 3},
    {Row::Mark, u"pt", KeyTest::Is, 6},
    {Row::Blk, u"BL", KeyTest::Is, 4},
    // Two, three or four corners.
    {Row::Solid, u"sl", KeyTest::Is, 5, 5},
    {Row::Solid, u"sl", KeyTest::Is, 7, 7},
    {Row::Solid, u"sl", KeyTest::Is, 9},
    {Row::SolidC, u"sc", KeyTest::Is, 9},
    {Row::SolidE, u"se", KeyTest::Is, 9},
    {Row::SolidO, u"so", KeyTest::Is, 9},
    {Row::SolidG, u"sg", KeyTest::Is, 9},
};
inline constexpr int kLineTokens = 4;  // the bare-number line

// The first row of a kind: its key and written form.
constexpr const RecordKind& KindOf(Row row) {
  for (const RecordKind& k : kRecordKinds) {
    if (k.row == row) return k;
  }
  return kRecordKinds[0];  // not reached for a row that has a key
}

// The start of a record of this kind as the writer puts it.
constexpr std::u16string_view Written(Row row) {
  const RecordKind& k = KindOf(row);
  return k.written.empty() ? k.key : k.written;
}

// Records the tool writes that the host never sends, so the reader has no
// row for them (they classify as any unknown key does).
inline constexpr std::u16string_view kClearSelection = u"hd";  // remove what the host handed over
inline constexpr std::u16string_view kNothingToDo = u"hq";     // the whole answer when nothing is drawn
inline constexpr std::u16string_view kComment = u"h#";         // followed directly by the comment

// A key that begins like a number can only be taken by a "contains" row; the
// reader's bare-number shortcut (ReadBareNumbers) relies on it.
constexpr bool StartsNumber(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.'; }
constexpr bool NoKeyStartsLikeANumber() {
  for (const RecordKind& k : kRecordKinds) {
    if (k.test != KeyTest::Contains && (k.key.empty() || StartsNumber(k.key[0]))) return false;
  }
  return true;
}
static_assert(NoKeyStartsLikeANumber());

Row Classify(const jwwtok::Tokens& t, bool dimOpen);

// The row of a text record of kind `kind`: a "cs" record closes an open
// dimension.
constexpr Row TextRow(int kind, bool dimOpen) { return dimOpen && kind == kDimTextKind ? Row::Dim : Row::Text; }

// The first row that a text record's key meets is a text row, whatever the
// token count; the reader's text shortcut (ReadTextBytes) relies on it.
constexpr bool TextKeysMeetTextRowsFirst() {
  for (const std::u16string_view key : kTextKeys) {
    if (key.size() != 2) return false;
    for (const RecordKind& k : kRecordKinds) {
      if (!k.KeyMatches(key)) continue;
      if (k.row != Row::Text) return false;
      break;
    }
  }
  return true;
}
static_assert(TextKeysMeetTextRowsFirst());

// One record line tokenized and classified outside a dimension, for a caller
// that looks at single lines (what an open dimension changes is only where
// the model stores an entity).
Row ClassifyLine(std::u16string_view line);

}  // namespace jwwrec
