// The checks OK runs before the window may close, in the dialog's order.
#include "app/Unit1.h"
#include "support/MyFunc.h"

namespace {

double Number(const TEdit& edit) { return StrToFloatSafe(edit.Text()); }

}  // namespace

bool TForm1::ValidateSettings() {
  struct Check {
    bool passes;
    std::u16string_view message;
    void (*focus)(TForm1&);
  };
  // Every check is evaluated up front; only the first failure is reported.
  const double scale = Number(Edit1);
  const double arrowLength = Number(Edit7);
  const double arrowAngle = Number(Edit8);
  const Check checks[] = {
      {ComboBox1.ItemIndex() >= 0, u"始点側の端点・矢印を指定して下さい",
       [](TForm1& f) { f.ComboBox1.SetFocus(); }},
      {ComboBox2.ItemIndex() >= 0, u"終点側の端点・矢印を指定して下さい",
       [](TForm1& f) { f.ComboBox2.SetFocus(); }},
      {scale > 0, u"端点（点マーカ）の倍率を指定して下さい",
       [](TForm1& f) { f.Edit1.SetFocus(); }},
      {arrowLength > 0 && arrowLength <= 1000, u"矢印の長さを入力して下さい",
       [](TForm1& f) { f.Edit7.SetFocus(); }},
      {arrowAngle > 0 && arrowAngle < 180, u"矢印の角度を入力して下さい",
       [](TForm1& f) { f.Edit8.SetFocus(); }},
      {ComboBox3.ItemIndex() >= 0, u"寸法値の文字種類を指定して下さい",
       [](TForm1& f) { f.ComboBox3.SetFocus(); }},
      {ComboBox4.ItemIndex() >= 0, u"寸法値の精度を指定して下さい",
       [](TForm1& f) { f.ComboBox4.SetFocus(); }},
      {ComboBox5.ItemIndex() >= 0, u"寸法値の丸め方法を指定して下さい",
       [](TForm1& f) { f.ComboBox5.SetFocus(); }},
      {RadioGroup1.ItemIndex() >= 0, u"寸法値の小数点以下０表示を無しか有りか指定して下さい",
       [](TForm1& f) { f.RadioGroup1.SetFocus(); }},
      {RadioGroup2.ItemIndex() >= 0, u"寸法値の単位をmmかｍか指定して下さい",
       [](TForm1& f) { f.RadioGroup2.SetFocus(); }},
      {Number(Edit5) >= 0, u"計測点と寸法補助線の距離　を入力して下さい",
       [](TForm1& f) { f.Edit5.SetFocus(); }},
      {Number(Edit6) >= 0, u"寸法補助線のはみ出し距離　を入力して下さい",
       [](TForm1& f) { f.Edit6.SetFocus(); }},
      {Number(Edit9) >= 0, u"逆矢印の寸法はみだし距離　を入力して下さい",
       [](TForm1& f) { f.Edit9.SetFocus(); }},
  };
  for (const Check& c : checks) {
    if (c.passes) continue;
    Window.ShowMessage(c.message, MessageIcon::None);
    c.focus(*this);
    return false;
  }
  return true;
}
