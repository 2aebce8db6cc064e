// The control operations the dialog logic needs, and nothing more.
//
// TForm1 is written against these interfaces only. Two implementations exist:
// MemoryControls (in memory: unit tests and the headless runner kx52-batch)
// and the native Win32 controls of kx52.exe. Swapping one for the other never
// changes TForm1.
#pragma once

#include <string>
#include <string_view>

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

enum class MessageIcon { None, Question };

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
};

// Every control the logic touches, by its designer name.
struct FormControls {
  TWindow& Window;
  TComboBox& ComboBox1;
  TComboBox& ComboBox2;
  TComboBox& ComboBox3;
  TComboBox& ComboBox4;
  TComboBox& ComboBox5;
  TEdit& Edit1;
  TEdit& Edit2;
  TEdit& Edit3;
  TEdit& Edit4;
  TEdit& Edit5;
  TEdit& Edit6;
  TEdit& Edit7;
  TEdit& Edit8;
  TEdit& Edit9;
  TCheckBox& CheckBox1;
  TCheckBox& CheckBox2;
  TCheckBox& CheckBox3;
  TCheckBox& CheckBox4;
  TRadioGroup& RadioGroup1;
  TRadioGroup& RadioGroup2;
  TLabel& LabelM;
};
