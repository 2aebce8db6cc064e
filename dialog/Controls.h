// The control operations the dialog logic needs, and nothing more.
//
// TForm1 is written against these interfaces only. Two implementations exist:
// MemoryControls (in memory: unit tests and the headless runner kx52-batch)
// and the native Win32 controls of kx52.exe. Swapping one for the other never
// changes TForm1.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A drop-down list with a fixed list of items.
class TComboBox {
 public:
  virtual ~TComboBox() = default;
  virtual void Clear() = 0;
  virtual void AddItem(std::u16string_view text) = 0;
  virtual int Count() const = 0;
  virtual std::u16string Item(int index) const = 0;
  // -1 when nothing is selected.
  virtual int ItemIndex() const = 0;
  // An index outside 0..Count()-1 leaves no selection.
  virtual void SetItemIndex(int index) = 0;
  virtual void SetFocus() = 0;
};

class TEdit {
 public:
  virtual ~TEdit() = default;
  virtual std::u16string Text() const = 0;
  virtual void SetText(std::u16string_view text) = 0;
  virtual void SetFocus() = 0;
};

class TCheckBox {
 public:
  virtual ~TCheckBox() = default;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
  virtual void SetFocus() = 0;
};

class TRadioGroup {
 public:
  virtual ~TRadioGroup() = default;
  virtual int Count() const = 0;
  // -1 when nothing is selected.
  virtual int ItemIndex() const = 0;
  // A negative index clears the selection; an index at or past Count() selects the last item.
  virtual void SetItemIndex(int index) = 0;
  virtual void SetFocus() = 0;
};

// The status line: a new caption is painted at once, before a long step runs.
class TLabel {
 public:
  virtual ~TLabel() = default;
  virtual std::u16string Caption() const = 0;
  virtual void SetCaptionNow(std::u16string_view text) = 0;
};

enum class MessageIcon { None, Question, Warning };

// The window itself.
class TWindow {
 public:
  virtual ~TWindow() = default;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  // Taken as it is, without fitting it to the screen.
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  // Asks the window to close; FormClose runs once, then the program ends.
  virtual void Close() = 0;
  // Modal box with an OK button, captioned with the application title.
  virtual void ShowMessage(std::u16string_view text, MessageIcon icon) = 0;
  // Modal box with the warning icon and the buttons 再試行 and キャンセル:
  // `text`, then `question` about the buttons. True for 再試行.
  virtual bool AskRetry(std::u16string_view text, std::u16string_view question) = 0;
};

// Every control the logic touches, as X(Kind, Name, Role, Label): its
// interface without the "T", its designer name, what it is, and the dialog's
// own label beside it (its caption for a check box or a radio group). The one
// list of these names: TForm1, FormControls, the in-memory and the native
// controls, the form design, the settings table and OK's checks all take
// their members or rows from it. The designer names stay the controls' names
// (g513.dat's lines and the runner's messages are tied to them); the role
// says what a reader of the code or the docs wants to know.
#define KX52_FORM_CONTROLS(X)                                                      \
  X(ComboBox, ComboBox1, StartMark, u"始点")                                       \
  X(ComboBox, ComboBox2, EndMark, u"終点")                                         \
  X(ComboBox, ComboBox3, TextType, u"寸法値の文字種")                              \
  X(ComboBox, ComboBox4, Precision, u"寸法値の精度")                               \
  X(ComboBox, ComboBox5, Rounding, u"寸法値の丸め")                                \
  X(Edit, Edit1, MarkerScale, u"端点倍率")                                         \
  X(Edit, Edit2, Prefix, u"接頭文字")                                              \
  X(Edit, Edit3, Suffix, u"接尾文字")                                              \
  X(Edit, Edit4, TextGap, u"寸法値と水平線との距離")                               \
  X(Edit, Edit5, PointGap, u"計測点と寸法補助線の距離")                            \
  X(Edit, Edit6, ExtensionOvershoot, u"寸法補助線のはみ出し距離")                  \
  X(Edit, Edit7, ArrowLength, u"長さ")                                             \
  X(Edit, Edit8, ArrowAngle, u"角度")                                              \
  X(Edit, Edit9, ReverseArrowOvershoot, u"逆矢印の寸法はみだし距離")               \
  X(CheckBox, CheckBox1, GroupDigits, u"３桁毎カンマ付加")                         \
  X(CheckBox, CheckBox2, AppendUnit, u"単位の付加")                                \
  X(CheckBox, CheckBox3, FullWidthDigits, u"寸法値を全角化")                       \
  X(CheckBox, CheckBox4, DimensionEntity, u"寸法図形化")                           \
  X(RadioGroup, RadioGroup1, TrailingZeros, u"小数点以下の０表示")                 \
  X(RadioGroup, RadioGroup2, ValueUnit, u"寸法値の単位")                           \
  X(Label, LabelM, StatusLine, u"")

// The role and the dialog's label that the list gives the control of
// designer name `name`; empty for a name not in the list.
constexpr std::string_view ControlRole(std::string_view name) {
#define KX52_ROLE_OF(Kind, Name, Role, Label) \
  if (name == #Name) return #Role;
  KX52_FORM_CONTROLS(KX52_ROLE_OF)
#undef KX52_ROLE_OF
  return {};
}
constexpr std::u16string_view ControlLabel(std::string_view name) {
#define KX52_LABEL_OF(Kind, Name, Role, Label) \
  if (name == #Name) return Label;
  KX52_FORM_CONTROLS(KX52_LABEL_OF)
#undef KX52_LABEL_OF
  return {};
}

// A reference member per control of the list: "TEdit& Edit1;".
#define KX52_CONTROL_REFERENCE(Kind, Name, ...) T##Kind& Name;

// Every control the logic touches, by its designer name.
struct FormControls {
  TWindow& Window;
  KX52_FORM_CONTROLS(KX52_CONTROL_REFERENCE)
};

// Calls f(name, set.Name) for each control of the list, in its order; `set`
// is anything with a member per control, named as in the list.
template <typename Set, typename F>
void ForEachControl(Set& set, F&& f) {
#define KX52_VISIT_CONTROL(Kind, Name, ...) f(std::string_view(#Name), set.Name);
  KX52_FORM_CONTROLS(KX52_VISIT_CONTROL)
#undef KX52_VISIT_CONTROL
}

// The FormControls of such a set.
template <typename Set>
FormControls ControlsOf(TWindow& window, Set& set) {
#define KX52_MEMBER_OF_SET(Kind, Name, ...) , set.Name
  return FormControls{window KX52_FORM_CONTROLS(KX52_MEMBER_OF_SET)};
#undef KX52_MEMBER_OF_SET
}

// The members of such a set that are of type C, in list order.
template <typename C, typename Set>
std::vector<std::reference_wrapper<C>> ControlsOfType(Set& set) {
  std::vector<std::reference_wrapper<C>> out;
  ForEachControl(set, [&](std::string_view, auto& control) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(control)>, C>) out.push_back(control);
  });
  return out;
}
