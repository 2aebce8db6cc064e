// The one window of kx52.exe, built from the design table (dialog/FormDesign.h).
//
// Two panels hold the controls; the dialog manager (IsDialogMessage) gives
// Tab, Enter (the OK button) and Escape (the Cancel button) their usual
// meaning. The window knows nothing of the dialog logic: it reports four
// events and hands out the control wrappers that TForm1 works on.
//
// The design is pixels at 96 DPI: every rectangle and font height is scaled
// to the DPI of the window's monitor when the window is created and again
// when it moves to a monitor of another DPI.
//
// MainWindow.cpp holds the window, its classes and message dispatch;
// FormBuild.cpp creates and places the controls from the design table.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "dialog/Controls.h"
#include "dialog/FormDesign.h"
#include "window/Win32Controls.h"

namespace kx52::win32 {

inline constexpr wchar_t kFormClass[] = L"Kx52Form";
inline constexpr wchar_t kPanelClass[] = L"Kx52Panel";
inline constexpr wchar_t kRadioGroupClass[] = L"Kx52RadioGroup";

struct FormEvents {
  std::function<void()> Show = {};         // the window is about to become visible (once)
  std::function<void()> Close = {};        // every close, exactly once, before the window goes
  std::function<void()> OkClick = {};      // Button1, Enter
  std::function<void()> CancelClick = {};  // Button2, Escape
  // Every message that the loop takes from the queue, before the dialog
  // manager sees it (keys pressed in any control); true when it was handled.
  std::function<bool(const MSG&)> Queued = {};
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
  void SetEvents(FormEvents events) { events_ = std::move(events); }

  // Shows the window and runs the message loop until it has been destroyed.
  void Run(int showCommand);

  HWND Handle() const { return window_.Handle; }

  // Window procedures (public for the class registration only).
  LRESULT FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT ContainerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);  // panels, radio groups

 private:
  // The control table: one row per control of the design table, in design
  // order, found by the control's id (ControlIds.h).
  struct ControlRow {
    const design::ControlDesign* Design = nullptr;
    int Id = 0;
    HWND Handle = nullptr;
    HFONT Font = nullptr;  // the form's, or the control's own when the design names one
  };

  // FormBuild.cpp
  bool MakeFonts();
  bool CreateControls();
  HWND CreateControl(ControlRow& row, HWND parent);
  void PlaceControls();
  RECT ScaledRect(const design::ControlDesign& design, int height) const;
  int Scaled(int designPixels) const;
  bool CreateRadioButtons(const ControlRow& row, WinRadioGroup& group);
  void ArrangeRadioButtons(WinRadioGroup& group, const design::ControlDesign& design);
  void FitComboHeight(HWND combo, int height);

  // MainWindow.cpp
  const ControlRow* RowOf(int id) const;
  void SetFormSize();
  void OnDpiChanged(int dpi, LPARAM suggested);
  HBRUSH BrushOf(std::uint32_t color);
  LRESULT PaintBackground(HWND hwnd, HDC dc);
  LRESULT ControlColor(UINT msg, HDC dc, HWND control);
  void PaintPanel(HWND hwnd);
  void PaintRadioGroup(HWND hwnd);
  void OnActivate(HWND hwnd, bool active);
  void OnClose(HWND hwnd);
  bool Hooked(const MSG& msg);
  void UpdateDefaultButton();
  void Fire(const std::function<void()>& event);

  HINSTANCE instance_ = nullptr;
  int dpi_ = 96;  // of the monitor the window is on
  HFONT formFont_ = nullptr;
  std::vector<HFONT> ownFonts_;                           // controls with a font of their own
  std::vector<std::pair<std::uint32_t, HBRUSH>> brushes_;  // one per design colour in use
  std::vector<ControlRow> rows_;
  HWND okButton_ = nullptr;      // Button1, the default button
  HWND cancelButton_ = nullptr;  // Button2
  HWND seenFocus_ = nullptr;     // focus when the default button was last updated
  HWND lastFocus_ = nullptr;
  bool shown_ = false;
  bool closing_ = false;
  FormEvents events_;

  WinWindow window_;
  WinFormControls controls_;
  std::vector<std::reference_wrapper<WinRadioGroup>> radios_ = ControlsOfType<WinRadioGroup>(controls_);
};

}  // namespace kx52::win32
