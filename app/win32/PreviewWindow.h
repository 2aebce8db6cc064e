// The live preview beside the dialog: an owned, non-activating window that
// draws what OK would write (or the message that would stop it) with GDI.
// It follows the dialog, updates on every control change, and is toggled by
// F2 and by an item of the dialog's system menu.
#pragma once

#include <windows.h>

#include <functional>

#include "app/PreviewModel.h"
#include "app/PreviewSettings.h"
#include "preview/View.h"

namespace kx52::win32 {

class PreviewWindow {
 public:
  PreviewWindow() = default;
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  // Creates the hidden window owned by `dialog` and hooks the dialog's system
  // menu, moves and control notifications. `source` makes the preview of the
  // dialog as it stands.
  bool Create(HINSTANCE instance, HWND dialog, std::function<Preview()> source);

  // The state saved in the settings file: size in 96-DPI pixels, 0 for the default.
  void Restore(const PreviewState& state);
  PreviewState State() const;

  void SetOpen(bool open);
  bool IsOpen() const { return open_; }
  void Toggle() { SetOpen(!open_); }
  // F2 from any control of the dialog; true when the key was taken.
  bool TakeKey(const MSG& msg);
  // Recomputes the preview and repaints (nothing while closed).
  void Update();

  LRESULT Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT DialogHook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  int Dpi() const;
  int Scaled(int v) const { return ::MulDiv(v, Dpi(), 96); }
  void Place();
  void Paint(HDC dc, const RECT& client);

  HWND hwnd_ = nullptr;
  HWND dialog_ = nullptr;
  bool open_ = false;
  bool fitted_ = true;  // the view follows the window's size
  preview::View view_;
  std::function<Preview()> source_;
  Preview preview_;
};

// The system-menu command of the preview.
inline constexpr UINT kIdPreviewMenu = 0x0F10;

}  // namespace kx52::win32
