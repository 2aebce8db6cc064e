// The in-memory controls: design-time values and the selection rules the
// dialog logic relies on.
#include <gtest/gtest.h>

#include "dialog/MemoryControls.h"

using kx52::FormEvent;
using kx52::MemoryForm;

TEST(MemoryControls, StartAtDesignTimeValues) {
  MemoryForm f;
  EXPECT_EQ(f.ComboBox1.Count(), 12);
  EXPECT_EQ(f.ComboBox1.ItemIndex(), 0);
  EXPECT_EQ(f.ComboBox3.Count(), 0);
  EXPECT_EQ(f.ComboBox3.ItemIndex(), -1);
  EXPECT_EQ(f.ComboBox4.ItemIndex(), 3);
  EXPECT_EQ(f.ComboBox5.ItemIndex(), 2);
  EXPECT_EQ(f.Edit4.Text(), u"0.5");
  EXPECT_EQ(f.Edit8.Text(), u"15");
  EXPECT_EQ(f.RadioGroup2.Count(), 2);
  EXPECT_EQ(f.RadioGroup2.ItemIndex(), 0);
  EXPECT_FALSE(f.CheckBox4.Checked());
  EXPECT_EQ(f.LabelM.Caption(), u"LabelM");
  EXPECT_TRUE(f.Log.empty());
}

// A drop-down index outside the items leaves no selection; a radio index at
// or past the count selects the last item, a negative one clears it.
TEST(MemoryControls, SelectionRules) {
  struct Case { int set; int combo; int radio; };
  const Case cases[] = {
      {0, 0, 0}, {11, 11, 1}, {12, -1, 1}, {99, -1, 1}, {-1, -1, -1}, {-5, -1, -1}, {1, 1, 1},
  };
  for (const Case& c : cases) {
    MemoryForm f;
    f.ComboBox1.SetItemIndex(c.set);
    f.RadioGroup1.SetItemIndex(c.set);
    EXPECT_EQ(f.ComboBox1.ItemIndex(), c.combo) << "index " << c.set;
    EXPECT_EQ(f.RadioGroup1.ItemIndex(), c.radio) << "index " << c.set;
  }
  MemoryForm f;
  f.ComboBox1.Clear();
  EXPECT_EQ(f.ComboBox1.ItemIndex(), -1);
  f.ComboBox1.SetItemIndex(0);
  EXPECT_EQ(f.ComboBox1.ItemIndex(), -1);  // no items at all
}

TEST(MemoryControls, RecordWhatTheUserSees) {
  MemoryForm f;
  f.Window.ShowMessage(u"a", MessageIcon::Question);
  f.Edit5.SetFocus();
  f.LabelM.SetCaptionNow(u"処理中です");
  f.Window.Close();
  ASSERT_EQ(f.Log.size(), 4u);
  EXPECT_EQ(f.Log[0].kind, FormEvent::Kind::Message);
  EXPECT_EQ(f.Log[0].icon, MessageIcon::Question);
  EXPECT_EQ(f.Log[1].text, u"Edit5");
  EXPECT_EQ(f.Log[2].text, u"処理中です");
  EXPECT_EQ(f.LabelM.Caption(), u"処理中です");
  EXPECT_TRUE(f.Window.CloseRequested());
}
