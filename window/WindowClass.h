// Window classes whose procedure is a member function of the object that
// created the window (passed as CreateWindowExW's last argument).
#pragma once

#include <windows.h>

namespace kx52::win32 {

// The window procedure of a class: hands every message to `Proc` of the
// window's owner. Nothing unwinds through Windows: an exception that gets
// here (memory exhausted) leaves the message to the default procedure.
template <typename Owner, LRESULT (Owner::*Proc)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK WindowThunk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<Owner*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(hwnd, msg, wp, lp);
  try {
    return (self->*Proc)(hwnd, msg, wp, lp);
  } catch (...) {
    return ::DefWindowProcW(hwnd, msg, wp, lp);
  }
}

struct WindowClass {
  const wchar_t* Name = nullptr;
  WNDPROC Proc = nullptr;
  UINT Style = 0;
  HCURSOR Cursor = nullptr;  // none: the window sets it on WM_SETCURSOR
  HICON Icon = nullptr;
  HICON SmallIcon = nullptr;
};

// Registers `c`; true also when it is registered already (a second window
// in one process, as in the tests).
bool RegisterWindowClass(HINSTANCE instance, const WindowClass& c);

}  // namespace kx52::win32
