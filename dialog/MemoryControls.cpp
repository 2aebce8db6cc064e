/*
 * Implements the dialog's controls as plain values plus one shared event log. MemoryForm builds
 * them, then looks up each one's design row by name and lets the InitFromDesign overload for its
 * type apply the starting values. From then on the dialog logic changes the values through the
 * interfaces, while focus moves, status texts, messages and the close request are appended to the
 * log in the order they happen.
 */
#include "dialog/MemoryControls.h"

namespace kx52 {
namespace {

// Each control at its design-time value.
void InitFromDesign(MemComboBox& combo, const design::ControlDesign& d) {
  // Items go in before the index, since SetItemIndex checks against Count: index 3 on a list still
  // empty would become -1.
  for (std::u16string_view item : d.Items) combo.AddItem(item);
  combo.SetItemIndex(d.ItemIndex);
}

void InitFromDesign(MemEdit& edit, const design::ControlDesign& d) { edit.SetText(d.Caption); }

// Check boxes are all unchecked at design time.
void InitFromDesign(MemCheckBox&, const design::ControlDesign&) {}

void InitFromDesign(MemRadioGroup& radio, const design::ControlDesign& d) {
  radio.SetItemIndex(d.ItemIndex);
}

void InitFromDesign(MemLabel& label, const design::ControlDesign& d) {
  // Bypasses SetCaptionNow so that the starting caption leaves no Status event.
  label.SetDesignCaption(d.Caption);
}

}  // namespace

void MemControl::LogFocus() const {
  // Widens the name one character at a time, which is correct for ASCII names only.
  log_.push_back({FormEvent::Kind::Focus, std::u16string(name_.begin(), name_.end())});
}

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

void MemComboBox::SetItemIndex(int index) {
  // An index out of range clears the selection, unlike in the radio group, which clamps it.
  index_ = (index >= 0 && index < Count()) ? index : -1;
}

MemRadioGroup::MemRadioGroup(std::string_view name, EventLog& log)
    : MemControl(name, log), count_(DesignItemCount(name)) {}

void MemRadioGroup::SetItemIndex(int index) {
  if (index < 0) {
    index_ = -1;
  } else if (index >= count_) {
    // With two items, index 5 selects 1; with no items, index 0 ends at -1.
    index_ = count_ - 1;
  } else {
    index_ = index;
  }
}

void MemLabel::SetCaptionNow(std::u16string_view text) {
  caption_ = text;
  log_.push_back({FormEvent::Kind::Status, caption_});
}

void MemWindow::Close() {
  closeRequested_ = true;
  log_.push_back({FormEvent::Kind::Close, {}});
}

void MemWindow::ShowMessage(std::u16string_view text, MessageIcon icon) {
  log_.push_back({FormEvent::Kind::Message, std::u16string(text), icon});
}

bool MemWindow::AskRetry(std::u16string_view text, std::u16string_view) {
  log_.push_back({FormEvent::Kind::Message, std::u16string(text), MessageIcon::Warning});
  // An empty RetryAnswer counts as a refusal, so a caller that repeats while told to retry stops.
  return RetryAnswer && RetryAnswer();
}

// controls_ is declared last in the class, so the log and the controls it refers to already exist
// here.
MemoryForm::MemoryForm() : controls_(ControlsOf(Window, *this)) {
  const design::WindowDesign& form = design::Form1Design();
  Window.SetLeft(form.DesignLeft);
  Window.SetTop(form.DesignTop);
  ForEachControl(*this, [](std::string_view name, auto& control) {
    const design::ControlDesign* d = design::FindControlDesign(name);
    if (d != nullptr) InitFromDesign(control, *d);
  });
}

std::vector<FormEvent> MemoryForm::Messages() const {
  std::vector<FormEvent> out;
  for (const FormEvent& e : Log) {
    if (e.kind == FormEvent::Kind::Message) out.push_back(e);
  }
  return out;
}

}  // namespace kx52
