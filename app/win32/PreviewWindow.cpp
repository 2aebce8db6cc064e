#include "app/win32/PreviewWindow.h"

#include <commctrl.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "preview/Style.h"

namespace kx52::win32 {
namespace {

constexpr wchar_t kClass[] = L"kx52Preview";
constexpr int kDefaultWidth = 420;   // at 96 DPI
constexpr int kDefaultHeight = 340;
constexpr UINT kOpenLater = WM_APP + 1;

COLORREF Rgb(std::uint32_t rgb) { return RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

std::wstring Wide(std::u16string_view t) { return std::wstring(t.begin(), t.end()); }

LRESULT CALLBACK Thunk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<PreviewWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(hwnd, msg, wp, lp);
  try {
    return self->Proc(hwnd, msg, wp, lp);
  } catch (...) {
    return ::DefWindowProcW(hwnd, msg, wp, lp);
  }
}

LRESULT CALLBACK DialogSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  try {
    return reinterpret_cast<PreviewWindow*>(data)->DialogHook(hwnd, msg, wp, lp);
  } catch (...) {
    return ::DefSubclassProc(hwnd, msg, wp, lp);
  }
}

// A pen for a host line type: dashes in paper millimetres, shown at the view's scale.
HPEN MakePen(preview::Pen pen, int ltp, double pxPerMm, int width) {
  LOGBRUSH lb{BS_SOLID, Rgb(preview::PenColour(pen)), 0};
  const std::vector<double> dash = preview::DashPattern(ltp);
  if (dash.empty()) return ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, width, &lb, 0, nullptr);
  std::vector<DWORD> style;
  for (double d : dash) style.push_back(static_cast<DWORD>(std::max(1.0, std::round(d * pxPerMm))));
  return ::ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, width, &lb,
                        static_cast<DWORD>(style.size()), style.data());
}

POINT Px(const preview::View& v, preview::P p) {
  const preview::P q = v.ToPixel(p);
  auto clamp = [](double d) { return static_cast<LONG>(std::max(-30000.0, std::min(30000.0, std::round(d)))); };
  return {clamp(q.x), clamp(q.y)};
}

}  // namespace

bool PreviewWindow::Create(HINSTANCE instance, HWND dialog, std::function<Preview()> source) {
  dialog_ = dialog;
  source_ = std::move(source);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = Thunk;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_CROSS);
  wc.lpszClassName = kClass;
  ::RegisterClassExW(&wc);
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

int PreviewWindow::Dpi() const {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  HWND w = hwnd_ != nullptr ? hwnd_ : dialog_;
  if (getDpi != nullptr && w != nullptr) {
    if (UINT d = getDpi(w); d > 0) return static_cast<int>(d);
  }
  HDC dc = ::GetDC(nullptr);
  const int d = ::GetDeviceCaps(dc, LOGPIXELSY);
  ::ReleaseDC(nullptr, dc);
  return d > 0 ? d : 96;
}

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
  s.width = ::MulDiv(r.right - r.left, 96, dpi);
  s.height = ::MulDiv(r.bottom - r.top, 96, dpi);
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
  Place();
  Update();
  ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

bool PreviewWindow::TakeKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_F2) return false;
  if (msg.hwnd != dialog_ && !::IsChild(dialog_, msg.hwnd)) return false;
  Toggle();
  return true;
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
  const int w = me.right - me.left, h = me.bottom - me.top;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ::GetMonitorInfoW(::MonitorFromWindow(dialog_, MONITOR_DEFAULTTONEAREST), &mi);
  const RECT& work = mi.rcWork;
  int x = d.right;
  if (x + w > work.right) {
    // No room on the right: the left when it has room, else the roomier side.
    if (d.left - w >= work.left || d.left - work.left > work.right - d.right) x = d.left - w;
  }
  x = std::max<int>(work.left, std::min<int>(x, work.right - w));
  const int y = std::max<int>(work.top, std::min<int>(d.top, work.bottom - h));
  ::SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      RECT r{};
      ::GetClientRect(hwnd, &r);
      // Drawn off screen and copied in one go: no flicker.
      HDC mem = ::CreateCompatibleDC(dc);
      HBITMAP bmp = ::CreateCompatibleBitmap(dc, std::max<LONG>(r.right, 1), std::max<LONG>(r.bottom, 1));
      HGDIOBJ old = ::SelectObject(mem, bmp);
      Paint(mem, r);
      ::BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
      ::SelectObject(mem, old);
      ::DeleteObject(bmp);
      ::DeleteDC(mem);
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      POINT c{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      ::ScreenToClient(hwnd, &c);
      const double steps = static_cast<short>(HIWORD(wp)) / static_cast<double>(WHEEL_DELTA);
      view_ = preview::ZoomAt(view_, {static_cast<double>(c.x), static_cast<double>(c.y)}, std::pow(1.25, steps));
      fitted_ = false;
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      fitted_ = true;
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      ::SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_CLOSE:
      SetOpen(false);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

void PreviewWindow::Paint(HDC dc, const RECT& client) {
  HBRUSH paper = ::CreateSolidBrush(Rgb(preview::kPaper));
  ::FillRect(dc, &client, paper);
  ::DeleteObject(paper);
  ::SetBkMode(dc, TRANSPARENT);
  const preview::DisplayList& list = preview_.list;
  HFONT uiFont = ::CreateFontW(-Scaled(static_cast<int>(preview::kLegendSize)), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                               SHIFTJIS_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"MS UI Gothic");
  HGDIOBJ oldFont = ::SelectObject(dc, uiFont);
  const int margin = Scaled(static_cast<int>(preview::kMargin));
  if (!list.Drawing()) {
    // What OK would say, instead of a drawing.
    RECT r{client.left + margin, client.top + margin, client.right - margin, client.bottom - margin};
    const std::wstring text = Wide(list.message);
    ::SetTextColor(dc, Rgb(preview::kMessageInk));
    RECT calc = r;
    ::DrawTextW(dc, text.c_str(), -1, &calc, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    const int h = calc.bottom - calc.top;
    r.top = std::max<LONG>(r.top, (client.bottom - h) / 2);
    ::DrawTextW(dc, text.c_str(), -1, &r, DT_WORDBREAK | DT_CENTER);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(uiFont);
    return;
  }
  const int band = list.legend.empty() ? 0 : Scaled(static_cast<int>(preview::kLegendBand));
  if (fitted_) view_ = preview::Fit(list.Bounds(), client.right, client.bottom - band, margin);
  view_.width = client.right;
  view_.height = client.bottom - band;
  const double pxPerMm = list.paperScale * view_.scale;
  const int penWidth = std::max(1, Scaled(1));

  auto withPen = [&](preview::Pen pen, int ltp, auto draw) {
    HPEN p = MakePen(pen, ltp, pxPerMm, penWidth);
    HGDIOBJ old = ::SelectObject(dc, p);
    draw();
    ::SelectObject(dc, old);
    ::DeleteObject(p);
  };
  for (const preview::Polygon& poly : list.polygons) {
    std::vector<POINT> pts;
    for (preview::P q : poly.pts) pts.push_back(Px(view_, q));
    HBRUSH brush = poly.filled ? ::CreateSolidBrush(Rgb(preview::PenColour(poly.pen))) : nullptr;
    HGDIOBJ oldBrush = ::SelectObject(dc, brush != nullptr ? brush : ::GetStockObject(NULL_BRUSH));
    withPen(poly.pen, 1, [&] { ::Polygon(dc, pts.data(), static_cast<int>(pts.size())); });
    ::SelectObject(dc, oldBrush);
    if (brush != nullptr) ::DeleteObject(brush);
  }
  for (const preview::Arc& a : list.arcs) {
    std::vector<POINT> pts;
    for (preview::P q : preview::ArcPoints(a, 72)) pts.push_back(Px(view_, q));
    withPen(a.pen, a.ltp, [&] { ::Polyline(dc, pts.data(), static_cast<int>(pts.size())); });
  }
  for (const preview::Segment& s : list.segments) {
    const POINT p[2] = {Px(view_, s.a), Px(view_, s.b)};
    withPen(s.pen, s.ltp, [&] { ::Polyline(dc, p, 2); });
  }
  for (const preview::Text& t : list.texts) {
    const int height = static_cast<int>(std::lround(t.height * view_.scale));
    if (height < 1 || height > 4000) continue;
    const std::wstring text = Wide(t.text);
    const std::wstring face = Wide(t.font);
    const int esc = static_cast<int>(std::lround(t.angle * 10));
    HFONT f = ::CreateFontW(-height, 0, esc, esc, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                            ANTIALIASED_QUALITY, 0, face.c_str());
    HGDIOBJ of = ::SelectObject(dc, f);
    // Stretch the characters to the host's width for this text type.
    SIZE sz{};
    TEXTMETRICW tm{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &sz);
    ::GetTextMetricsW(dc, &tm);
    const double want = t.width * view_.scale;
    if (sz.cx > 0 && want > 0) {
      const int avg = std::max(1, static_cast<int>(std::lround(tm.tmAveCharWidth * want / sz.cx)));
      ::SelectObject(dc, of);
      ::DeleteObject(f);
      f = ::CreateFontW(-height, avg, esc, esc, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                        ANTIALIASED_QUALITY, 0, face.c_str());
      of = ::SelectObject(dc, f);
    }
    ::SetTextColor(dc, Rgb(preview::PenColour(t.pen)));
    ::SetTextAlign(dc, TA_BASELINE | (t.anchor == preview::Anchor::BottomCentre ? TA_CENTER : TA_LEFT));
    const POINT at = Px(view_, t.at);
    ::TextOutW(dc, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
    ::SelectObject(dc, of);
    ::DeleteObject(f);
  }
  if (band > 0) {
    ::SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    ::SetTextColor(dc, Rgb(preview::kLegendInk));
    const std::wstring legend = Wide(list.legend);
    ::TextOutW(dc, margin, client.bottom - Scaled(8), legend.c_str(), static_cast<int>(legend.size()));
  }
  ::SelectObject(dc, oldFont);
  ::DeleteObject(uiFont);
}

}  // namespace kx52::win32
