/*
 * Carries out the dialog's control operations as window messages and Win32 calls on the stored
 * handles, which must be set first. Selections, checks and texts are read back from Windows on
 * each call, so no copy here can go stale. A radio group has no selection of its own: its index is
 * derived from its buttons' check states, and its tab stops follow from that index. Window
 * coordinates are read through ScreenRect, and both message boxes count themselves in ModalDepth
 * while open.
 */
#include "window/Win32Controls.h"

#include <string>

namespace kx52::win32 {

// --- WinComboBox -----------------------------------------------------------

void WinComboBox::Clear() { ::SendMessageW(Handle, CB_RESETCONTENT, 0, 0); }

void WinComboBox::AddItem(std::u16string_view text) {
  std::wstring item = Wide(text);
  ::SendMessageW(Handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int WinComboBox::Count() const {
  LRESULT n = ::SendMessageW(Handle, CB_GETCOUNT, 0, 0);
  // CB_ERR is negative; reporting it as an empty list makes the range checks in Item and
  // SetItemIndex reject every index.
  return n < 0 ? 0 : static_cast<int>(n);
}

std::u16string WinComboBox::Item(int index) const {
  if (index < 0 || index >= Count()) return {};
  LRESULT length = ::SendMessageW(Handle, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length <= 0) return {};
  // The reported length leaves out the terminator that CB_GETLBTEXT also writes: a 5-character
  // item needs 6 slots.
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  LRESULT got = ::SendMessageW(Handle, CB_GETLBTEXT, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(buffer.data()));
  // A CB_ERR result is negative, which Utf16 turns into an empty string.
  return Utf16(buffer.data(), got);
}

int WinComboBox::ItemIndex() const {
  LRESULT i = ::SendMessageW(Handle, CB_GETCURSEL, 0, 0);
  return i < 0 ? -1 : static_cast<int>(i);
}

void WinComboBox::SetItemIndex(int index) {
  // The control clears the selection for -1; say so explicitly for any other
  // index outside the items.
  if (index < 0 || index >= Count()) index = -1;
  ::SendMessageW(Handle, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void WinComboBox::SetFocus() { ::SetFocus(Handle); }

// --- WinEdit ---------------------------------------------------------------

std::u16string WinEdit::Text() const { return WindowText(Handle); }

void WinEdit::SetText(std::u16string_view text) { SetWindowText16(Handle, text); }

void WinEdit::SetFocus() {
  ::SetFocus(Handle);
  // As the dialog manager does when Tab enters an edit box.
  ::SendMessageW(Handle, EM_SETSEL, 0, -1);
}

// --- WinCheckBox -----------------------------------------------------------

bool WinCheckBox::Checked() const {
  // An indeterminate box counts as unchecked.
  return ::SendMessageW(Handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void WinCheckBox::SetChecked(bool checked) {
  ::SendMessageW(Handle, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void WinCheckBox::SetFocus() { ::SetFocus(Handle); }

// --- WinRadioGroup ---------------------------------------------------------

int WinRadioGroup::Count() const { return static_cast<int>(Buttons.size()); }

// Should several buttons be checked, the lowest index wins; -1 means none is.
int WinRadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    if (::SendMessageW(Buttons[i], BM_GETCHECK, 0, 0) == BST_CHECKED) return static_cast<int>(i);
  }
  return -1;
}

void WinRadioGroup::SetItemIndex(int index) {
  if (Buttons.empty()) return;
  // Past the end means the last button: with 3 buttons, 7 becomes 2. A negative index is left
  // alone; it matches no button below, so all are unchecked.
  if (index >= Count()) index = Count() - 1;
  for (int i = 0; i < Count(); ++i) {
    ::SendMessageW(Buttons[static_cast<std::size_t>(i)], BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  // Has to follow the loop, because it reads the new selection back from the buttons.
  UpdateTabStops();
}

void WinRadioGroup::SetFocus() {
  if (Buttons.empty()) return;
  int i = ItemIndex();
  ::SetFocus(Buttons[static_cast<std::size_t>(i < 0 ? 0 : i)]);
}

void WinRadioGroup::UpdateTabStops() {
  int checked = ItemIndex();
  if (checked < 0) checked = 0;
  for (int i = 0; i < Count(); ++i) {
    HWND b = Buttons[static_cast<std::size_t>(i)];
    LONG_PTR style = ::GetWindowLongPtrW(b, GWL_STYLE);
    // Changes the tab-stop bit alone and keeps the rest of the style. With 3 buttons and index 1
    // checked, button 1 gains the bit and buttons 0 and 2 lose it.
    LONG_PTR wanted = i == checked ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    if (wanted != style) ::SetWindowLongPtrW(b, GWL_STYLE, wanted);
  }
}

// --- WinLabel --------------------------------------------------------------

std::u16string WinLabel::Caption() const { return WindowText(Handle); }

void WinLabel::SetCaptionNow(std::u16string_view text) {
  SetWindowText16(Handle, text);
  // The construction runs inside FormClose without returning to the message
  // loop: paint now, or the text would never be seen.
  ::RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  ::GdiFlush();
}

// --- WinWindow -------------------------------------------------------------

namespace {

RECT ScreenRect(HWND hwnd) {
  RECT r{};
  if (::IsIconic(hwnd)) {
    // A minimised window sits at -32000; its place is the restored one.
    // rcNormalPosition is in work-area coordinates: shift it to the screen.
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (::GetWindowPlacement(hwnd, &wp)) {
      r = wp.rcNormalPosition;
      MONITORINFO mi{};
      mi.cbSize = sizeof mi;
      // With a 40-pixel taskbar along the top of the monitor, a stored top of 100 becomes 140 on
      // screen. If the monitor query fails, the rectangle is returned unshifted.
      if (::GetMonitorInfoW(::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi)) {
        ::OffsetRect(&r, mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top);
      }
      return r;
    }
  }
  ::GetWindowRect(hwnd, &r);
  return r;
}

}  // namespace

int WinWindow::Left() const { return static_cast<int>(ScreenRect(Handle).left); }

int WinWindow::Top() const { return static_cast<int>(ScreenRect(Handle).top); }

// SetWindowPos takes both coordinates at once, so the current top is passed back in; SWP_NOSIZE
// makes it ignore the two zeros.
void WinWindow::SetLeft(int left) {
  ::SetWindowPos(Handle, nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinWindow::SetTop(int top) {
  ::SetWindowPos(Handle, nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinWindow::Close() { ::PostMessageW(Handle, WM_CLOSE, 0, 0); }

void WinWindow::ShowMessage(std::u16string_view text, MessageIcon icon) {
  std::wstring body = Wide(text);
  std::wstring caption = Wide(Title);
  UINT type = MB_OK;
  switch (icon) {
    case MessageIcon::None: break;
    case MessageIcon::Question: type |= MB_ICONQUESTION; break;
    case MessageIcon::Warning: type |= MB_ICONWARNING; break;
  }
  // MessageBoxW runs its own message loop, so the window can receive messages while the count is
  // raised. Both strings are built beforehand: an allocation that throws leaves the count
  // unchanged.
  ++ModalDepth;
  ::MessageBoxW(Handle, body.c_str(), caption.c_str(), type);
  --ModalDepth;
}

// The standard box of a file that could not be saved, as every Windows
// program shows it; the window stays behind it, disabled, until it is answered.
bool WinWindow::AskRetry(std::u16string_view text, std::u16string_view question) {
  std::u16string all(text);
  all += u"\n\n";
  all += question;
  std::wstring body = Wide(all);
  std::wstring caption = Wide(Title);
  ++ModalDepth;
  const int answer = ::MessageBoxW(Handle, body.c_str(), caption.c_str(), MB_RETRYCANCEL | MB_ICONWARNING);
  --ModalDepth;
  // Cancel, closing the box and a box that could not open (answer 0) all give false.
  return answer == IDRETRY;
}

}  // namespace kx52::win32
