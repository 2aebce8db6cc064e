// The one window of kx52.exe, built from the design table (app/FormDesign.h).
//
// Two panels hold the controls; the dialog manager (IsDialogMessage) gives
// Tab, Enter (the OK button) and Escape (the Cancel button) their usual
// meaning. The window knows nothing of the dialog logic: it reports four
// events and hands out the control wrappers that TForm1 works on.
#pragma once

#include <windows.h>

#include <array>
#include <functional>

#include "app/Controls.h"
#include "app/FormDesign.h"
#include "app/win32/Win32Controls.h"

namespace kx52::win32 {

struct FormEvents {
  std::function<void()> Show = {};         // the window is about to become visible (once)
  std::function<void()> Close = {};        // every close, exactly once, before the window goes
  std::function<void()> OkClick = {};      // Button1, Enter
  std::function<void()> CancelClick = {};  // Button2, Escape
  std::function<bool(const MSG&)> Key = {};  // a key the window has no use for; true when taken
};

class MainWindow {
 public:
  MainWindow() = default;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Registers the window classes and creates the hidden window with every
  // control at its design-time place and value. False when Windows refuses.
  bool Create(HINSTANCE instance);

  FormControls Controls();
  HWND Handle() const { return window_.Handle; }
  void SetEvents(FormEvents events) { events_ = std::move(events); }

  // Shows the window and runs the message loop until it has been destroyed.
  void Run(int showCommand);

  // Window procedures (public for the class registration only).
  LRESULT FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT RadioGroupProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  bool CreateControls();
  HWND CreateControl(std::size_t designIndex, HWND parent);
  void ArrangeRadioButtons(WinRadioGroup& group, const design::ControlDesign& design);
  void FitComboHeight(HWND combo, int height);
  LRESULT ControlColor(UINT msg, HDC dc, HWND control);
  void PaintRadioGroup(HWND hwnd);
  void UpdateDefaultButton();
  void Fire(const std::function<void()>& event);

  HINSTANCE instance_ = nullptr;
  HFONT formFont_ = nullptr;
  HFONT label15Font_ = nullptr;
  HBRUSH formBrush_ = nullptr;
  HBRUSH memoBrush_ = nullptr;
  HWND memo_ = nullptr;
  HWND okButton_ = nullptr;      // Button1, the default button
  HWND cancelButton_ = nullptr;  // Button2
  HWND seenFocus_ = nullptr;     // focus when the default button was last updated
  HWND lastFocus_ = nullptr;
  bool shown_ = false;
  bool closing_ = false;
  FormEvents events_;

  WinWindow window_;
  std::array<WinComboBox, 5> combos_;
  std::array<WinEdit, 9> edits_;
  std::array<WinCheckBox, 4> checks_;
  std::array<WinRadioGroup, 2> radios_;
  WinLabel labelM_;
};

}  // namespace kx52::win32
