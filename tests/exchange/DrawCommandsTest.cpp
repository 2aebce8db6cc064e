/*
 * Checks the text records that the S_ drawing commands add to a model's output buffer. Each table
 * entry runs one or more commands on a new TJGdata and compares the buffer, converted to UTF-8,
 * with the expected records in order. Most commands write at once, while polyline segments are
 * first collected by S_PLineSet and reach the buffer when S_PLine is called; S_PLineReset discards
 * them. The last test looks at that segment buffer directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ExchangeTestUtil.h"

namespace {

struct Case {
  const char* name;
  std::function<void(TJGdata&)> run;
  // In output order; an empty list means that the commands must be refused without leaving a
  // partial record.
  std::vector<std::string> records;
};

// Byte-exact records, and no record for degenerate geometry.
TEST(DrawCommands, RecordsAndRefusals) {
  // Bad values are either replaced or refused. A marker scale of 0 becomes 1 and a code outside -7
  // to 11 becomes -3, so 20 and -8 both write -3. A circle with radius -5 or 5e-11 and an arc
  // whose sixth argument is 0 write nothing. A dimension with a blank text states its length
  // instead: from 0 0 to 3 4 that is 5.
  const Case cases[] = {
      // Coincidence is strict and measured in long double: the double 1e-10
      // lies just above the tolerance, so it counts as a length.
      {"line", [](TJGdata& m) { m.S_Line(1.5, -2, 3, 4e20); }, {"1.5 -2 3 4E20"}},
      {"line below the tolerance", [](TJGdata& m) { m.S_Line(0, 0, 5e-11, 0); }, {}},
      {"line at the tolerance", [](TJGdata& m) { m.S_Line(0, 0, 1e-10, 0); }, {"0 0 1E-10 0"}},
      {"line, only one coordinate apart", [](TJGdata& m) { m.S_Line(0, 0, 0, 3); }, {"0 0 0 3"}},
      {"point", [](TJGdata& m) { m.S_Ten(1, 2); }, {"pt 1 2"}},
      {"marker with scale 0 and a code out of range", [](TJGdata& m) { m.S_Mark(1, 2, 0, 45, 20); }, {"pt 1 2 1 45 -3"}},
      {"marker codes at the ends", [](TJGdata& m) { m.S_Mark(0, 0, 2, 0, -7); m.S_Mark(0, 0, 2, 0, 11); m.S_Mark(0, 0, 2, 0, -8); },
       {"pt 0 0 2 0 -7", "pt 0 0 2 0 11", "pt 0 0 2 0 -3"}},
      {"circle", [](TJGdata& m) { m.S_Circle(1, 2, 3); m.S_Circle(0, 0, -5); m.S_Circle(0, 0, 5e-11); m.S_Circle(0, 0, 1e-10); },
       {"ci 1 2 3", "ci 0 0 1E-10"}},
      {"arc", [](TJGdata& m) { m.S_Arc(1, 2, 3, 10, 20, -0.5, 30); m.S_Arc(1, 2, 3, 10, 20, 0, 30); },
       {"ci 1 2 3 10 20 -0.5 30"}},
      {"text", [](TJGdata& m) { m.S_Text(2, 10, 20, 10, 0, u"abc"); }, {"cs 10 20 10 0 \"abc"}},
      {"text keys", [](TJGdata& m) {
         // Numbers -1 and 12 fall back to ch, the key of number 0. Number 1 gives cv and 3 to 9
         // give cr to c2 in the order listed; number 2, cs, is covered by the text case above.
         for (Integer no : {0, -1, 12, 1, 3, 4, 5, 6, 7, 8, 9}) m.S_Text(no, 0, 0, 1, 0, u"x");
       },
       {"ch 0 0 1 0 \"x", "ch 0 0 1 0 \"x", "ch 0 0 1 0 \"x", "cv 0 0 1 0 \"x", "cr 0 0 1 0 \"x",
        "co 0 0 1 0 \"x", "cp 0 0 1 0 \"x", "ct 0 0 1 0 \"x", "ck 0 0 1 0 \"x", "cz 0 0 1 0 \"x", "c2 0 0 1 0 \"x"}},
      {"text of blanks only", [](TJGdata& m) { m.S_Text(0, 0, 0, 1, 0, u" \u3000\t "); }, {}},
      {"text keeps its leading blank and quotes", [](TJGdata& m) { m.S_Text(0, 0, 0, 1, 0, u" a\"b"); }, {"ch 0 0 1 0 \" a\"b"}},
      {"text without direction", [](TJGdata& m) { m.S_Text(0, 0, 0, 1e-11, -1e-11, u"x"); }, {}},
      {"dimension with its length as the value", [](TJGdata& m) { m.S_Dim(0, 0, 3, 4, 1, 2, 10, 0, u"  "); },
       {"msg", "0 0 3 4", "cs 1 2 10 0 \"5"}},
      {"dimension length snapped to the 1e-10 grid",
       [](TJGdata& m) { m.S_Dim(0, 0, 0.1, 0.2, 0, 0, 1, 0, u""); }, {"msg", "0 0 0.1 0.2", "cs 0 0 1 0 \"0.2236067977"}},
      {"dimension with a text", [](TJGdata& m) { m.S_Dim(0, 0, 3, 4, 1, 2, 0, 10, u"寸法"); },
       {"msg", "0 0 3 4", "cs 1 2 0 10 \"寸法"}},
      {"dimension refused", [](TJGdata& m) { m.S_Dim(1, 1, 1, 1, 1, 2, 10, 0, u"x"); m.S_Dim(0, 0, 3, 4, 1, 2, 0, 0, u"x"); }, {}},
      {"solids", [](TJGdata& m) {
         m.S_Solid2(0, 0, 1, 1);
         // Both points coincide, so there is no solid to write.
         m.S_Solid2(0, 0, 0, 0);
         m.S_Solid3(0, 0, 1, 0, 1, 1);
         // The third point repeats the first, which refuses the whole solid rather than turning it
         // into a two-point one.
         m.S_Solid3(0, 0, 1, 0, 0, 0);
       },
       {"sl 0 0 1 1", "sl 0 0 1 0 1 1"}},
      {"four-point solid rules", [](TJGdata& m) {
         // Neighbouring corners that coincide merge and leave a three-point solid, while
         // coincident diagonal corners, P1 with P3 or P2 with P4, leave nothing. Seven calls
         // therefore give five records.
         m.S_Solid4(0, 0, 5, 0, 5, 5, 0, 5);  // four corners
         m.S_Solid4(0, 0, 0, 0, 5, 5, 0, 5);  // P1 = P2: P1, P3, P4
         m.S_Solid4(0, 0, 5, 0, 0, 0, 0, 5);  // P3 = P1: nothing
         m.S_Solid4(0, 0, 5, 0, 5, 5, 0, 0);  // P4 = P1: P1, P2, P3
         m.S_Solid4(0, 0, 5, 0, 5, 0, 0, 5);  // P3 = P2: P1, P2, P4
         m.S_Solid4(0, 0, 5, 0, 5, 5, 5, 0);  // P4 = P2: nothing
         m.S_Solid4(0, 0, 5, 0, 5, 5, 5, 5);  // P4 = P3: P1, P2, P3
       },
       {"sl 0 0 5 0 5 5 0 5", "sl 0 0 5 5 0 5", "sl 0 0 5 0 5 5", "sl 0 0 5 0 0 5", "sl 0 0 5 0 5 5"}},
      {"round solids and their codes", [](TJGdata& m) {
         // The two kinds accept different codes: S_SolidC takes 5 and refuses 4, S_SolidD takes
         // 100 and refuses 5. The last call has 0 as its fourth argument and is refused too.
         m.S_SolidC(1, 2, 3, 0.5, 10, 20, 30, 5);
         m.S_SolidC(1, 2, 3, 0.5, 10, 20, 30, 4);
         m.S_SolidD(1, 2, 3, 0.5, 10, 20, 30, 5);
         m.S_SolidD(1, 2, 3, 0.5, 10, 20, 30, 100);
         m.S_SolidC(1, 2, 3, 0, 10, 20, 30, 0);
       },
       {"sc 1 2 3 0.5 10 20 30 5", "se 1 2 3 0.5 10 20 30 100"}},
      {"ring solids", [](TJGdata& m) {
         // The last argument is the inner radius and must lie strictly between 0 and the outer
         // radius: with an outer radius of 10, both 10 and 0 are refused and 9.9 passes. A
         // negative fourth argument is allowed, as the sg record shows.
         m.S_SolidO(0, 0, 10, 1, 0, 0, 90, 10);
         m.S_SolidO(0, 0, 10, 1, 0, 0, 90, 9.9);
         m.S_SolidG(0, 0, 10, 1, 0, 0, 90, 0);
         m.S_SolidG(0, 0, 10, -1, 0, 0, 90, 2);
       },
       {"so 0 0 10 1 0 0 90 9.9", "sg 0 0 10 -1 0 0 90 2"}},
      {"polyline of one segment", [](TJGdata& m) { m.S_PLineSet(0, 0, 1, 1); m.S_PLine(); }, {"0 0 1 1"}},
      {"polyline block", [](TJGdata& m) {
         // The segment without length leaves no record, so two remain and are framed by pl and #;
         // a single segment, as in the case before, is written as a plain line. The second S_PLine
         // repeats the block, which shows that writing does not empty the segment buffer.
         m.S_PLineSet(0, 0, 1, 1);
         m.S_PLineSet(1, 1, 1, 1);
         m.S_PLineSet(1, 1, 2, 0);
         m.S_PLine();
         m.S_PLine();
       },
       {"pl", "0 0 1 1", "1 1 2 0", "#", "pl", "0 0 1 1", "1 1 2 0", "#"}},
      {"empty polyline", [](TJGdata& m) { m.S_PLineSet(0, 0, 1, 1); m.S_PLineReset(); m.S_PLine(); }, {}},
  };
  for (const Case& c : cases) {
    // A new model for each case keeps records and polyline segments of one case out of the next.
    TJGdata m;
    c.run(m);
    EXPECT_EQ(xtest::Records(m), c.records) << c.name;
  }
}

TEST(DrawCommands, PolylineBufferHoldsExactlyItsSegments) {
  TJGdata m;
  m.S_PLineSet(0, 0, 1, 1);
  m.S_PLineSet(1, 1, 2, 2);
  EXPECT_EQ(m.t_PLineN, 2);
  // The vector must be exactly as long as the count. The entity lists are held to less:
  // IndexConsistent lets them be longer than their counts.
  EXPECT_EQ(m.t_PLine.size(), 2u);
  EXPECT_EQ(m.t_PLine[1], (TJwwPLine{1, 1, 2, 2}));
  m.S_PLineReset();
  EXPECT_EQ(m.t_PLineN, 0);
  EXPECT_TRUE(m.t_PLine.empty());
}

}  // namespace
