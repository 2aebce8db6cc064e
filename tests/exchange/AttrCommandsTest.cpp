/*
 * Drives the attribute setters of TJGdata and compares the records they leave, as whole vectors,
 * so a missing, extra or misplaced record fails. Most setters write a record when their value
 * differs from the last one written, which makes the order of calls inside a case part of what it
 * tests. The second test checks the item translation on its own, through its return values,
 * without writing records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ExchangeTestUtil.h"

namespace {

struct Case {
  const char* name;
  std::function<void(TJGdata&)> run;  // runs right after S_Init
  // The complete expected output in order; an empty vector means that the calls must write
  // nothing.
  std::vector<std::string> records;
};

// Byte-exact records of the change tracking.
TEST(AttrCommands, WriteOnlyWhatChanged) {
  // An RGB solid colour is one number with red in the low byte: 1, 2, 3 gives 1 + 2*256 + 3*65536
  // = 197121. Attribute flags are not tracked, so S_Attr(4) twice writes z3 twice, and where both
  // z4 and z5 are asked for only z5 comes out.
  const Case cases[] = {
      // The first command of a kind always writes, even with the start value.
      {"colour after S_Init", [](TJGdata& m) { m.S_Col(1, 0); m.S_Col(1, 0); }, {"lc1"}},
      {"group and layer unchanged",
       [](TJGdata& m) { m.S_LGrp(3); m.S_Lay(2); m.S_LGrp(3); m.S_Lay(2); }, {"lg3", "ly2"}},
      {"a new group forces the layer again",
       [](TJGdata& m) { m.S_LGrp(3); m.S_Lay(2); m.S_LGrp(4); m.S_Lay(2); }, {"lg3", "ly2", "lg4", "ly2"}},
      {"hexadecimal groups and layers",
       [](TJGdata& m) { m.S_LGrp(10); m.S_Lay(15); m.S_LGrp(-1); }, {"lgA", "lyF", "lgFFFFFFFF"}},
      {"line type, with item translation",
       [](TJGdata& m) { m.S_Ltp(2, 0); m.S_Ltp(10, 1); m.S_Ltp(11, 0); m.S_Ltp(19, 1); }, {"lt2", "lt11", "lt31"}},
      {"colour items", [](TJGdata& m) { m.S_Col(10, 1); m.S_Col(0, 1); }, {"lc101", "lc1"}},
      {"width without widths from the host", [](TJGdata& m) { m.S_Wid(5); m.S_Wid(-1); }, {}},
      {"width", [](TJGdata& m) {
         m.WidF = true;
         m.CurWid = 7;
         // Out of range, so the current width 7 is written; the 40000 that follows adds no record.
         m.S_Wid(-1);
         m.S_Wid(40000);
         m.S_Wid(0);
         m.S_Wid(30000);
       }, {"lw7", "lw0", "lw30000"}},
      {"cc values outside 0..8", [](TJGdata& m) { m.S_Mbs(9); m.S_Mbs(-1); m.S_Mbs(0); m.S_Mbs(8); }, {"cc0", "cc8"}},
      {"free text size",
       [](TJGdata& m) {
         m.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
         m.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
         m.S_Mjs(0, 2.5, 2.5, 0, 4, 0);
         // A numbered type ignores the sizes passed with it, so the next call writes nothing;
         // going back to type 0 writes again although its sizes are the same as before.
         m.S_Mjs(3, 9, 9, 9, 9, 0);
         m.S_Mjs(3, 1, 1, 1, 1, 0);
         m.S_Mjs(0, 2.5, 2.5, 0, 4, 0);
       },
       {"cn0 2.5 2.5 0 1", "cn0 2.5 2.5 0 4", "cn3", "cn0 2.5 2.5 0 4"}},
      {"text type out of range takes the host's current free size",
       [](TJGdata& m) {
         m.CurMjs = 0;
         m.CurMjsW = 3.5;
         m.CurMjsH = 4;
         m.CurMjsD = 0.25;
         m.CurMjsC = 6;
         // Type 12 drops its own arguments and takes the four current values set above.
         m.S_Mjs(12, 1, 1, 1, 1, 0);
       },
       {"cn0 3.5 4 0.25 6"}},
      {"text type out of range, numbered current type",
       [](TJGdata& m) { m.CurMjs = 4; m.S_Mjs(-1, 1, 1, 1, 1, 0); }, {"cn4"}},
      {"font",
       [](TJGdata& m) {
         m.CurFont = u"<ＭＳ 明朝>";
         m.S_Font(u"<ＭＳ ゴシック>");
         m.S_Font(u"<ＭＳ ゴシック>");
         // An empty name means the current font, and so does <>, which therefore adds no second
         // record.
         m.S_Font(u"");
         m.S_Font(u"<>");
         m.S_Font(u"<x>");
       },
       {"cn\"$<ＭＳ ゴシック>", "cn\"$<ＭＳ 明朝>", "cn\"$<x>"}},
      {"empty current font", [](TJGdata& m) { m.S_Font(u"<>"); }, {"cn\"$"}},
      {"point colour", [](TJGdata& m) { m.S_PCol(1, 0); m.S_PCol(1, 0); m.S_PCol(11, 1); }, {"pn1", "pn102"}},
      {"solid colour after another line colour",
       [](TJGdata& m) { m.S_Col(5, 0); m.S_SCol(0); m.S_SCol(0); m.S_Col(5, 0); }, {"lc5", "lc10 0", "lc5"}},
      {"solid colour after line colour 10",
       [](TJGdata& m) { m.S_Col(10, 0); m.S_SCol(0); }, {"lc10"}},
      {"solid colour out of range", [](TJGdata& m) { m.S_SCol(-5); m.S_SCol(16777216); m.S_SCol(16777215); },
       {"lc10 0", "lc10 16777215"}},
      {"RGB solid colour",
       [](TJGdata& m) { m.S_SColRGB(255, 0, 0); m.S_SColRGB(255, 0, 0); m.S_SColRGB(300, -1, 2); },
       {"lc10 255", "lc10 131072"}},
      {"RGB leaves the line colour", [](TJGdata& m) { m.S_SColRGB(1, 2, 3); m.S_Col(1, 0); },
       {"lc10 197121", "lc1"}},
      {"attribute flags",
       [](TJGdata& m) { m.S_Attr(24); m.S_Attr(8); m.S_Attr(31); m.S_Attr(0); m.S_Attr(4); m.S_Attr(4); },
       {"z5", "z4", "z1", "z2", "z3", "z5", "z3", "z3"}},
      {"attribute flag overloads",
       [](TJGdata& m) { m.S_Attr(false, true, false, true, true); m.S_Attr(1, 0, 2, 0, 0); },
       {"z2", "z5", "z1", "z3"}},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, since the last written values live in it.
    TJGdata m;
    m.S_Init();
    c.run(m);
    EXPECT_EQ(xtest::Records(m), c.records) << c.name;
  }
}

TEST(AttrCommands, ItemTranslation) {
  TJGdata m;
  m.CurCol = 4;
  m.CurLtp = 6;
  // Zero and below give the current colour, 1 to 9 stay, and from 10 on 91 is added.
  const std::pair<Integer, Integer> colours[] = {{0, 4}, {-3, 4}, {1, 1}, {9, 9}, {10, 101}, {11, 102}};
  for (auto [in, out] : colours) EXPECT_EQ(m.GetColorItems(in), out) << "colour item " << in;
  // Here 10 to 18 move up by one and 19 onwards by twelve, so 19 becomes 31.
  const std::pair<Integer, Integer> types[] = {{0, 6}, {1, 1}, {9, 9}, {10, 11}, {18, 19}, {19, 31}, {20, 32}};
  for (auto [in, out] : types) EXPECT_EQ(m.GetLtypeItems(in), out) << "line type item " << in;
}

}  // namespace
