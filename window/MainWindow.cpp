#include "window/MainWindow.h"

#include <algorithm>
#include <string>

#include "dialog/FormDesign.h"
#include "window/ControlIds.h"
#include "window/Screen.h"
#include "window/WindowClass.h"

namespace kx52::win32 {

namespace {

constexpr int kIconId = 1;

bool IsControlColor(UINT msg) {
  return msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN || msg == WM_CTLCOLOREDIT ||
         msg == WM_CTLCOLORLISTBOX || msg == WM_CTLCOLORSCROLLBAR;
}

// Notifications and colour requests of controls inside a panel or a radio
// group go to the form, which holds the logic and the brushes.
LRESULT ForwardToForm(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return ::SendMessageW(::GetAncestor(hwnd, GA_ROOT), msg, wp, lp);
}

bool IsAltF4InForm(HWND form, const MSG& msg) {
  return msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4 && (HIWORD(msg.lParam) & KF_ALTDOWN) != 0 &&
         ::IsChild(form, msg.hwnd);
}

}  // namespace

MainWindow::~MainWindow() {
  if (window_.Handle != nullptr) ::DestroyWindow(window_.Handle);
  if (formFont_ != nullptr) ::DeleteObject(formFont_);
  for (HFONT font : ownFonts_) ::DeleteObject(font);
  for (auto& [color, brush] : brushes_) ::DeleteObject(brush);
}

bool MainWindow::Create(HINSTANCE instance) {
  instance_ = instance;
  const design::WindowDesign& form = design::Form1Design();

  HICON icon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 0, 0,
                                              LR_DEFAULTSIZE | LR_SHARED));
  HICON smallIcon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                                   ::GetSystemMetrics(SM_CXSMICON),
                                                   ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  HCURSOR arrow = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  const WindowClass classes[] = {
      {kFormClass, WindowThunk<MainWindow, &MainWindow::FormProc>, 0, arrow, icon, smallIcon},
      {kPanelClass, WindowThunk<MainWindow, &MainWindow::ContainerProc>, 0, arrow},
      {kRadioGroupClass, WindowThunk<MainWindow, &MainWindow::ContainerProc>, 0, arrow},
  };
  for (const WindowClass& c : classes) {
    if (!RegisterWindowClass(instance, c)) return false;
  }

  // Single fixed border, system menu and minimise box.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (form.MinimizeBox) style |= WS_MINIMIZEBOX;
  if (form.MaximizeBox) style |= WS_MAXIMIZEBOX;
  if (form.Sizeable) style |= WS_THICKFRAME;
  DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

  window_.Title = std::u16string(form.Caption);
  std::wstring title = Wide(form.Caption);
  HWND hwnd = ::CreateWindowExW(exStyle, kFormClass, title.c_str(), style, form.DesignLeft, form.DesignTop,
                                form.ClientWidth, form.ClientHeight, nullptr, nullptr, instance, this);
  if (hwnd == nullptr) return false;
  window_.Handle = hwnd;
  // The DPI is known once the window is on a monitor.
  dpi_ = WindowDpi(hwnd);
  SetFormSize();
  return CreateControls();
}

// The client area is the designed 510 x 407 at the window's DPI, whatever the
// frame metrics of the system are.
void MainWindow::SetFormSize() {
  HWND hwnd = window_.Handle;
  const design::WindowDesign& form = design::Form1Design();
  SIZE client{Scaled(form.ClientWidth), Scaled(form.ClientHeight)};
  SIZE frame = FrameSize(client, static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)),
                         static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE)), dpi_);
  ::SetWindowPos(hwnd, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moved to a monitor of another DPI (or the user changed the scale): every
// control and font at the new DPI, and the window where Windows suggests.
void MainWindow::OnDpiChanged(int dpi, LPARAM suggested) {
  dpi_ = dpi;
  MakeFonts();
  PlaceControls();
  TakeSuggestedRect(window_.Handle, suggested);
  // The fonts were given without a redraw: repaint the controls too.
  ::RedrawWindow(window_.Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

FormControls MainWindow::Controls() {
  return ControlsOf(window_, controls_);
}

void MainWindow::Run(int showCommand) {
  HWND hwnd = window_.Handle;
  // A host that starts the tool hidden must still get its dialog: the user
  // could never answer it, and the host would wait for ever.
  ::ShowWindow(hwnd, showCommand == SW_HIDE ? SW_SHOWNORMAL : showCommand);
  if (!::IsWindowVisible(hwnd)) ::ShowWindow(hwnd, SW_SHOWNORMAL);
  ::UpdateWindow(hwnd);
  ::SetForegroundWindow(hwnd);

  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (Hooked(msg)) continue;
    if (window_.Handle != nullptr && IsAltF4InForm(window_.Handle, msg)) {
      // A drop-down list swallows Alt+F4 when it has the focus; the window
      // must close from any control.
      ::PostMessageW(window_.Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      continue;
    }
    if (window_.Handle == nullptr || !::IsDialogMessageW(window_.Handle, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    UpdateDefaultButton();
  }
}

// A focused push button is the one Enter presses, and looks it; otherwise
// Button1 is. The dialog manager does this only for buttons that are direct
// children of the window, and ours sit in Panel2.
void MainWindow::UpdateDefaultButton() {
  HWND focus = ::GetFocus();
  if (focus == seenFocus_ || okButton_ == nullptr || cancelButton_ == nullptr) return;
  seenFocus_ = focus;
  HWND active = focus == cancelButton_ ? cancelButton_ : okButton_;
  for (HWND button : {okButton_, cancelButton_}) {
    DWORD type = static_cast<DWORD>(::GetWindowLongPtrW(button, GWL_STYLE)) & BS_TYPEMASK;
    DWORD wanted = button == active ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (type != wanted) ::SendMessageW(button, BM_SETSTYLE, wanted, TRUE);
  }
}

bool MainWindow::Hooked(const MSG& msg) {
  if (!events_.Queued) return false;
  try {
    return events_.Queued(msg);
  } catch (...) {
    return false;
  }
}

void MainWindow::Fire(const std::function<void()>& event) {
  if (!event) return;
  // Nothing may unwind through the window procedure: an exception that gets
  // here (memory exhausted) ends the handler and leaves the files as they are.
  try {
    event();
  } catch (...) {
  }
}

const MainWindow::ControlRow* MainWindow::RowOf(int id) const {
  auto row = std::find_if(rows_.begin(), rows_.end(), [&](const ControlRow& r) { return r.Id == id; });
  return row == rows_.end() ? nullptr : &*row;
}

// One brush per colour of the design, made when first asked for.
HBRUSH MainWindow::BrushOf(std::uint32_t color) {
  for (auto& [c, brush] : brushes_) {
    if (c == color) return brush;
  }
  return brushes_.emplace_back(color, ::CreateSolidBrush(color)).second;
}

// The form, the panels and the radio groups share the form's colour.
LRESULT MainWindow::PaintBackground(HWND hwnd, HDC dc) {
  RECT r{};
  ::GetClientRect(hwnd, &r);
  ::FillRect(dc, &r, BrushOf(design::Form1Design().Color));
  return 1;
}

// A control with a colour of its own is painted in it (the help text: a
// read-only edit asks as a static control); static controls and buttons
// otherwise show the form's colour; edit boxes and lists keep the system's.
LRESULT MainWindow::ControlColor(UINT msg, HDC dc, HWND control) {
  ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  const ControlRow* row = RowOf(::GetDlgCtrlID(control));
  if (row != nullptr && row->Design->Color != design::kColorDefault) {
    ::SetBkColor(dc, row->Design->Color);
    return reinterpret_cast<LRESULT>(BrushOf(row->Design->Color));
  }
  if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN) {
    ::SetBkColor(dc, design::Form1Design().Color);
    return reinterpret_cast<LRESULT>(BrushOf(design::Form1Design().Color));
  }
  return ::DefWindowProcW(window_.Handle, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
}

// Every way of closing ends here; FormClose runs once. While a message box
// is open the window is disabled and waits for the box.
void MainWindow::OnClose(HWND hwnd) {
  if (closing_ || window_.ModalDepth > 0) return;
  closing_ = true;
  Fire(events_.Close);
  ::DestroyWindow(hwnd);
}

// Keep the focused control across deactivation, as a dialog does.
void MainWindow::OnActivate(HWND hwnd, bool active) {
  if (!active) {
    HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(hwnd, focus)) lastFocus_ = focus;
    return;
  }
  HWND focus = lastFocus_ != nullptr && ::IsChild(hwnd, lastFocus_) ? lastFocus_
                                                                     : ::GetNextDlgTabItem(hwnd, nullptr, FALSE);
  if (focus != nullptr) ::SetFocus(focus);
}

LRESULT MainWindow::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SHOWWINDOW:
      if (wp != 0 && !shown_) {
        shown_ = true;
        Fire(events_.Show);
        // The saved position may lie where no monitor is any more.
        MoveOntoAMonitor(hwnd);
      }
      break;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wp), lp);
      return 0;
    case WM_COMMAND:
      if (!closing_ && HIWORD(wp) == BN_CLICKED) {
        if (LOWORD(wp) == kIdOk) Fire(events_.OkClick);
        else if (LOWORD(wp) == kIdCancel) Fire(events_.CancelClick);
      }
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(kIdOk, DC_HASDEFID);
    case WM_CLOSE:
      OnClose(hwnd);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      window_.Handle = nullptr;
      break;
    case WM_ACTIVATE:
      OnActivate(hwnd, LOWORD(wp) != WA_INACTIVE);
      return 0;
    case WM_ERASEBKGND:
      return PaintBackground(hwnd, reinterpret_cast<HDC>(wp));
    default:
      if (IsControlColor(msg)) return ControlColor(msg, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// Panels and radio groups hold controls: the notifications and colour
// requests of their children go to the form.
LRESULT MainWindow::ContainerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto group = std::find_if(radios_.begin(), radios_.end(), [&](WinRadioGroup& g) { return g.Handle == hwnd; });
  bool isGroup = group != radios_.end();
  switch (msg) {
    case WM_ERASEBKGND:
      return PaintBackground(hwnd, reinterpret_cast<HDC>(wp));
    case WM_PAINT:
      if (isGroup) PaintRadioGroup(hwnd);
      else PaintPanel(hwnd);
      return 0;
    case WM_COMMAND:
      if (isGroup && HIWORD(wp) == BN_CLICKED) group->get().UpdateTabStops();
      return ForwardToForm(hwnd, msg, wp, lp);
    case WM_NOTIFY:
      return ForwardToForm(hwnd, msg, wp, lp);
    case WM_CLOSE:
      // A child is never closed on its own (a multi-line edit asks its parent
      // to close on Escape); the form decides.
      return 0;
    default:
      if (IsControlColor(msg)) return ForwardToForm(hwnd, msg, wp, lp);
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

void MainWindow::PaintPanel(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  RECT r{};
  ::GetClientRect(hwnd, &r);
  ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);  // the raised bevel, one pixel
  ::EndPaint(hwnd, &ps);
}

void MainWindow::PaintRadioGroup(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  HGDIOBJ oldFont = ::SelectObject(dc, formFont_);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  RECT client{};
  ::GetClientRect(hwnd, &client);
  // An etched frame through the middle of the caption line.
  RECT frame{client.left, client.top + tm.tmHeight / 2 - 1, client.right, client.bottom};
  ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  std::u16string caption = WindowText(hwnd);
  if (!caption.empty()) {
    std::wstring text = Wide(caption);
    RECT r{Scaled(8), 0, 0, tm.tmHeight};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, design::Form1Design().Color);
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_LEFT);
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(hwnd, &ps);
}

}  // namespace kx52::win32
