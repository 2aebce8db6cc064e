#include <gtest/gtest.h>

#include "ExchangeTestUtil.h"

namespace {

TEST(Model, FreshModelHoldsTheDefaults) {
  TJGdata m;
  EXPECT_EQ(m.EntN, 0);
  EXPECT_EQ(m.EntLineN + m.EntCircN + m.EntTextN + m.EntSldGN, 0);
  EXPECT_EQ(m.t_MemN, 0);
  ASSERT_EQ(m.IPoints.size(), 100u);
  for (const auto& p : m.IPoints) EXPECT_FALSE(p.flg);
  ASSERT_EQ(m.LGrpStat.size(), 16u);
  ASSERT_EQ(m.LGrpName.size(), 16u);
  ASSERT_EQ(m.LayStat.size(), 256u);
  ASSERT_EQ(m.LayName.size(), 256u);
  EXPECT_EQ(m.ZumenXsize, 1189.0);
  EXPECT_EQ(m.ZumenYsize, 841.0);
  for (double s : m.LGrpScale) EXPECT_EQ(s, 1.0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(m.Mojisyu[k], (TJwwMojisyu{3.0, 3.0, 0.0, 2})) << "text type " << k;
  }
  EXPECT_EQ(m.w_Font, u"<ＭＳ ゴシック>");
  EXPECT_TRUE(m.CurFont.empty());
  EXPECT_EQ(m.CurCol, 1);
  EXPECT_EQ(m.CurMjs, 1);
  // The pending dimension line runs from (0, 0) to (1, 0) with colour 1, type 1.
  EXPECT_EQ(m.EntSunLine.x2, 1.0);
  EXPECT_EQ(m.EntSunLine.att.Col, 1);
  EXPECT_EQ(m.EntSunLine.att.Ltp, 1);
}

// Lists grow in blocks of 1000: the length is observable and fixed by the host's rule.
TEST(Model, ListsGrowInBlocksOfAThousand) {
  TJGdata m;
  m.SetEntNo(kEntLine, 0);
  EXPECT_EQ(m.EntNo.size(), 1000u) << "first SetEntNo";
  for (int i = 1; i < 1000; ++i) m.SetEntNo(kEntLine, i);
  EXPECT_EQ(m.EntN, 1000);
  EXPECT_EQ(m.EntNo.size(), 1000u) << "the 1000th entry still fits";
  m.SetEntNo(kEntCircle, 7);
  EXPECT_EQ(m.EntNo.size(), 2000u) << "the 1001st";
  EXPECT_EQ(m.EntNo[1000], (TJwwEntNo{kEntCircle, 7}));

  TJGdata lines;
  for (int i = 0; i < 1001; ++i) lines.A_Line(0, 0, 1 + i, 0);
  EXPECT_EQ(lines.EntLineN, 1001);
  EXPECT_EQ(lines.EntLine.size(), 2000u);
  EXPECT_EQ(lines.EntLine[1000].x2, 1001.0);
  EXPECT_EQ(lines.EntLine[1001], TJwwEntLine{}) << "entries past the count stay empty";

  TJGdata out;
  for (int i = 0; i < 1000; ++i) out.SendMem(u"x");
  EXPECT_EQ(out.t_Mem.size(), 1000u);
  out.SendMem(u"y");
  EXPECT_EQ(out.t_Mem.size(), 2000u);
  EXPECT_EQ(out.t_MemN, 1001);
}

TEST(Model, SetEntAttrCopiesTheWorkingStateAsItIs) {
  TJGdata m;
  m.w_IPNo = 7;
  m.w_LGrp = 3;
  m.w_Lay = 4;
  m.w_Col = 5;
  m.w_Ltp = 6;
  m.w_Wid = 8;
  m.w_Attr = 4;
  TJwwEntAttr at;
  m.SetEntAttr(at);
  EXPECT_EQ(at, (TJwwEntAttr{7, 3, 4, 5, 6, 8, 4}));
  TJwwEntAttr copy;
  TJGdata::CopyEntAttr(copy, at);
  EXPECT_EQ(copy, at);
}

}  // namespace
