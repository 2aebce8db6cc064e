// The checks OK runs before the window may close, in the dialog's order.
#include <array>
#include <optional>

#include "dialog/SettingsLayout.h"
#include "dialog/Unit1.h"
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

// A row names its control once, with the role the control list gives it
// (checked by the compiler): the check on it, the focus moved to it and its name.
#define KX52_ROW(passes, control, role, message)                       \
  {passes, message,                                                   \
   [](TForm1& t) {                                                    \
     static_assert(ControlRole(#control) == #role, "role of " #control); \
     t.control.SetFocus();                                            \
   },                                                                 \
   #control}
// A list or radio group with an item selected.
#define KX52_SELECTED(control, role, message) \
  KX52_ROW(f.control.ItemIndex() >= 0, control, role, message)
// The number in an edit box within the bounds that the settings table gives its line.
#define KX52_ACCEPTS(edit, role, message) \
  KX52_ROW(kx52::SettingCheck(#edit).Accepts(Number(f.edit)), edit, role, message)

// Every check is evaluated up front; only the first failure is reported.
std::array<Check, 13> Checks(const TForm1& f) {
  return {{
      KX52_SELECTED(ComboBox1, StartMark, u"始点側の端点・矢印を指定して下さい"),
      KX52_SELECTED(ComboBox2, EndMark, u"終点側の端点・矢印を指定して下さい"),
      KX52_ACCEPTS(Edit1, MarkerScale, u"端点（点マーカ）の倍率を指定して下さい"),
      KX52_ACCEPTS(Edit7, ArrowLength, u"矢印の長さを入力して下さい"),
      KX52_ACCEPTS(Edit8, ArrowAngle, u"矢印の角度を入力して下さい"),
      KX52_SELECTED(ComboBox3, TextType, u"寸法値の文字種類を指定して下さい"),
      KX52_SELECTED(ComboBox4, Precision, u"寸法値の精度を指定して下さい"),
      KX52_SELECTED(ComboBox5, Rounding, u"寸法値の丸め方法を指定して下さい"),
      KX52_SELECTED(RadioGroup1, TrailingZeros, u"寸法値の小数点以下０表示を無しか有りか指定して下さい"),
      KX52_SELECTED(RadioGroup2, ValueUnit, u"寸法値の単位をmmかｍか指定して下さい"),
      KX52_ACCEPTS(Edit5, PointGap, u"計測点と寸法補助線の距離　を入力して下さい"),
      KX52_ACCEPTS(Edit6, ExtensionOvershoot, u"寸法補助線のはみ出し距離　を入力して下さい"),
      KX52_ACCEPTS(Edit9, ReverseArrowOvershoot, u"逆矢印の寸法はみだし距離　を入力して下さい"),
  }};
}

#undef KX52_ROW
#undef KX52_SELECTED
#undef KX52_ACCEPTS

// The first check that fails; none when OK may proceed.
std::optional<Check> FirstFailure(const TForm1& f) {
  for (const Check& c : Checks(f)) {
    if (!c.passes) return c;
  }
  return std::nullopt;
}

}  // namespace

std::u16string_view TForm1::InvalidSettingsMessage() const {
  const std::optional<Check> failed = FirstFailure(*this);
  return failed ? failed->message : std::u16string_view{};
}

std::string_view TForm1::InvalidSettingsControl() const {
  const std::optional<Check> failed = FirstFailure(*this);
  return failed ? failed->control : std::string_view{};
}

bool TForm1::ValidateSettings() {
  const std::optional<Check> failed = FirstFailure(*this);
  if (!failed) return true;
  Window.ShowMessage(failed->message, MessageIcon::None);
  failed->focus(*this);
  return false;
}
