/*
 * Checks the A_ methods, which fill a model in memory instead of reading a file. Setters store a
 * checked value in the working state, the w_ fields, and plain appenders build a new entity from
 * that state. Overloads that start with a TJwwEntAttr use the attributes passed in and leave the
 * state alone. An accepted entity goes into the list of its kind and gets an entry in EntNo; a
 * refused one must change neither, which IndexConsistent helps to confirm.
 */
#include <gtest/gtest.h>

#include "ExchangeTestUtil.h"

namespace {

TEST(ListBuild, DisplayColours) {
  // The value is red + 256 * green + 65536 * blue. Colour 1 has no red and 192 of both others:
  // 49152 + 12582912 = 12632064. A number without an entry gives 0, the same as black, so a caller
  // cannot tell the two apart by the result.
  const std::pair<Integer, Integer> cases[] = {
      {6, 16711680}, {104, 16711680},            // pure blue, basic and extended
      {1, 192 * 256 + 192 * 65536}, {102, 255},   // red in the lowest byte
      {116, 128 + 128 * 256 + 128 * 65536},
      {2, 0}, {101, 0}, {108, 0},                 // black entries
      {0, 0}, {10, 0}, {100, 0}, {117, 0}, {200, 0}, {-1, 0},  // no entry
  };
  for (auto [col, rgb] : cases) EXPECT_EQ(TJGdata::GetColorDisp(col), rgb) << "colour " << col;
}

TEST(ListBuild, Setters) {
  TJGdata m;
  m.CurWid = 12;
  // Width -1 asks for the current width, here 12. Above 30000, the largest value accepted, the
  // width becomes 0 and is not clamped.
  m.A_Wid(-1);
  EXPECT_EQ(m.w_Wid, 12);
  m.A_Wid(30001);
  EXPECT_EQ(m.w_Wid, 0);
  m.A_Wid(30000);
  EXPECT_EQ(m.w_Wid, 30000);

  m.CurMjs = 3;
  // Number 11 picks up the current text type. With CurMjs 3 that type number is stored, while size
  // and colour still come from the arguments.
  m.A_Mjs(11, 4, 5, 6, 7, 0);
  EXPECT_EQ(m.w_Mjs, 3);
  EXPECT_EQ(m.w_MjsW, 4.0);
  EXPECT_EQ(m.w_MjsC, 7);
  // With current type 0 the arguments are ignored as well: width 1.5 and colour 9 come from the
  // Cur fields, and aCol follows the stored colour.
  m.CurMjs = 0;
  m.CurMjsW = 1.5;
  m.CurMjsC = 9;
  m.A_Mjs(11, 4, 5, 6, 7, 0);
  EXPECT_EQ(m.w_Mjs, 0);
  EXPECT_EQ(m.w_MjsW, 1.5);
  EXPECT_EQ(m.w_MjsC, 9);
  EXPECT_EQ(m.aCol, TJGdata::GetColorDisp(9));

  // Bit 32 is dropped, and bit 8 gives way when bit 16 is also set. So 24 = 16 + 8 becomes 16, and
  // 63 becomes 16 + 4 + 2 + 1 = 23, but 8 alone stays.
  const std::pair<Integer, Integer> attrs[] = {{24, 16}, {8, 8}, {63, 23}, {4, 4}, {32, 0}};
  for (auto [in, out] : attrs) {
    m.A_Attr(in);
    EXPECT_EQ(m.w_Attr, out) << "A_Attr(" << in << ")";
  }

  // The second argument 1 sends the number through the host's colour list, where 10 leads to 101.
  m.A_Col(10, 1);
  EXPECT_EQ(m.w_Col, 101);
  // Red 300 does not fit a byte and counts as 0, neither clamped to 255 nor cut to its low byte
  // 44. Green 2 and blue 1 remain: 512 + 65536 = 66048.
  m.A_SColRGB(300, 2, 1);
  EXPECT_EQ(m.w_SlCol, 2 * 256 + 65536);
  EXPECT_EQ(m.aSCol, m.w_SlCol);
  m.A_Mbs(9);
  EXPECT_EQ(m.w_Mbs, 0);
  m.CurFont = u"<f>";
  // An empty name between the brackets asks for the current font.
  m.A_Font(u"<>");
  EXPECT_EQ(m.w_Font, u"<f>");
}

TEST(ListBuild, RefusedEntitiesChangeNothing) {
  TJGdata m;
  m.A_Line(1, 1, 1, 1);
  m.A_Circle(0, 0, 0);
  m.A_Circle(0, 0, -5);
  // The ideographic space U+3000 counts as blank here, just like the ordinary space and the tab.
  m.A_Text(0, 0, 0, 1, 0, u" \u3000\t");
  m.A_Text(0, 0, 0, 0, 0, u"x");
  m.A_SolidC(0, 0, 5, 0, 0, 0, 90, 0);
  // Code 4 is refused for A_SolidC and code 5 for A_SolidD, the same pairing that S_SolidC and
  // S_SolidD refuse.
  m.A_SolidC(0, 0, 5, 1, 0, 0, 90, 4);
  m.A_SolidD(0, 0, 5, 1, 0, 0, 90, 5);
  m.A_SolidO(0, 0, 5, 1, 0, 0, 90, 5);
  m.A_Solid3(0, 0, 1, 0, 0, 0);
  m.A_Dim(0, 0, 0, 0, 1, 1, 1, 0, u"x");
  EXPECT_EQ(m.EntN, 0);
  // EntN alone could be 0 with an entry left behind, so the vector itself is checked too.
  EXPECT_TRUE(m.EntNo.empty());
  EXPECT_TRUE(xtest::IndexConsistent(m));
}

TEST(ListBuild, AppendersNormaliseAndTakeTheWorkingState) {
  TJGdata m;
  m.w_PtCol = 6;
  m.w_SlCol = 44;
  m.w_Attr = 4;
  m.A_Mark(1, 2, 0, 45, 12);
  // The sixth argument 0 is replaced by 1 here, whereas the writer's S_Arc refuses such an arc.
  m.A_Arc(0, 0, 5, 0, 90, 0, 0);
  m.A_Text(12, 1, 2, 10, 0, u" a ");
  m.A_Dim(0, 0, 3, 4, 1, 1, 10, 0, u"  ");
  // Drops P4 and keeps P1, P2 and P3, which is why y3 is 5 further down.
  m.A_Solid4(0, 0, 5, 0, 5, 5, 0, 0);  // P4 = P1: a three-point solid
  m.A_Solid4(0, 0, 5, 0, 0, 0, 0, 5);  // P3 = P1: nothing
  m.A_Solid4(0, 0, 5, 0, 5, 5, 5, 0);  // P4 = P2: nothing
  // Marker, arc, text, dimension and the reduced solid make five; the last two solids are refused.
  ASSERT_EQ(m.EntN, 5);
  EXPECT_EQ(m.EntMark[0].bai, 1.0);
  EXPECT_EQ(m.EntMark[0].cod, -3);
  EXPECT_EQ(m.EntMark[0].att.Col, 6);
  EXPECT_EQ(m.EntMark[0].att.Attr, 4) << "the appenders leave w_Attr as it is";
  EXPECT_EQ(m.EntArc[0].he, 1.0);
  EXPECT_EQ(m.EntText[0].no, 0);
  EXPECT_EQ(m.EntText[0].st, u" a ");
  // The colour comes from the text type, not from the working state. Number 12 has fallen back to
  // 0 above, and the blanks around the text are kept.
  EXPECT_EQ(m.EntText[0].att.Col, 2) << "text type 1's colour";
  EXPECT_EQ(m.EntDim[0].txt.st, u"5");
  EXPECT_EQ(m.EntDim[0].txt.no, 2);
  ASSERT_EQ(m.EntSld3N, 1);
  EXPECT_EQ(m.EntSld3[0].Color, 44);
  EXPECT_EQ(m.EntSld3[0].y3, 5.0);
  // The index entry names the kind that was really stored, the three-point solid, and not the
  // four-point one that was asked for.
  EXPECT_EQ(m.EntNo[4], (TJwwEntNo{kEntSld3, 0}));
  EXPECT_TRUE(xtest::IndexConsistent(m));
}

// A dimension without a text states its length on the 1e-10 grid, rounded to
// the nearest step, as the writer's dimension command does.
TEST(ListBuild, DimensionWithoutTextStatesItsSnappedLength) {
  // In steps of 1e-10 the second length is 1234567890.6 and rounds up to 1234567891. The third is
  // 12340000000000.4, which rounds down to exactly 1234 and prints without trailing zeros.
  const struct { double x2, y2; std::u16string_view text; } cases[] = {
      {0.1, 0.2, u"0.2236067977"},       // 0.22360679774997896
      {0.12345678906, 0, u"0.1234567891"},  // rounds up
      {1234.00000000004, 0, u"1234"},
  };
  for (const auto& c : cases) {
    TJGdata m;
    m.A_Dim(0, 0, c.x2, c.y2, 0, 0, 1, 0, u"");
    ASSERT_EQ(m.EntDimN, 1) << c.x2 << " " << c.y2;
    EXPECT_EQ(m.EntDim[0].txt.st, c.text) << c.x2 << " " << c.y2;
  }
}

TEST(ListBuild, ExplicitAttributes) {
  TJGdata m;
  // The values are all different, so a field that is swapped or left out shows up in the
  // comparison.
  const TJwwEntAttr at{0, 3, 4, 7, 2, 1, 16};
  m.A_Text(at, 1, 0, 0, 1, 0, u"x");
  EXPECT_EQ(m.EntText[0].att, at) << "a text takes the colour passed in";
  m.A_Dim(at, 0, 0, 3, 4, 1, 1, 10, 0, u"d");
  EXPECT_EQ(m.EntDim[0].att, at);
  EXPECT_EQ(m.EntDim[0].lin.att, at);
  // A dimension stores its line and its value as separate parts, each with its own attributes. The
  // value takes the group passed in, but not the colour 7.
  EXPECT_EQ(m.EntDim[0].txt.att.Col, 2) << "a dimension's value keeps its text type's colour";
  EXPECT_EQ(m.EntDim[0].txt.att.LGrp, 3);
  m.A_Solid4(at, 0, 0, 5, 0, 5, 5, 5, 5);
  EXPECT_EQ(m.EntSld3[0].att, at) << "the reduced solid receives the attributes";
  m.A_Line(at, 0, 0, 0, 0);
  EXPECT_EQ(m.EntLineN, 0);
  // The attributes passed in name group 3, so a 0 here shows that they never reached the working
  // state.
  EXPECT_EQ(m.w_LGrp, 0) << "the working state is not changed";
}

// Each appender with attributes gives its new entity exactly the attributes
// passed in, and the plain appenders the working state's colours.
TEST(ListBuild, EveryAppenderWithAttributes) {
  const TJwwEntAttr at{0, 3, 4, 7, 2, 1, 16};
  struct Case {
    const char* what;
    // Plain function pointers are enough because the lambdas capture nothing.
    void (*append)(TJGdata&, const TJwwEntAttr&);
    TJwwEntAttr (*added)(const TJGdata&);
  };
  const Case cases[] = {
      {"point", [](TJGdata& m, const TJwwEntAttr& a) { m.A_Ten(a, 1, 2); },
       [](const TJGdata& m) { return m.EntPnt[0].att; }},
      {"marker", [](TJGdata& m, const TJwwEntAttr& a) { m.A_Mark(a, 1, 2, 1, 0, 3); },
       [](const TJGdata& m) { return m.EntMark[0].att; }},
      {"circle", [](TJGdata& m, const TJwwEntAttr& a) { m.A_Circle(a, 0, 0, 5); },
       [](const TJGdata& m) { return m.EntCirc[0].att; }},
      {"arc", [](TJGdata& m, const TJwwEntAttr& a) { m.A_Arc(a, 0, 0, 5, 0, 90, 1, 0); },
       [](const TJGdata& m) { return m.EntArc[0].att; }},
      {"two-point solid", [](TJGdata& m, const TJwwEntAttr& a) { m.A_Solid2(a, 0, 0, 5, 0); },
       [](const TJGdata& m) { return m.EntSld2[0].att; }},
      {"three-point solid", [](TJGdata& m, const TJwwEntAttr& a) { m.A_Solid3(a, 0, 0, 5, 0, 5, 5); },
       [](const TJGdata& m) { return m.EntSld3[0].att; }},
      {"round solid", [](TJGdata& m, const TJwwEntAttr& a) { m.A_SolidC(a, 0, 0, 5, 1, 0, 0, 90, 0); },
       [](const TJGdata& m) { return m.EntSldC[0].att; }},
      {"elliptic solid", [](TJGdata& m, const TJwwEntAttr& a) { m.A_SolidD(a, 0, 0, 5, 1, 0, 0, 90, 0); },
       [](const TJGdata& m) { return m.EntSldE[0].att; }},
      {"ring solid", [](TJGdata& m, const TJwwEntAttr& a) { m.A_SolidO(a, 0, 0, 5, 1, 0, 0, 90, 2); },
       [](const TJGdata& m) { return m.EntSldO[0].att; }},
      {"ring solid, other kind", [](TJGdata& m, const TJwwEntAttr& a) { m.A_SolidG(a, 0, 0, 5, 1, 0, 0, 90, 2); },
       [](const TJGdata& m) { return m.EntSldG[0].att; }},
  };
  for (const Case& c : cases) {
    TJGdata m;
    c.append(m, at);
    // Must be fatal: the added functions read element 0 of a list, which would be out of bounds if
    // the entity had been refused.
    ASSERT_EQ(m.EntN, 1) << c.what;
    EXPECT_EQ(c.added(m), at) << c.what;
    EXPECT_TRUE(xtest::IndexConsistent(m)) << c.what;
  }
  TJGdata m;
  m.A_SolidG(at, 0, 0, 5, 1, 0, 0, 90, 5);  // the inner radius reaches the outer one
  EXPECT_EQ(m.EntN, 0);
}

TEST(ListBuild, WorkingStateSettersAndPlainAppenders) {
  TJGdata m;
  m.A_LGrp(5);
  m.A_Lay(9);
  // Mode 0 stores the number as given; mode 1, tested at the end, translates it first.
  m.A_Ltp(3, 0);
  m.A_PCol(7, 0);
  m.A_SCol(0x123456);
  EXPECT_EQ(m.w_LGrp, 5);
  EXPECT_EQ(m.w_Lay, 9);
  EXPECT_EQ(m.w_Ltp, 3);
  EXPECT_EQ(m.w_PtCol, 7);
  EXPECT_EQ(m.w_SlCol, 0x123456);
  m.A_Ten(1, 2);
  m.A_Solid2(0, 0, 5, 0);
  m.A_SolidG(0, 0, 5, 1, 0, 0, 90, 2);
  ASSERT_EQ(m.EntN, 3);
  // A point has a colour setting of its own, w_PtCol, set by A_PCol and separate from the w_Col
  // that A_Col sets.
  EXPECT_EQ(m.EntPnt[0].att.Col, 7) << "a point takes the point colour";
  EXPECT_EQ(m.EntPnt[0].att.LGrp, 5);
  EXPECT_EQ(m.EntSld2[0].Color, 0x123456);
  EXPECT_EQ(m.EntSldG[0].ri, 2.0);
  m.A_SCol(-1);
  EXPECT_EQ(m.w_SlCol, 0) << "a colour outside 24 bits is none";
  m.A_Ltp(3, 1);
  // Compared with the lookup itself, so the test holds whatever number the list gives for 3.
  EXPECT_EQ(m.w_Ltp, m.GetLtypeItems(3)) << "mode 1 takes the number through the host's list";
  m.A_PCol(3, 1);
  EXPECT_EQ(m.w_PtCol, m.GetColorItems(3));
}

}  // namespace
