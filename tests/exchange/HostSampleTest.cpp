// Files written by the host itself (tests/data/exchange/README.md).
#include <gtest/gtest.h>

#include "ExchangeTestUtil.h"

namespace {

TEST(HostSample, OneLineCp932) {
  TJGdata m;
  EXPECT_TRUE(m.OpenTempFile(xtest::U16(testutil::DataDir() / "exchange" / "one-line-cp932.txt")));
  EXPECT_FALSE(m.MojiCode);
  EXPECT_EQ(m.ZumenFile, u"");
  for (double s : m.LGrpScale) EXPECT_EQ(s, 100.0);
  EXPECT_EQ(m.Mojisyu[2].W, 2.5);
  EXPECT_EQ(m.Mojisyu[10].H, 10.0);
  EXPECT_EQ(m.Mojisyu[3].D, 0.5);
  // Element 0 is filler so that the text type number, 1 to 10, can be used as the subscript.
  const Integer colours[11] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(m.Mojisyu[k].C, colours[k]) << "text type " << k;
  // EXPECT_EQ on doubles has no tolerance: the reader must produce the very double that the
  // compiler makes of the same digits.
  EXPECT_EQ(m.AreaX1, 7306.10278372591);
  EXPECT_EQ(m.AreaY2, -2989.07922912206);
  EXPECT_EQ(m.CurCol, 2);
  EXPECT_EQ(m.CurLtp, 1);
  EXPECT_EQ(m.CurMjs, 2);
  EXPECT_EQ(m.CurFont, u"<ＭＳ ゴシック>");
  ASSERT_EQ(m.EntN, 1);
  ASSERT_EQ(m.EntLineN, 1);
  // The inner braces are the attributes. The colour in fourth place is 2, the same as CurCol.
  EXPECT_EQ(m.EntLine[0], (TJwwEntLine{{0, 0, 0, 2, 1, 0, 0}, 0, -5000.0, 0.0, 5000.0, 0.0}));
}

TEST(HostSample, HeaderAndArcs) {
  TJGdata m;
  EXPECT_TRUE(m.OpenTempFile(xtest::U16(testutil::DataDir() / "exchange" / "header-and-arcs-partial-utf8.txt")));
  EXPECT_FALSE(m.MojiCode) << "no byte-order mark: the ANSI code page";
  const double scales[16] = {1, 100, 50, 50, 60, 1, 1, 1, 1, 50, 50, 1, 50, 50, 50, 1};
  for (int g = 0; g < 16; ++g) EXPECT_EQ(m.LGrpScale[g], scales[g]) << "group " << g;
  EXPECT_EQ(m.CurLGrp, 1);
  EXPECT_EQ(m.CurLay, 4);
  EXPECT_EQ(m.CurCol, 3);
  EXPECT_EQ(m.CurMjs, 3);
  // Limited to the ASCII start of the name, so the test does not depend on how the bytes after it
  // decode.
  EXPECT_EQ(m.CurFont.substr(0, 4), u"<MS ");
  ASSERT_EQ(m.EntArcN, 3);
  // None of these is the current colour 3 checked above, so each arc must carry a colour of its
  // own.
  const Integer colours[3] = {5, 1, 6};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m.EntArc[i].att.Col, colours[i]) << "arc " << i;
    EXPECT_EQ(m.EntArc[i].att.LGrp, 1);
    EXPECT_EQ(m.EntArc[i].att.Lay, 4);
    EXPECT_EQ(m.EntArc[i].cr, 100.0);
  }
  // Among the attributes, places two to four are group 1, layer 4 and colour 5, the values the
  // loop has just checked one by one.
  EXPECT_EQ(m.EntArc[0], (TJwwEntArc{{0, 1, 4, 5, 1, 0, 0}, 75.3373227219136, 115.997758790544, 100, 180, 270, 1, 180}));
  EXPECT_EQ(m.EntArc[2].cx, -104.0969977274);
}

}  // namespace
