// The checks OK runs: order, messages, focus, and the boundaries of each.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ToolTestUtil.h"

namespace {

using apptest::Tool;
using kx52::FormEvent;
using kx52::MemoryForm;

// The last focus move in the log.
std::u16string LastFocus(const MemoryForm& f) {
  for (auto it = f.Log.rbegin(); it != f.Log.rend(); ++it) {
    if (it->kind == FormEvent::Kind::Focus) return it->text;
  }
  return {};
}

// A tool on an empty folder, every control at a valid value.
struct ValidForm : Tool {
  ValidForm() : Tool(testutil::ScratchDir("app-validation")) {
    tool.FormShow();
    form.ComboBox3.SetItemIndex(0);
  }
};

}  // namespace

// Every check fails at once; each OK reports the first remaining one, with
// its focus, and the window closes only when all are fixed.
TEST(Validation, ReportsEachFailureInOrder) {
  ValidForm t;
  MemoryForm& f = t.form;
  f.ComboBox1.SetItemIndex(-1);
  f.ComboBox2.SetItemIndex(-1);
  f.Edit1.SetText(u"0");
  f.Edit7.SetText(u"");
  f.Edit8.SetText(u"abc");
  f.ComboBox3.SetItemIndex(-1);
  f.ComboBox4.SetItemIndex(-1);
  f.ComboBox5.SetItemIndex(-1);
  f.RadioGroup1.SetItemIndex(-1);
  f.RadioGroup2.SetItemIndex(-1);
  f.Edit5.SetText(u"-1");
  f.Edit6.SetText(u"-0.5");
  f.Edit9.SetText(u"-2");

  struct Step {
    std::u16string_view message;
    std::u16string_view focus;
    std::function<void()> fix;
  };
  const Step steps[] = {
      {u"始点側の端点・矢印を指定して下さい", u"ComboBox1", [&] { f.ComboBox1.SetItemIndex(0); }},
      {u"終点側の端点・矢印を指定して下さい", u"ComboBox2", [&] { f.ComboBox2.SetItemIndex(0); }},
      {u"端点（点マーカ）の倍率を指定して下さい", u"Edit1", [&] { f.Edit1.SetText(u"1"); }},
      {u"矢印の長さを入力して下さい", u"Edit7", [&] { f.Edit7.SetText(u"3"); }},
      {u"矢印の角度を入力して下さい", u"Edit8", [&] { f.Edit8.SetText(u"15"); }},
      {u"寸法値の文字種類を指定して下さい", u"ComboBox3", [&] { f.ComboBox3.SetItemIndex(0); }},
      {u"寸法値の精度を指定して下さい", u"ComboBox4", [&] { f.ComboBox4.SetItemIndex(3); }},
      {u"寸法値の丸め方法を指定して下さい", u"ComboBox5", [&] { f.ComboBox5.SetItemIndex(2); }},
      {u"寸法値の小数点以下０表示を無しか有りか指定して下さい", u"RadioGroup1",
       [&] { f.RadioGroup1.SetItemIndex(0); }},
      {u"寸法値の単位をmmかｍか指定して下さい", u"RadioGroup2", [&] { f.RadioGroup2.SetItemIndex(0); }},
      {u"計測点と寸法補助線の距離\u3000を入力して下さい", u"Edit5", [&] { f.Edit5.SetText(u"2"); }},
      {u"寸法補助線のはみ出し距離\u3000を入力して下さい", u"Edit6", [&] { f.Edit6.SetText(u"2"); }},
      {u"逆矢印の寸法はみだし距離\u3000を入力して下さい", u"Edit9", [&] { f.Edit9.SetText(u"2"); }},
  };
  std::size_t shown = 0;
  for (const Step& s : steps) {
    t.tool.Button1Click();
    const auto messages = f.Messages();
    ASSERT_EQ(messages.size(), ++shown);
    EXPECT_EQ(messages.back().text, s.message);
    EXPECT_EQ(messages.back().icon, MessageIcon::None);
    EXPECT_EQ(LastFocus(f), s.focus);
    EXPECT_FALSE(f.Window.CloseRequested());
    EXPECT_FALSE(t.tool.OKflag);
    s.fix();
  }
  t.tool.Button1Click();
  EXPECT_EQ(f.Messages().size(), shown);
  EXPECT_TRUE(f.Window.CloseRequested());
  EXPECT_TRUE(t.tool.OKflag);
}

// Boundaries of the number checks: which edit text passes.
TEST(Validation, NumberBoundaries) {
  struct Case {
    const char* control;
    std::u16string_view text;
    bool passes;
  };
  const Case cases[] = {
      // End-marker scale: above 0.
      {"Edit1", u"0", false}, {"Edit1", u"", false}, {"Edit1", u"x", false},
      {"Edit1", u"0.001", true}, {"Edit1", u"-1", false},
      // Arrow length: above 0, at most 1000.
      {"Edit7", u"1000", true}, {"Edit7", u"1000.5", false}, {"Edit7", u"0", false},
      {"Edit7", u"1E5000", false},
      // Arrow angle: between 0 and 180, both excluded.
      {"Edit8", u"179.9", true}, {"Edit8", u"180", false}, {"Edit8", u"0", false},
      {"Edit8", u"-15", false},
      // Distances: 0 or more; text that is no number reads as 0 and passes.
      {"Edit5", u"0", true}, {"Edit5", u"-1", false}, {"Edit5", u"abc", true},
      {"Edit6", u"1,5", true}, {"Edit9", u"-0.0001", false},
      // The text gap is not checked at all.
      {"Edit4", u"-100", true}, {"Edit4", u"abc", true},
  };
  for (const Case& c : cases) {
    ValidForm t;
    kx52::MemEdit* edits[] = {&t.form.Edit1, &t.form.Edit2, &t.form.Edit3,
                              &t.form.Edit4, &t.form.Edit5, &t.form.Edit6,
                              &t.form.Edit7, &t.form.Edit8, &t.form.Edit9};
    const int n = std::string(c.control)[4] - '1';
    edits[n]->SetText(c.text);
    t.tool.Button1Click();
    EXPECT_EQ(t.form.Window.CloseRequested(), c.passes)
        << c.control << " = \"" << std::string(c.text.begin(), c.text.end()) << "\"";
  }
}

TEST(Validation, CancelClosesWithoutConfirming) {
  ValidForm t;
  t.tool.Button2Click();
  EXPECT_TRUE(t.form.Window.CloseRequested());
  EXPECT_FALSE(t.tool.OKflag);
}
