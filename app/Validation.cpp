// The checks OK runs before the window may close, in the dialog's order.
#include <array>

#include "app/SettingsLayout.h"
#include "app/Unit1.h"
#include "support/MyFunc.h"

namespace {

double Number(const TEdit& edit) { return StrToFloatSafe(edit.Text()); }

}  // namespace

namespace {

struct Check {
  bool passes;
  std::u16string_view message;
  void (*focus)(TForm1&);
  std::string_view control;  // designer name of the control that holds the value
};

// The control a check moves the focus to, and its name.
#define KX52_CONTROL(name) [](TForm1& t) { t.name.SetFocus(); }, #name
// The number in an edit box within the bounds that the settings table gives its line.
#define KX52_ACCEPTS(edit) kx52::SettingCheck(#edit).Accepts(Number(f.edit))

// Every check is evaluated up front; only the first failure is reported.
std::array<Check, 13> Checks(const TForm1& f) {
  return {{
      {f.ComboBox1.ItemIndex() >= 0, u"始点側の端点・矢印を指定して下さい",
       KX52_CONTROL(ComboBox1)},
      {f.ComboBox2.ItemIndex() >= 0, u"終点側の端点・矢印を指定して下さい",
       KX52_CONTROL(ComboBox2)},
      {KX52_ACCEPTS(Edit1), u"端点（点マーカ）の倍率を指定して下さい",
       KX52_CONTROL(Edit1)},
      {KX52_ACCEPTS(Edit7), u"矢印の長さを入力して下さい",
       KX52_CONTROL(Edit7)},
      {KX52_ACCEPTS(Edit8), u"矢印の角度を入力して下さい",
       KX52_CONTROL(Edit8)},
      {f.ComboBox3.ItemIndex() >= 0, u"寸法値の文字種類を指定して下さい",
       KX52_CONTROL(ComboBox3)},
      {f.ComboBox4.ItemIndex() >= 0, u"寸法値の精度を指定して下さい",
       KX52_CONTROL(ComboBox4)},
      {f.ComboBox5.ItemIndex() >= 0, u"寸法値の丸め方法を指定して下さい",
       KX52_CONTROL(ComboBox5)},
      {f.RadioGroup1.ItemIndex() >= 0, u"寸法値の小数点以下０表示を無しか有りか指定して下さい",
       KX52_CONTROL(RadioGroup1)},
      {f.RadioGroup2.ItemIndex() >= 0, u"寸法値の単位をmmかｍか指定して下さい",
       KX52_CONTROL(RadioGroup2)},
      {KX52_ACCEPTS(Edit5), u"計測点と寸法補助線の距離　を入力して下さい",
       KX52_CONTROL(Edit5)},
      {KX52_ACCEPTS(Edit6), u"寸法補助線のはみ出し距離　を入力して下さい",
       KX52_CONTROL(Edit6)},
      {KX52_ACCEPTS(Edit9), u"逆矢印の寸法はみだし距離　を入力して下さい",
       KX52_CONTROL(Edit9)},
  }};
}

#undef KX52_CONTROL
#undef KX52_ACCEPTS

}  // namespace

std::u16string_view TForm1::InvalidSettingsMessage() const {
  for (const Check& c : Checks(*this)) {
    if (!c.passes) return c.message;
  }
  return {};
}

std::string_view TForm1::InvalidSettingsControl() const {
  for (const Check& c : Checks(*this)) {
    if (!c.passes) return c.control;
  }
  return {};
}

bool TForm1::ValidateSettings() {
  for (const Check& c : Checks(*this)) {
    if (c.passes) continue;
    Window.ShowMessage(c.message, MessageIcon::None);
    c.focus(*this);
    return false;
  }
  return true;
}
