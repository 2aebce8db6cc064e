/*
 * Checks that entities held by a TJGdata model are written back as records with the same meaning.
 * Models are filled by ReadBytesInto or by A_ calls, S_Init runs next, and the S_Ent calls then
 * write records. The round trip saves those records and reads them into a second model; the other
 * tests compare the output of Records with an exact list. Such a list also pins down what is left
 * out: an attribute record appears when its value changes, not before every entity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExchangeTestUtil.h"

namespace {

// Every kind the writer can send back, with attributes that change between them.
const char* const kRichFile =
    "hq\r\n"
    "bz\r\n"
    "lg1\r\nly2\r\nlc3\r\nlt2\r\nlw1\r\n"
    "z3\r\n100 0 100 50\r\n"
    "0 0 10 0\r\n"
    "ci 0 0 5\r\n"
    "lg4\r\nlyA\r\n"
    "ci 1 2 3 0 90 0.5 15\r\n"
    "lc10 255\r\n"
    "sl 0 0 5 0 5 5\r\n"
    "sl 0 0 5 0 5 5 0 5\r\n"
    "sl 0 0 1 1\r\n"
    "sc 0 0 5 1 0 0 90 5\r\n"
    "se 0 0 5 1 0 0 90 0\r\n"
    "so 0 0 5 1 0 0 90 2\r\n"
    "sg 0 0 5 1 0 0 90 2\r\n"
    "lc4\r\npn5\r\n"
    "pt 1 2\r\n"
    "z1\r\npt 1 2 2 45 3\r\n"
    "cn0 2.5 2.5 0.5 3\r\ncc2\r\n"
    "ch 10 20 10 0 \"日本語 テキスト\r\n"
    "cn\"$<ＭＳ 明朝>\r\n"
    "cs 10 20 0 10 \" abc\"\r\n"
    "msg\r\n0 0 30 40\r\ncs 15 20 10 0 \"50\r\n"
    "pl\r\n0 0 1 0\r\n1 0 1 1\r\n#\r\n"
    "lg0\r\nly0\r\nlc6\r\n1.5 -2.25 1E20 0.0001\r\n";

// Compares entries up to the counts, not size(), because lists grow in blocks and their length
// exceeds the number of entities. A failed ASSERT leaves only this helper, so the caller still
// checks the remaining kinds.
template <class T>
void ExpectSameList(const TJwwList<T>& a, Integer an, const TJwwList<T>& b, Integer bn, const char* what) {
  ASSERT_EQ(an, bn) << what;
  for (Integer i = 0; i < an; ++i) EXPECT_EQ(a[i], b[i]) << what << " " << i;
}

// Read, write everything back with S_EntAll, read the output: the same
// entities with the same attributes (polylines become plain lines).
TEST(ReEmit, RoundTripThroughTheFile) {
  for (bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "CP932");
    const std::u16string text = xtest::FromUtf8(kRichFile);
    // The byte-order mark is what makes the reader choose UTF-8; the CP932 bytes go without one
    // and are read as the ANSI code page.
    const std::string bytes = utf8 ? "\xEF\xBB\xBF" + xtest::Utf8(text) : platform::Utf16ToAnsi(text);
    TJGdata first;
    xtest::ReadBytesInto(first, bytes, "exchange-roundtrip");
    // Five lines, a circle, an arc, two texts, a point, a marker, seven solids and one dimension
    // make 19. The line and the cs after msg count together as that single dimension.
    ASSERT_EQ(first.EntN, 19);
    first.S_Init();
    first.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    const auto out = testutil::ScratchDir("exchange-roundtrip-out") / "JWC_TEMP.TXT";
    ASSERT_TRUE(first.SaveTempFile(xtest::U16(out)));

    TJGdata second;
    EXPECT_TRUE(second.OpenTempFile(xtest::U16(out)));
    // The output must keep the encoding of the input, since nothing but the saved bytes tells the
    // second model which one it is.
    EXPECT_EQ(second.MojiCode, utf8);
    EXPECT_TRUE(second.Zusun);
    // S_EntAll writes the two pl segments as plain lines, which read back with group 0, so the
    // group numbers are cleared before comparing.
    for (Integer i = 0; i < first.EntLineN; ++i) first.EntLine[i].CrvNo = 0;
    ASSERT_EQ(second.EntN, first.EntN);
    for (Integer i = 0; i < first.EntN; ++i) EXPECT_EQ(second.EntNo[i], first.EntNo[i]) << "index " << i;
    ExpectSameList(first.EntLine, first.EntLineN, second.EntLine, second.EntLineN, "line");
    ExpectSameList(first.EntCirc, first.EntCircN, second.EntCirc, second.EntCircN, "circle");
    ExpectSameList(first.EntArc, first.EntArcN, second.EntArc, second.EntArcN, "arc");
    ExpectSameList(first.EntText, first.EntTextN, second.EntText, second.EntTextN, "text");
    ExpectSameList(first.EntPnt, first.EntPntN, second.EntPnt, second.EntPntN, "point");
    ExpectSameList(first.EntMark, first.EntMarkN, second.EntMark, second.EntMarkN, "marker");
    ExpectSameList(first.EntDim, first.EntDimN, second.EntDim, second.EntDimN, "dimension");
    ExpectSameList(first.EntSld2, first.EntSld2N, second.EntSld2, second.EntSld2N, "solid 2");
    ExpectSameList(first.EntSld3, first.EntSld3N, second.EntSld3, second.EntSld3N, "solid 3");
    ExpectSameList(first.EntSld4, first.EntSld4N, second.EntSld4, second.EntSld4N, "solid 4");
    ExpectSameList(first.EntSldC, first.EntSldCN, second.EntSldC, second.EntSldCN, "sc");
    ExpectSameList(first.EntSldE, first.EntSldEN, second.EntSldE, second.EntSldEN, "se");
    ExpectSameList(first.EntSldO, first.EntSldON, second.EntSldO, second.EntSldON, "so");
    ExpectSameList(first.EntSldG, first.EntSldGN, second.EntSldG, second.EntSldGN, "sg");
    // The host's current group and layer are restored at the end.
    EXPECT_EQ(second.w_LGrp, first.CurLGrp);
    // The last entity lies on group 0, layer 0, but the first lg1 and ly2 made those current.
    // Without closing records the second model would end on 0 and 0.
    EXPECT_EQ(second.w_Lay, first.CurLay);
  }
}

// S_EntAllp writes the segments of each polyline group last, one block per
// group, however the index interleaves them with other entities.
TEST(ReEmit, AllpGroupsPolylineSegments) {
  TJGdata m;
  m.A_Line(0, 0, 1, 0);   // index 0, group 1
  m.A_Circle(0, 0, 5);    // index 1
  m.A_Line(7, 7, 8, 8);   // index 2, plain
  m.A_Line(1, 0, 1, 1);   // index 3, group 1
  m.A_Line(2, 2, 3, 3);   // index 4, group 3 (group 2 has no segment)
  // These subscripts count lines only, not index positions: the circle takes index 1, so
  // EntLine[2] is the entity at index 3. EntLine[1] keeps group 0 and stays plain.
  m.EntLine[0].CrvNo = 1;
  m.EntLine[2].CrvNo = 1;
  m.EntLine[3].CrvNo = 3;
  m.S_Init();
  m.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  // Group 2 has no segment and so gets no empty pl and # pair. No lg or ly closes the list, as the
  // current group and layer are already in force.
  const std::vector<std::string> want = {"lg0", "ly0", "lc1", "lt1", "ci 0 0 5", "7 7 8 8",
                                         "pl", "0 0 1 0", "1 0 1 1", "#", "pl", "2 2 3 3", "#"};
  EXPECT_EQ(xtest::Records(m), want);

  // S_EntAll writes the same entities in index order, segments as plain lines.
  m.StopJwwGaibu();
  // The exact comparison below also requires that no record of the first pass survives this
  // restart.
  m.S_Init();
  m.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  const std::vector<std::string> plain = {"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "ci 0 0 5",
                                          "7 7 8 8", "1 0 1 1", "2 2 3 3"};
  EXPECT_EQ(xtest::Records(m), plain);
}

// The construction's call: index position 0, cn 0, no overrides.
TEST(ReEmit, PolylineAwareLineAsTheConstructionCallsIt) {
  {
    TJGdata m;
    xtest::ReadBytesInto(m, "lg2\r\nly3\r\nlc4\r\nz3\r\n0 0 10 0\r\n", "exchange-reemit");
    m.S_Init();
    Integer cn = 0;
    m.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);
    const std::vector<std::string> want = {"lg2", "ly3", "lc4", "lt1", "z3", "0 0 10 0"};
    EXPECT_EQ(xtest::Records(m), want);
    EXPECT_EQ(cn, 0);
  }
  {
    SCOPED_TRACE("a segment followed by one of its group keeps the block open");
    TJGdata m;
    xtest::ReadBytesInto(m, "pl\r\n0 0 10 0\r\n10 0 10 10\r\n#\r\n", "exchange-reemit");
    m.S_Init();
    Integer cn = 0;
    // cn carries the open group from call to call. Here it goes in as 0, the next entity shares
    // group 1, so pl is written and cn becomes 1; the second call finds no further segment, writes
    // # and sets it back to 0.
    m.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);
    EXPECT_EQ(cn, 1);
    m.S_EntLine(1, 1, cn, -1, -1, -1, -1, -1);
    EXPECT_EQ(cn, 0);
    const std::vector<std::string> want = {"lg0", "ly0", "lc1", "lt1", "pl", "0 0 10 0", "10 0 10 10", "#"};
    EXPECT_EQ(xtest::Records(m), want);
  }
}

// An override of -1 keeps the entity's own attribute, and an override lasts for one call: the text
// after the line returns to lg1. Changing the group writes the layer again, although it is still
// 2.
TEST(ReEmit, Overrides) {
  TJGdata m;
  xtest::ReadBytesInto(m,
                       "lg1\r\nly2\r\nlc3\r\nlt4\r\n0 0 1 1\r\ncn2\r\ncc3\r\nch 0 0 1 0 \"t\r\n"
                       "lc10 77\r\nsl 0 0 1 1\r\npn6\r\npt 5 5\r\n",
                       "exchange-reemit");
  m.S_Init();
  m.S_EntLine(0, 5, 16, 7, 2, -1);        // layer 16 is no layer: the line's own stays
  m.S_EntText(0, -1, -1, 9, -1);          // a text colour forces a free size
  m.S_EntSolid2(0, -1, -1, 10, 99, -1);   // colour 10 carries the solid colour value
  m.S_EntSolid2(0, -1, -1, -1, -1, -1);   // its own colour 10 and value 77
  m.S_EntTen(0, -1, -1, 8, -1);
  // Text type 2 has the default size 3 by 3 with spacing 0, so with colour 9 it becomes "cn0 3 3 0
  // 9". The second lc10 is needed because the value drops from 99 to 77 while the colour number
  // stays 10.
  const std::vector<std::string> want = {
      "lg5", "ly2", "lc7", "lt2", "0 0 1 1",
      "lg1", "ly2", "cn0 3 3 0 9", "cc3", "cn\"$<ＭＳ ゴシック>", "ch 0 0 1 0 \"t",
      "lc10 99", "sl 0 0 1 1",
      "lc10 77", "sl 0 0 1 1",
      "pn8", "pt 5 5"};
  EXPECT_EQ(xtest::Records(m), want);
}

TEST(ReEmit, ZusunAndTheHostsLayerAtTheEnd) {
  TJGdata m;
  xtest::ReadBytesInto(m, "bz\r\nlg3\r\nly4\r\nlg5\r\nly6\r\n0 0 1 1\r\n", "exchange-reemit");
  m.S_Init();
  m.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  // The line is on lg5 and ly6, the last ones read, while lg3 and ly4 came first and are therefore
  // current; they are written again after the last entity.
  const std::vector<std::string> want = {"bz", "lg5", "ly6", "lc1", "lt1", "0 0 1 1", "lg3", "ly4"};
  EXPECT_EQ(xtest::Records(m), want);
}

}  // namespace
