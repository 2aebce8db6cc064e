// The preview window itself: its class, its place beside the dialog, its
// state in the settings file, the dialog's keys and hooks, and the message
// dispatch (paint: PreviewPaint.cpp; mouse: PreviewInput.cpp).
#include "app/win32/PreviewWindow.h"

#include <commctrl.h>

#include "app/win32/PreviewProbe.h"
#include "app/win32/WindowClass.h"

namespace kx52::win32 {
namespace {

constexpr wchar_t kClass[] = L"kx52Preview";
constexpr int kDefaultWidth = 420;  // at 96 DPI
constexpr int kDefaultHeight = 420;
constexpr UINT kOpenLater = WM_APP + 1;

LRESULT CALLBACK DialogSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  try {
    return reinterpret_cast<PreviewWindow*>(data)->DialogHook(hwnd, msg, wp, lp);
  } catch (...) {
    return ::DefSubclassProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

bool PreviewWindow::Create(HINSTANCE instance, HWND dialog, std::function<Preview()> source) {
  dialog_ = dialog;
  source_ = std::move(source);
  // No class cursor: WM_SETCURSOR shows a move cursor over what can be dragged.
  if (!RegisterWindowClass(instance, {kClass, WindowThunk<PreviewWindow, &PreviewWindow::Proc>,
                                      CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW})) {
    return false;
  }
  hwnd_ = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClass, L"プレビュー",
                            WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0, kDefaultWidth, kDefaultHeight,
                            dialog, nullptr, instance, this);
  if (hwnd_ == nullptr) return false;
  ::SetWindowPos(hwnd_, nullptr, 0, 0, Scaled(kDefaultWidth), Scaled(kDefaultHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (HMENU menu = ::GetSystemMenu(dialog, FALSE)) {
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kIdPreviewMenu, L"プレビュー(&P)\tF2");
  }
  ::SetWindowSubclass(dialog, DialogSubclass, 1, reinterpret_cast<DWORD_PTR>(this));
  return true;
}

int PreviewWindow::Dpi() const { return WindowDpi(hwnd_ != nullptr ? hwnd_ : dialog_); }

void PreviewWindow::Restore(const PreviewState& state) {
  if (hwnd_ == nullptr) return;
  if (state.width > 0 && state.height > 0) {
    ::SetWindowPos(hwnd_, nullptr, 0, 0, Scaled(state.width), Scaled(state.height),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Opened once the dialog is on screen and active, from the message loop.
  if (state.open) ::PostMessageW(hwnd_, kOpenLater, 0, 0);
}

PreviewState PreviewWindow::State() const {
  PreviewState s;
  if (hwnd_ == nullptr) return s;
  s.open = open_;
  RECT r{};
  ::GetWindowRect(hwnd_, &r);
  const int dpi = Dpi();
  s.width = Unscale(r.right - r.left, dpi);
  s.height = Unscale(r.bottom - r.top, dpi);
  if (s.width == kDefaultWidth && s.height == kDefaultHeight) s.width = s.height = 0;
  return s;
}

void PreviewWindow::SetOpen(bool open) {
  if (hwnd_ == nullptr) return;
  open_ = open;
  if (HMENU menu = ::GetSystemMenu(dialog_, FALSE)) {
    ::CheckMenuItem(menu, kIdPreviewMenu, MF_BYCOMMAND | (open ? MF_CHECKED : MF_UNCHECKED));
  }
  if (!open) {
    ::ShowWindow(hwnd_, SW_HIDE);
    return;
  }
  viewKind_ = ViewKind::Framed;  // each opening starts from the framed view
  Place();
  Update();
  ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

bool PreviewWindow::TakeKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  if (msg.hwnd != dialog_ && !::IsChild(dialog_, msg.hwnd)) return false;
  switch (msg.wParam) {
    case kKeyToggle: Toggle(); return true;
    case kKeyTextBack: TakeBack(true, false); return true;
    case kKeyLineBack: TakeBack(false, true); return true;
    case kKeyFit:
      if (!open_) return false;
      Fit();
      return true;
    case VK_ESCAPE:
      // Ends the drag, not the dialog.
      if (drag_.part == DragPart::None) return false;
      EndDrag(true);
      return true;
    default: return false;
  }
}

void PreviewWindow::Update() {
  if (!open_ || hwnd_ == nullptr || !source_) return;
  preview_ = source_();
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// To the right of the dialog, or to its left when the work area has no room
// there, inside the work area of the dialog's monitor; when neither side has
// room, on the roomier side, pushed back into the work area.
void PreviewWindow::Place() {
  RECT d{}, me{};
  ::GetWindowRect(dialog_, &d);
  ::GetWindowRect(hwnd_, &me);
  const SIZE size{me.right - me.left, me.bottom - me.top};
  const RECT work = WorkAreaOf(dialog_);
  LONG x = d.right;
  if (x + size.cx > work.right) {
    // No room on the right: the left when it has room, else the roomier side.
    if (d.left - size.cx >= work.left || d.left - work.left > work.right - d.right) x = d.left - size.cx;
  }
  const POINT at = IntoWorkArea(work, {x, d.top}, size);
  ::SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT PreviewWindow::DialogHook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == kIdPreviewMenu) {
        Toggle();
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      if (open_) Place();
      break;
    case WM_COMMAND: {
      // Every change of a control; OK and Cancel are the dialog's own.
      const UINT code = HIWORD(wp);
      const UINT id = LOWORD(wp);
      const bool change = code == EN_CHANGE || code == CBN_SELCHANGE || (code == BN_CLICKED && id != IDOK && id != IDCANCEL);
      const LRESULT r = ::DefSubclassProc(hwnd, msg, wp, lp);
      if (change && ::IsWindow(hwnd)) Update();
      return r;
    }
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(hwnd, DialogSubclass, 1);
      hwnd_ = nullptr;  // an owned window goes with its owner
      open_ = false;
      break;
    default:
      break;
  }
  return ::DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT PreviewWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  static const UINT probe = ::RegisterWindowMessageW(kPreviewProbe);
  if (msg == probe && probe != 0) return Probe(wp, lp);
  if (Mouse(hwnd, msg, wp, lp)) return 0;
  switch (msg) {
    case kOpenLater:
      SetOpen(true);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // the focus stays in the dialog
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) != HTCLIENT) break;
      SetMoveCursor(hwnd);
      return TRUE;
    case WM_DPICHANGED:
      TakeSuggestedRect(hwnd, lp);
      return 0;
    case WM_CLOSE:
      SetOpen(false);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace kx52::win32
