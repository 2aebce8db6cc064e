// In-memory implementations of the control interfaces of Controls.h.
//
// They hold exactly the state the dialog logic reads and writes, start from
// the design-time values of FormDesign, and record what a user would have
// seen (message boxes, status texts, focus moves, the close request) in one
// ordered event log. The unit tests and the headless runner kx52-batch drive
// TForm1 through them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/Controls.h"
#include "dialog/FormDesign.h"

namespace kx52 {

// One thing the user would have seen or that happened to the window.
struct FormEvent {
  enum class Kind { Message, Status, Focus, Close };
  Kind kind;
  std::u16string text;  // message text, status text, or the focused control's name
  MessageIcon icon = MessageIcon::None;
};

using EventLog = std::vector<FormEvent>;

// What each in-memory control keeps besides its state: its designer name and
// the log its focus moves go to.
class MemControl {
 protected:
  MemControl(std::string_view name, EventLog& log) : name_(name), log_(log) {}
  void LogFocus() const;

  std::string_view name_;
  EventLog& log_;
};

class MemComboBox final : public TComboBox, private MemControl {
 public:
  MemComboBox(std::string_view name, EventLog& log) : MemControl(name, log) {}
  void Clear() override;
  void AddItem(std::u16string_view text) override;
  int Count() const override;
  std::u16string Item(int index) const override;
  int ItemIndex() const override { return index_; }
  void SetItemIndex(int index) override;
  void SetFocus() override { LogFocus(); }

 private:
  std::vector<std::u16string> items_;
  int index_ = -1;
};

class MemEdit final : public TEdit, private MemControl {
 public:
  MemEdit(std::string_view name, EventLog& log) : MemControl(name, log) {}
  std::u16string Text() const override { return text_; }
  void SetText(std::u16string_view text) override { text_ = text; }
  void SetFocus() override { LogFocus(); }

 private:
  std::u16string text_;
};

class MemCheckBox final : public TCheckBox, private MemControl {
 public:
  MemCheckBox(std::string_view name, EventLog& log) : MemControl(name, log) {}
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override { checked_ = checked; }
  void SetFocus() override { LogFocus(); }

 private:
  bool checked_ = false;
};

class MemRadioGroup final : public TRadioGroup, private MemControl {
 public:
  // As many items as the design gives the control of that name.
  MemRadioGroup(std::string_view name, EventLog& log);
  int Count() const override { return count_; }
  int ItemIndex() const override { return index_; }
  void SetItemIndex(int index) override;
  void SetFocus() override { LogFocus(); }

 private:
  int count_;
  int index_ = -1;
};

class MemLabel final : public TLabel, private MemControl {
 public:
  MemLabel(std::string_view name, EventLog& log) : MemControl(name, log) {}
  std::u16string Caption() const override { return caption_; }
  void SetCaptionNow(std::u16string_view text) override;
  // Design time: sets the caption without counting as a status shown to the user.
  void SetDesignCaption(std::u16string_view text) { caption_ = text; }

 private:
  std::u16string caption_;
};

class MemWindow final : public TWindow {
 public:
  explicit MemWindow(EventLog& log) : log_(log) {}
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  void SetLeft(int left) override { left_ = left; }
  void SetTop(int top) override { top_ = top; }
  void Close() override;
  void ShowMessage(std::u16string_view text, MessageIcon icon) override;
  // Logged as a message with the warning icon (the runner prints it without
  // the question, which is about the box's buttons); answered by RetryAnswer.
  bool AskRetry(std::u16string_view text, std::u16string_view question) override;

  bool CloseRequested() const { return closeRequested_; }

  // The user's answer to each AskRetry: true for 再試行. None: キャンセル,
  // as the runner, which has nobody to ask, always answers.
  std::function<bool()> RetryAnswer;

 private:
  EventLog& log_;
  int left_ = 0;
  int top_ = 0;
  bool closeRequested_ = false;
};

// The number of design-time items of a control (0 for an unknown name).
int DesignItemCount(std::string_view name);

// The whole window in memory, every control at its design-time value.
class MemoryForm {
 public:
  MemoryForm();
  MemoryForm(const MemoryForm&) = delete;
  MemoryForm& operator=(const MemoryForm&) = delete;

  // References to the controls below, for TForm1.
  FormControls& Controls() { return controls_; }

  // Everything shown or done, in order.
  EventLog Log;

  MemWindow Window{Log};
  // One member per control of the list in Controls.h: "MemEdit Edit1".
#define KX52_MEMORY_CONTROL(Kind, Name, ...) Mem##Kind Name{#Name, Log};
  KX52_FORM_CONTROLS(KX52_MEMORY_CONTROL)
#undef KX52_MEMORY_CONTROL

  // The messages shown so far, in order.
  std::vector<FormEvent> Messages() const;

 private:
  FormControls controls_;
};

}  // namespace kx52
