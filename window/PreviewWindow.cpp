// The preview window itself: its class, its place beside the dialog, its
// state in the settings file, the dialog's hooks, and the message dispatch
// (paint: PreviewPaint.cpp; mouse: PreviewInput.cpp; keys: PreviewKeys.cpp).
#include "window/PreviewWindow.h"

#include <commctrl.h>

#include "preview/PreviewPage.h"
#include "preview/PreviewPlace.h"
#include "window/PreviewProbe.h"
#include "window/WindowClass.h"

namespace kx52::win32 {
namespace {

constexpr wchar_t kClass[] = L"kx52Preview";
constexpr int kDefaultWidth = kPreviewDefaultWidth;  // at 96 DPI, as the SVG's page
constexpr int kDefaultHeight = kPreviewDefaultHeight;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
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
                            kStyle, 0, 0, kDefaultWidth, kDefaultHeight,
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
    userSize_.width = state.width;
    userSize_.height = state.height;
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
  // The size the user gave it; a size the placement chose beside the dialog is not saved.
  s.width = userSize_.width;
  s.height = userSize_.height;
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
    SetKeysHere(false);
    ::ShowWindow(hwnd_, SW_HIDE);
    return;
  }
  rule_ = ViewRule::First;  // each opening starts from the first view
  Place();
  Update();
  ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void PreviewWindow::Update() {
  if (!open_ || hwnd_ == nullptr || !source_) return;
  preview_ = source_();
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// The user's size, else the default one, in pixels at the window's DPI.
SIZE PreviewWindow::WantedSize() const {
  if (userSize_.width > 0 && userSize_.height > 0) return {Scaled(userSize_.width), Scaled(userSize_.height)};
  return {Scaled(kDefaultWidth), Scaled(kDefaultHeight)};
}

// Beside the dialog at the wanted size (right, else left); where the work
// area has no room for it, the largest size beside, above or below it, down
// to a minimum; below that over the dialog, clear of its caption and of its
// OK and Cancel buttons (preview/PreviewPlace.h).
void PreviewWindow::Place() {
  RECT d{};
  ::GetWindowRect(dialog_, &d);
  POINT origin{0, 0};
  ::ClientToScreen(dialog_, &origin);
  const std::vector<PixelRect> keep = DialogKeepClear(Pixels(d), Pixels(origin), WindowDpi(dialog_));
  const PixelSize minimum{Scaled(kPreviewMinimumSize.Width), Scaled(kPreviewMinimumSize.Height)};
  const PixelRect r = kx52::PlaceBeside(Pixels(d), Pixels(WorkAreaOf(dialog_)), Pixels(WantedSize()), minimum, keep);
  ::SetWindowPos(hwnd_, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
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
      if (change && ::IsWindow(hwnd)) {
        keepInSight_ = true;  // a text the change moved is brought back into sight
        keyDrag_ = KeyDrag{};  // the next arrow key starts from the new construction
        Update();
      }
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
      PaintFocusMark(hwnd);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) != HTCLIENT) break;
      SetMoveCursor(hwnd);
      return TRUE;
    case WM_DPICHANGED:
      TakeSuggestedRect(hwnd, lp);
      return 0;
    case WM_SIZING:
      sized_ = true;
      break;
    case WM_EXITSIZEMOVE:
      if (sized_) {
        // The user's own size, kept and saved.
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        userSize_.width = Unscale(r.right - r.left, Dpi());
        userSize_.height = Unscale(r.bottom - r.top, Dpi());
        sized_ = false;
      }
      break;
    case WM_CLOSE:
      SetOpen(false);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace kx52::win32
