// The control operations of dialog/Controls.h over native Win32 controls.
//
// Each wrapper holds the HWND of one control created by MainWindow and does
// only what the dialog logic asks of it; TForm1 never sees a window message.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "dialog/Controls.h"
#include "window/WideText.h"

namespace kx52::win32 {

// A drop-down list (CBS_DROPDOWNLIST).
class WinComboBox final : public TComboBox {
 public:
  HWND Handle = nullptr;
  void Clear() override;
  void AddItem(std::u16string_view text) override;
  int Count() const override;
  std::u16string Item(int index) const override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;
  void SetFocus() override;
};

class WinEdit final : public TEdit {
 public:
  HWND Handle = nullptr;
  std::u16string Text() const override;
  void SetText(std::u16string_view text) override;
  void SetFocus() override;
};

class WinCheckBox final : public TCheckBox {
 public:
  HWND Handle = nullptr;
  bool Checked() const override;
  void SetChecked(bool checked) override;
  void SetFocus() override;
};

// A group frame holding one auto radio button per item.
class WinRadioGroup final : public TRadioGroup {
 public:
  HWND Handle = nullptr;         // the frame
  std::vector<HWND> Buttons;     // its radio buttons, in item order
  int Count() const override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;
  void SetFocus() override;
  // Only the checked button (or the first, when none is) is a tab stop, so
  // Tab enters the group once, at its selection.
  void UpdateTabStops();
};

class WinLabel final : public TLabel {
 public:
  HWND Handle = nullptr;
  std::u16string Caption() const override;
  void SetCaptionNow(std::u16string_view text) override;
};

// The main window. Close() posts WM_CLOSE, so FormClose runs from the message
// loop once the handler that asked for it has returned.
class WinWindow final : public TWindow {
 public:
  HWND Handle = nullptr;
  std::u16string Title;
  int ModalDepth = 0;  // message boxes open right now
  int Left() const override;
  int Top() const override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void Close() override;
  void ShowMessage(std::u16string_view text, MessageIcon icon) override;
  bool AskRetry(std::u16string_view text, std::u16string_view question) override;
};

// One wrapper per control of the list in Controls.h: "WinEdit Edit1".
struct WinFormControls {
#define KX52_NATIVE_CONTROL(Kind, Name, ...) Win##Kind Name;
  KX52_FORM_CONTROLS(KX52_NATIVE_CONTROL)
#undef KX52_NATIVE_CONTROL
};

}  // namespace kx52::win32
