/*
 * Copies a class description into the Win32 structure and registers it.
 */
#include "window/WindowClass.h"

namespace kx52::win32 {

bool RegisterWindowClass(HINSTANCE instance, const WindowClass& c) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = c.Style;
  wc.lpfnWndProc = c.Proc;
  wc.hInstance = instance;
  wc.hCursor = c.Cursor;
  wc.hIcon = c.Icon;
  wc.hIconSm = c.SmallIcon;
  wc.lpszClassName = c.Name;
  // A name registered earlier keeps its first settings; `c` is then not applied.
  return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kx52::win32
