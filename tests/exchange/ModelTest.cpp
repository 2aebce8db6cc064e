#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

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

// A list keeps its entries where they were written while it grows, however
// long it gets; entries past the count, and entries dropped by a shorter
// length, read as empty; a copy holds the same entries in storage of its own.
TEST(Model, ListsNeverMoveTheirEntries) {
  TJGdata m;
  m.A_Text(0, 0, 0, 1, 0, u"first text, longer than a short string keeps in place");
  const TJwwEntText* const first = &m.EntText[0];
  const char16_t* const firstChars = m.EntText[0].st.data();
  std::vector<const TJwwEntText*> at;
  for (int i = 1; i < 299500; ++i) {
    m.A_Text(0, i, 0, 1, 0, u"t");
    if ((i & (i + 1)) == 0 || i % 1024 == 1023 || i % 1024 == 0) at.push_back(&m.EntText[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(m.EntTextN, 299500);
  EXPECT_EQ(m.EntText.size(), 300000u);
  EXPECT_EQ(&m.EntText[0], first);
  EXPECT_EQ(m.EntText[0].st.data(), firstChars);
  std::size_t k = 0;
  for (int i = 1; i < 299500; ++i) {
    if ((i & (i + 1)) == 0 || i % 1024 == 1023 || i % 1024 == 0) {
      ASSERT_EQ(&m.EntText[static_cast<std::size_t>(i)], at[k++]) << "entry " << i;
    }
  }
  EXPECT_EQ(m.EntText[299499].y1, 0.0);
  EXPECT_EQ(m.EntText[299499].x1, 299499.0);
  const TJGdata& read = m;
  EXPECT_EQ(read.EntText[299500], TJwwEntText{}) << "past the count";
  EXPECT_EQ(read.EntText[299999], TJwwEntText{}) << "the last entry of the length";

  TJwwList<TJwwEntText> copy = m.EntText;
  EXPECT_EQ(copy.size(), m.EntText.size());
  EXPECT_EQ(copy[299499], m.EntText[299499]);
  EXPECT_NE(&copy[0], &m.EntText[0]);
  EXPECT_EQ(std::vector<TJwwEntText>(copy.begin() + 5, copy.begin() + 8),
            std::vector<TJwwEntText>(m.EntText.begin() + 5, m.EntText.begin() + 8));

  m.EntText.resize(10);
  m.EntText.resize(2000);
  EXPECT_EQ(read.EntText[10], TJwwEntText{}) << "dropped by the shorter length";
  EXPECT_EQ(m.EntText[9].x1, 9.0);
  EXPECT_EQ(m.EntText[1500], TJwwEntText{});
}

// Both kinds of entry a list holds: one whose storage is only written over
// (a line: nothing to destroy) and one that must be destroyed (a text, with
// its string). Whatever the kind, an entry dropped by a shorter length reads
// as empty when the list grows again, const or not, and is built afresh.
template <class T>
class ListShrink : public testing::Test {};
using EntryKinds = testing::Types<TJwwEntLine, TJwwEntText>;
static_assert(std::is_trivially_destructible_v<TJwwEntLine>);
static_assert(!std::is_trivially_destructible_v<TJwwEntText>);
TYPED_TEST_SUITE(ListShrink, EntryKinds);

TYPED_TEST(ListShrink, DroppedEntriesReadAsEmptyAfterRegrowing) {
  TJwwList<TypeParam> list;
  TypeParam written{};
  written.x1 = 7.0;
  written.att.Col = 3;
  // Within the first block and across blocks.
  for (const std::size_t shorter : {std::size_t{2}, std::size_t{1500}}) {
    SCOPED_TRACE(shorter);
    list.resize(0);
    list.resize(5000);
    for (std::size_t i = 0; i < 5000; ++i) list[i] = written;
    list.resize(shorter);
    list.resize(5000);
    const TJwwList<TypeParam>& read = list;
    EXPECT_EQ(read[shorter - 1], written);
    for (const std::size_t i : {shorter, shorter + 1, std::size_t{4999}}) {
      EXPECT_EQ(read[i], TypeParam{}) << "entry " << i << ", read";
      EXPECT_EQ(list[i], TypeParam{}) << "entry " << i << ", written to";
    }
    // A copy holds what the list holds.
    const TJwwList<TypeParam> copy = list;
    EXPECT_EQ(copy[shorter], TypeParam{});
  }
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
