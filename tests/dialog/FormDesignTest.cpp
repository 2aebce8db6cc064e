// The window's design-time description: the data the in-memory controls and
// the Win32 window are both built from.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "dialog/FormDesign.h"

using namespace kx52::design;

// Checks the form's design data against fixed values and against itself. Form1Design() supplies
// the window's own properties, FormDesign() the list of controls and FindControlDesign() a single
// control by name, with a null result treated as a missing control. Some tests compare single
// properties with literals, while others walk the whole list and check how entries relate: panel
// to window, control to parent panel, label to control. The tests share no state and can run in
// any order.
TEST(FormDesign, WindowProperties) {
  const WindowDesign& f = Form1Design();
  EXPECT_EQ(f.Caption, u"kx52－追加寸法線Ｂ");
  EXPECT_EQ(f.ClientWidth, 510);
  EXPECT_EQ(f.ClientHeight, 407);
  // A COLORREF is laid out as 0x00BBGGRR: blue C0, green DC, red C0. Red and blue are equal here,
  // so this value alone would not reveal swapped channels.
  EXPECT_EQ(f.Color, 0x00C0DCC0u);  // clMoneyGreen as COLORREF
  EXPECT_EQ(f.Font.Name, u"Tahoma");
  EXPECT_EQ(f.Font.Height, 13);
  EXPECT_FALSE(f.Sizeable);
  EXPECT_FALSE(f.MaximizeBox);
  EXPECT_TRUE(f.MinimizeBox);
}

TEST(FormDesign, PanelsFillTheClientArea) {
  const ControlDesign* p1 = FindControlDesign("Panel1");
  const ControlDesign* p2 = FindControlDesign("Panel2");
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p2, nullptr);
  // Together with the next check this rules out a gap or an overlap: Panel2 starts at the row
  // where Panel1 ends, and the two heights add up to the client height.
  EXPECT_EQ(p1->Height + p2->Height, Form1Design().ClientHeight);
  EXPECT_EQ(p2->Top, p1->Height);
  EXPECT_EQ(p2->Alignment, Align::Bottom);
  EXPECT_LT(p1->TabOrder, p2->TabOrder);
}

// Every control lies inside its panel, names are unique, and focus orders
// within a panel are distinct and run 0, 1, 2, ... without gaps.
TEST(FormDesign, LayoutIsConsistent) {
  std::set<std::string_view> names;
  std::map<std::string_view, std::set<int>> tabs;
  for (const ControlDesign& c : FormDesign()) {
    EXPECT_TRUE(names.insert(c.Name).second) << "duplicate " << c.Name;
    // Panels are skipped only after the name check, so their names still count towards uniqueness.
    if (c.Kind == ControlKind::Panel) continue;
    const ControlDesign* parent = FindControlDesign(c.Parent);
    ASSERT_NE(parent, nullptr) << c.Name;
    // Left and Top count from the parent panel's corner, so the far edges are compared with the
    // panel's own size, not the window's.
    EXPECT_LE(c.Left + c.Width, parent->Width) << c.Name;
    EXPECT_LE(c.Top + c.Height, parent->Height) << c.Name;
    // A negative TabOrder keeps a control out of the focus sequence, so it must not enter the set.
    if (c.TabOrder >= 0) {
      EXPECT_TRUE(tabs[c.Parent].insert(c.TabOrder).second) << "focus order " << c.Name;
    }
  }
  for (const auto& [panel, orders] : tabs) {
    // The orders are distinct and not negative, so highest + 1 equals the count only for 0, 1, 2,
    // ...; {0, 1, 3} gives 4 against 3 and fails. A set exists only once an order was inserted, so
    // rbegin() is valid.
    EXPECT_EQ(*orders.rbegin() + 1, static_cast<int>(orders.size())) << panel;
  }
  EXPECT_EQ(tabs["Panel1"].size(), 21u);  // Memo1 and the 20 setting controls
  EXPECT_EQ(tabs["Panel2"].size(), 2u);
}

TEST(FormDesign, ListsAndSelections) {
  EXPECT_EQ(EndMarkItems().size(), 12u);
  EXPECT_EQ(EndMarkItems()[0], u"線矢印");
  EXPECT_EQ(EndMarkItems()[1], EndMarkItems()[11]);  // same character, codes 1 and 11
  EXPECT_EQ(EndMarkItems()[3], u"Ｏ");
  EXPECT_EQ(PrecisionItems().size(), 9u);
  EXPECT_EQ(PrecisionItems()[8], u"0.00000001");
  EXPECT_EQ(RoundingItems().size(), 3u);

  // An index of -1 means nothing is selected, as for ComboBox3, which has no items at design time
  // and is filled by FormShow.
  struct Expect { const char* name; int index; std::size_t items; };
  const Expect lists[] = {
      {"ComboBox1", 0, 12}, {"ComboBox2", 0, 12}, {"ComboBox3", -1, 0}, {"ComboBox4", 3, 9},
      {"ComboBox5", 2, 3},  {"RadioGroup1", 0, 2}, {"RadioGroup2", 0, 2},
  };
  for (const Expect& e : lists) {
    const ControlDesign* c = FindControlDesign(e.name);
    ASSERT_NE(c, nullptr) << e.name;
    EXPECT_EQ(c->ItemIndex, e.index) << e.name;
    EXPECT_EQ(c->Items.size(), e.items) << e.name;
  }
}

TEST(FormDesign, EditBoxes) {
  struct Expect { const char* name; std::u16string_view text; int maxLength; bool imeOff; };
  const Expect edits[] = {
      {"Edit1", u"1", 16, true},   {"Edit2", u"", 32, false},   {"Edit3", u"", 32, false},
      {"Edit4", u"0.5", 16, true}, {"Edit5", u"2", 16, true},   {"Edit6", u"2", 16, true},
      {"Edit7", u"3", 8, true},    {"Edit8", u"15", 8, true},   {"Edit9", u"2", 16, true},
  };
  for (const Expect& e : edits) {
    const ControlDesign* c = FindControlDesign(e.name);
    ASSERT_NE(c, nullptr) << e.name;
    // An edit box keeps its initial text in Caption.
    EXPECT_EQ(c->Caption, e.text) << e.name;
    EXPECT_EQ(c->MaxLength, e.maxLength) << e.name;
    EXPECT_EQ(c->ImeOff, e.imeOff) << e.name;
  }
}

TEST(FormDesign, SpecialControls) {
  const ControlDesign* memo = FindControlDesign("Memo1");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->Color, 16051131u);
  EXPECT_TRUE(memo->ReadOnly);
  EXPECT_FALSE(memo->TabStop);
  EXPECT_FALSE(memo->WordWrap);
  EXPECT_TRUE(memo->VerticalScrollBar);
  // Stops the test on a wrong count, so that the indexes below stay in range.
  ASSERT_EQ(memo->Items.size(), 32u);
  // The blank-looking line holds one full-width space and is not an empty string.
  EXPECT_EQ(memo->Items[6], u"\u3000");
  EXPECT_EQ(memo->Items[14], u"\u3000\u3000\u3000右下点基準\u3000");

  EXPECT_TRUE(FindControlDesign("Button1")->IsDefault);
  EXPECT_TRUE(FindControlDesign("Button2")->IsCancel);
  EXPECT_EQ(FindControlDesign("Button1")->Caption, u"ＯＫ (&Y)");

  const ControlDesign* labelM = FindControlDesign("LabelM");
  // The design caption is only the control's name; FormShow empties it at start-up.
  EXPECT_EQ(labelM->Caption, u"LabelM");
  EXPECT_EQ(labelM->Alignment, Align::Bottom);
  EXPECT_EQ(labelM->TextAlignment, TextAlign::Center);

  const ControlDesign* label15 = FindControlDesign("Label15");
  EXPECT_EQ(label15->Font.Name, u"ＭＳ ゴシック");
  EXPECT_EQ(label15->Font.Height, 11);
  EXPECT_TRUE(label15->Font.ShiftJisCharset);
}

// The label the control list gives each control is the dialog's own: the
// caption of a check box or radio group, or a label beside the control (to
// its left on its row, or just above it).
TEST(FormDesign, ControlListLabelsAreTheDialogs) {
  for (const ListedControl& listed : kListedControls) {
    SCOPED_TRACE(std::string(listed.Name));
    EXPECT_FALSE(listed.Role.empty());
    const ControlDesign* control = FindControlDesign(listed.Name);
    ASSERT_NE(control, nullptr);
    if (listed.Kind == ControlKind::Label) {
      EXPECT_TRUE(listed.Label.empty());  // the status line has none
      continue;
    }
    if (listed.Kind == ControlKind::CheckBox || listed.Kind == ControlKind::RadioGroup) {
      EXPECT_EQ(control->Caption, listed.Label);
      continue;
    }
    // Exactly one label must qualify: zero means the listed text is not beside the control, two
    // that it is ambiguous.
    int beside = 0;
    for (const ControlDesign& label : FormDesign()) {
      if (label.Kind != ControlKind::Label || label.Caption != listed.Label) continue;
      if (label.Parent != control->Parent || label.Left > control->Left) continue;
      // For a control at Top 100 with Height 20, label tops from 76 to 119 count, while 75 and 120
      // do not.
      if (label.Top >= control->Top - 24 && label.Top < control->Top + control->Height) ++beside;
    }
    EXPECT_EQ(beside, 1);
  }
}
