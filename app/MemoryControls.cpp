/*
 * Stands in for the window and its controls: state is kept in memory, and focus moves, status
 * texts, messages and the close request are appended to an event log in call order. The form's
 * constructor fills the controls from the design data, looked up by name, and bundles them as the
 * references the dialog logic works on. Nothing here waits for a user: a message box is only a log
 * entry, and closing sets a flag for the caller to read.
 */
#include "app/MemoryControls.h"

namespace kx52 {
namespace {

// Widens each char on its own, which is right for ASCII names only.
std::u16string NameText(std::string_view name) { return {name.begin(), name.end()}; }

void LogFocus(EventLog& log, std::string_view name) {
  log.push_back({FormEvent::Kind::Focus, NameText(name)});
}

void InitCombo(MemComboBox& combo, std::string_view name) {
  const design::ControlDesign* d = design::FindControlDesign(name);
  if (d == nullptr) return;
  // Items go in before the index, because SetItemIndex checks against the current count: on a list
  // still empty, index 0 would end as -1.
  for (std::u16string_view item : d->Items) combo.AddItem(item);
  combo.SetItemIndex(d->ItemIndex);
}

void InitEdit(MemEdit& edit, std::string_view name) {
  if (const design::ControlDesign* d = design::FindControlDesign(name)) edit.SetText(d->Caption);
}

void InitRadio(MemRadioGroup& radio, std::string_view name) {
  if (const design::ControlDesign* d = design::FindControlDesign(name)) {
    radio.SetItemIndex(d->ItemIndex);
  }
}

}  // namespace

int DesignItemCount(std::string_view name) {
  const design::ControlDesign* d = design::FindControlDesign(name);
  return d == nullptr ? 0 : static_cast<int>(d->Items.size());
}

void MemComboBox::Clear() {
  items_.clear();
  index_ = -1;
}

void MemComboBox::AddItem(std::u16string_view text) { items_.emplace_back(text); }

int MemComboBox::Count() const { return static_cast<int>(items_.size()); }

std::u16string MemComboBox::Item(int index) const {
  if (index < 0 || index >= Count()) return {};
  return items_[static_cast<std::size_t>(index)];
}

// With three items, index 3 gives -1 here, whereas a radio group of three selects its last button,
// 2.
void MemComboBox::SetItemIndex(int index) {
  index_ = (index >= 0 && index < Count()) ? index : -1;
}

void MemComboBox::SetFocus() { LogFocus(log_, name_); }

void MemEdit::SetFocus() { LogFocus(log_, name_); }

void MemCheckBox::SetFocus() { LogFocus(log_, name_); }

void MemRadioGroup::SetItemIndex(int index) {
  if (index < 0) {
    index_ = -1;
  } else if (index >= count_) {
    // With count_ at 0 this yields -1, so an empty group still has no selection.
    index_ = count_ - 1;
  } else {
    index_ = index;
  }
}

void MemRadioGroup::SetFocus() { LogFocus(log_, name_); }

void MemLabel::SetCaptionNow(std::u16string_view text) {
  caption_ = text;
  log_.push_back({FormEvent::Kind::Status, caption_});
}

// FormClose is not called from here; the caller runs it afterwards, as RunBatch does.
void MemWindow::Close() {
  closeRequested_ = true;
  log_.push_back({FormEvent::Kind::Close, {}});
}

void MemWindow::ShowMessage(std::u16string_view text, MessageIcon icon) {
  log_.push_back({FormEvent::Kind::Message, std::u16string(text), icon});
}

// The initialiser must follow the member order of FormControls: two swapped names of the same
// control type would still compile, and the logic would then use the wrong control.
MemoryForm::MemoryForm()
    : controls_{Window,      ComboBox1,   ComboBox2, ComboBox3, ComboBox4, ComboBox5,
                Edit1,       Edit2,       Edit3,     Edit4,     Edit5,     Edit6,
                Edit7,       Edit8,       Edit9,     CheckBox1, CheckBox2, CheckBox3,
                CheckBox4,   RadioGroup1, RadioGroup2, LabelM} {
  const design::WindowDesign& form = design::Form1Design();
  Window.SetLeft(form.DesignLeft);
  Window.SetTop(form.DesignTop);
  InitCombo(ComboBox1, "ComboBox1");
  InitCombo(ComboBox2, "ComboBox2");
  InitCombo(ComboBox3, "ComboBox3");
  InitCombo(ComboBox4, "ComboBox4");
  InitCombo(ComboBox5, "ComboBox5");
  InitEdit(Edit1, "Edit1");
  InitEdit(Edit2, "Edit2");
  InitEdit(Edit3, "Edit3");
  InitEdit(Edit4, "Edit4");
  InitEdit(Edit5, "Edit5");
  InitEdit(Edit6, "Edit6");
  InitEdit(Edit7, "Edit7");
  InitEdit(Edit8, "Edit8");
  InitEdit(Edit9, "Edit9");
  InitRadio(RadioGroup1, "RadioGroup1");
  InitRadio(RadioGroup2, "RadioGroup2");
  // Check boxes are all unchecked at design time.
  if (const design::ControlDesign* d = design::FindControlDesign("LabelM")) {
    // SetCaptionNow would put a Status event in the log before the tool has run.
    LabelM.SetDesignCaption(d->Caption);
  }
}

std::vector<FormEvent> MemoryForm::Messages() const {
  std::vector<FormEvent> out;
  for (const FormEvent& e : Log) {
    if (e.kind == FormEvent::Kind::Message) out.push_back(e);
  }
  return out;
}

}  // namespace kx52
