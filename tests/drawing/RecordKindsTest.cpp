// Every record kind through the reader and through the preview's display
// list: a record the reader takes is one the preview draws, and a record one
// side refuses for its token count the other refuses too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/RecordApply.h"
#include "exchange/RecordTable.h"
#include "exchange/Tokenizer.h"
#include "platform/Encoding.h"
#include "drawing/DisplayList.h"

namespace {

using kx52::preview::DisplayList;

// What the preview makes of a record.
enum class Item { None, Segment, Arc, Text, Polygon };

struct Taken {
  Integer entity = 0;  // the kind the reader appended for the last line; 0 none
  Item item = Item::None;
};

// The last of `lines` as the reader takes it, after the lines before it.
Integer ReaderKind(const std::vector<std::u16string>& lines) {
  TJGdata m;
  jwwtok::Tokens t;
  Integer before = 0;
  for (const std::u16string& line : lines) {
    before = m.EntN;
    jwwtok::Tokenize(line, t);
    jwwrec::ApplyRecord(m, t);
  }
  return m.EntN > before ? m.EntNo[static_cast<std::size_t>(m.EntN - 1)].yn : 0;
}

// The items the preview draws for the last of `lines`.
Item PreviewItem(const std::vector<std::u16string>& lines) {
  kx52::preview::RecordContext ctx;
  ctx.groupScale.fill(1.0);
  DisplayList dl;
  kx52::preview::AddRecords(lines, ctx, dl);
  const int last = static_cast<int>(lines.size()) - 1;
  auto from = [last](const auto& items) {
    for (const auto& i : items) {
      if (i.record == last) return true;
    }
    return false;
  };
  if (from(dl.texts)) return Item::Text;
  if (from(dl.arcs)) return Item::Arc;
  if (from(dl.polygons)) return Item::Polygon;
  if (from(dl.segments)) return Item::Segment;
  return Item::None;
}

struct Case {
  std::vector<std::u16string> lines;  // context, then the record under test
  Integer entity;
  Item item;
};

std::string Name(const Case& c) {
  std::string s;
  for (const std::u16string& l : c.lines) s += "[" + platform::EncodeUtf8(l) + "]";
  return s;
}

TEST(RecordKinds, ReaderAndPreviewTakeTheSameRecords) {
  std::vector<Case> cases = {
      // A line is four bare numbers, no more, no less (a trailing blank adds a token).
      {{u"0 0 1 1"}, kEntLine, Item::Segment},
      {{u"0 0 1"}, 0, Item::None},
      {{u"0 0 1 1 2"}, 0, Item::None},
      {{u"0 0 1 1 "}, 0, Item::None},
      // Circles take exactly four tokens, arcs at least eight.
      {{u"ci 0 0 5"}, kEntCircle, Item::Arc},
      {{u"ci 0 0 5 "}, 0, Item::None},
      {{u"ci 0 0 5 0 90 1"}, 0, Item::None},
      {{u"ci 0 0 5 0 90 1 0"}, kEntArc, Item::Arc},
      {{u"ci 0 0 5 0 90 1 0 7"}, kEntArc, Item::Arc},
      // Points: three tokens; markers: at least six; four tokens make a line
      // like any unknown key of four tokens.
      {{u"pt 1 2"}, kEntPnt, Item::Polygon},
      {{u"pt 1 2 3"}, kEntLine, Item::Segment},
      {{u"pt 1 2 3 4"}, 0, Item::None},
      {{u"pt 0 0 1 0 2"}, kEntMark, Item::Polygon},
      // Solids: two, three or four corners and nothing between.
      {{u"sl 0 0 1"}, kEntLine, Item::Segment},
      {{u"sl 0 0 1 1"}, kEntSld2, Item::Polygon},
      {{u"sl 0 0 1 1 2"}, 0, Item::None},
      {{u"sl 0 0 1 0 1 1"}, kEntSld3, Item::Polygon},
      {{u"sl 0 0 1 0 1 1 0"}, 0, Item::None},
      {{u"sl 0 0 1 0 1 1 0 1"}, kEntSld4, Item::Polygon},
      // Round solids: nine tokens at least.
      {{u"sc 0 0 5 1 0 0 90"}, 0, Item::None},
      {{u"sc 0 0 5 1 0 0 90 0"}, kEntSldC, Item::Polygon},
      {{u"se 0 0 5 1 0 0 90"}, 0, Item::None},
      {{u"se 0 0 5 1 0 0 90 0"}, kEntSldE, Item::Polygon},
      {{u"so 0 0 5 1 0 0 360"}, 0, Item::None},
      {{u"so 0 0 5 1 0 0 360 2"}, kEntSldO, Item::Polygon},
      {{u"sg 0 0 5 1 0 0 360"}, 0, Item::None},
      {{u"sg 0 0 5 1 0 0 360 2"}, kEntSldG, Item::Polygon},
      // A dimension: its line is held back by the reader until its text
      // comes, but drawn as it comes.
      {{u"msg", u"0 0 100 0"}, 0, Item::Segment},
      {{u"msg", u"0 0 100 0", u"cs 50 1 10 0 \"100"}, kEntDim, Item::Text},
      {{u"msg", u"0 0 100 0", u"cs 50 1 10 0"}, 0, Item::None},
      // A block reference names a drawing the tool does not have.
      {{u"BL 0 0 name"}, kEntBlk, Item::None},
      {{u"BL 0 0"}, 0, Item::None},
      // Header, attribute and framing records draw nothing.
      {{u"hd"}, 0, Item::None},
      {{u"hq"}, 0, Item::None},
      {{u"h#a note"}, 0, Item::None},
      // Any other key with four tokens is a line to the host, a comment too.
      {{u"h#a much longer note"}, kEntLine, Item::Segment},
      {{u"lg1 2"}, 0, Item::None},
      {{u"lc10 255"}, 0, Item::None},
      {{u"cn0 2 2 0 1"}, 0, Item::None},
      {{u"cn\"$<ＭＳ 明朝>"}, 0, Item::None},
      {{u"z3"}, 0, Item::None},
      {{u"pl"}, 0, Item::None},
      {{u"#"}, 0, Item::None},
      {{u"hp1 1 2"}, 0, Item::None},
      {{u"file=a b.jww"}, 0, Item::None},
  };
  // Every text key: five tokens are too few; a sixth, even empty, is the text.
  for (std::u16string_view key : jwwrec::kTextKeys) {
    const std::u16string k(key);
    cases.push_back({{k + u" 0 0 1 0"}, 0, Item::None});
    cases.push_back({{k + u" 0 0 1 0 \"a b"}, kEntText, Item::Text});
    cases.push_back({{k + u" 0 0 1 0 "}, kEntText, Item::Text});
  }
  for (const Case& c : cases) {
    EXPECT_EQ(ReaderKind(c.lines), c.entity) << Name(c);
    EXPECT_EQ(PreviewItem(c.lines), c.item) << Name(c);
    EXPECT_EQ(kx52::preview::DrawsSomething(c.lines.back()), c.item != Item::None) << Name(c);
  }
}

// What the writer puts before a record's values is what the reader takes it
// for: every kind with a key, written as the writer writes it, lands on its row.
TEST(RecordKinds, WrittenFormIsReadAsItsKind) {
  for (const jwwrec::RecordKind& k : jwwrec::kRecordKinds) {
    std::u16string line(jwwrec::Written(k.row));
    if (k.row == jwwrec::Row::Attr || k.row == jwwrec::Row::Text) line = k.key;
    for (int n = 1; n < k.minTokens; ++n) line += u" 1";
    jwwtok::Tokens t;
    jwwtok::Tokenize(line, t);
    EXPECT_EQ(jwwrec::Classify(t, false), k.row) << platform::EncodeUtf8(line);
  }
}

}  // namespace
