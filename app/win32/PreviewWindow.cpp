#include "app/win32/PreviewWindow.h"

#include <commctrl.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "app/PreviewFrame.h"
#include "app/win32/PreviewProbe.h"
#include "preview/Style.h"

namespace kx52::win32 {
namespace {

constexpr wchar_t kClass[] = L"kx52Preview";
constexpr int kDefaultWidth = 420;   // at 96 DPI
constexpr int kDefaultHeight = 420;
constexpr UINT kOpenLater = WM_APP + 1;
constexpr UINT kMenuTakeBack = 1;  // context menu items
constexpr UINT kMenuWhole = 2;
constexpr int kPointLabelSize = 11;  // pixels at 96 DPI
constexpr int kCrossHalf = 4;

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
  wc.hCursor = nullptr;  // WM_SETCURSOR: a move cursor over what can be dragged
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
      viewKind_ = ViewKind::Whole;
      ::InvalidateRect(hwnd_, nullptr, FALSE);
      return true;
    case VK_ESCAPE:
      // Ends the drag, not the dialog.
      if (drag_.part == DragPart::None) return false;
      EndDrag(true);
      return true;
    default: return false;
  }
}

void PreviewWindow::TakeBack(bool text, bool line) {
  if (!points_.Get || !points_.Set) return;
  if (drag_.part != DragPart::None) EndDrag(true);
  PointMoves m = points_.Get();
  if (text) m.Text.Set = false;
  if (line) m.Line.Set = false;
  points_.Set(m);
  Update();
}

void PreviewWindow::Update() {
  if (!open_ || hwnd_ == nullptr || !source_) return;
  preview_ = source_();
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

kx52::Pt PreviewWindow::AtPixel(LPARAM lp) const {
  const preview::P d = view_.ToDrawing({static_cast<double>(static_cast<short>(LOWORD(lp))),
                                        static_cast<double>(static_cast<short>(HIWORD(lp)))});
  return {d.x, d.y};
}

DragPart PreviewWindow::PartUnder(LPARAM lp) const {
  if (preview_.outcome != PreviewOutcome::Drawn || !points_.Set) return DragPart::None;
  return PartAt(preview_.plan, AtPixel(lp), SnapRadius(Dpi(), view_.scale));
}

void PreviewWindow::BeginDrag(DragPart part, LPARAM lp) {
  drag_ = Drag{};
  drag_.part = part;
  drag_.grab = AtPixel(lp);
  drag_.start = preview_.points[part == DragPart::Text ? 2 : 1];
  drag_.before = points_.Get();
  drag_.frame = preview_.plan.Geometry;
  const HostPoints host = points_.Host();
  drag_.host = {host.Line.x, host.Line.y};
  // The view holds still under the pointer while the drawing changes.
  viewKind_ = ViewKind::Free;
  ::SetCapture(hwnd_);
}

void PreviewWindow::DragTo(LPARAM lp, bool snap) {
  const kx52::Pt at = AtPixel(lp);
  const kx52::Pt wanted = {drag_.start.x + (at.x - drag_.grab.x), drag_.start.y + (at.y - drag_.grab.y)};
  const double radius = SnapRadius(Dpi(), view_.scale);
  PointMoves m = drag_.before;
  if (drag_.part == DragPart::Text) {
    const Placed p = PlaceText(drag_.frame, wanted, radius, snap);
    m.Text = {true, p.At};
    drag_.snap = p.Snap;
  } else {
    const Placed p = PlaceLine(drag_.frame, drag_.host, wanted, radius, snap);
    // Back at the host's point is no move at all.
    m.Line = {p.Snap != PlaceSnap::HostLine, p.At};
    drag_.snap = p.Snap;
  }
  points_.Set(m);
  Update();
  ::UpdateWindow(hwnd_);
}

void PreviewWindow::EndDrag(bool cancel) {
  if (drag_.part == DragPart::None) return;
  const PointMoves before = drag_.before;
  drag_.part = DragPart::None;
  lastSnap_ = cancel ? PlaceSnap::None : drag_.snap;
  drag_.snap = PlaceSnap::None;
  if (::GetCapture() == hwnd_) ::ReleaseCapture();
  if (cancel) {
    points_.Set(before);
    Update();
  } else {
    ::InvalidateRect(hwnd_, nullptr, FALSE);
  }
}

void PreviewWindow::ContextMenu(LPARAM lp) {
  HMENU menu = ::CreatePopupMenu();
  if (menu == nullptr) return;
  const PointMoves m = points_.Get ? points_.Get() : PointMoves{};
  ::AppendMenuW(menu, MF_STRING | (m.Any() ? 0 : MF_GRAYED), kMenuTakeBack, L"元の位置に戻す");
  ::AppendMenuW(menu, MF_STRING, kMenuWhole, L"全体表示\tF7");
  POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  ::ClientToScreen(hwnd_, &at);
  // Owned by the dialog, which is the active window: the preview stays inactive.
  const UINT cmd = static_cast<UINT>(::TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, dialog_, nullptr));
  ::DestroyMenu(menu);
  if (cmd == kMenuTakeBack) TakeBack(true, true);
  if (cmd == kMenuWhole) Fit();
}

void PreviewWindow::Fit() {
  viewKind_ = ViewKind::Whole;
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

preview::View PreviewWindow::WholeView() const {
  RECT r{};
  ::GetClientRect(hwnd_, &r);
  return preview::Fit(preview_.list.Bounds(), r.right, r.bottom - band_, Scaled(static_cast<int>(preview::kMargin)));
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

LRESULT PreviewWindow::Probe(WPARAM query, LPARAM part) const {
  if (query == kProbeLastSnap) return static_cast<LRESULT>(lastSnap_);
  if (preview_.outcome != PreviewOutcome::Drawn) return kProbeNone;
  auto pixel = [&](kx52::Pt p) -> LRESULT {
    POINT q = Px(view_, {p.x, p.y});
    ::ClientToScreen(hwnd_, &q);
    return part == 0 ? q.x : q.y;
  };
  switch (query) {
    case kProbeLinePoint:
    case kProbeTextPoint: {
      const kx52::Pt p = preview_.points[query == kProbeTextPoint ? 2 : 1];
      std::uint64_t bits = 0;
      const double v = part < 2 ? p.x : p.y;
      std::memcpy(&bits, &v, sizeof bits);
      return static_cast<LRESULT>(static_cast<std::uint32_t>(part % 2 == 0 ? bits : bits >> 32));
    }
    case kProbeTextPixel: {
      const DimPlacement& pl = preview_.plan.Placement;
      const double w = preview_.plan.Value.PaperWidth * preview_.plan.Geometry.S;
      const double h = preview_.plan.Value.H * preview_.plan.Geometry.S;
      const kx52::Pt u = {pl.V.x / 10, pl.V.y / 10};
      return pixel({pl.T.x + u.x * w / 2 - u.y * h / 2, pl.T.y + u.y * w / 2 + u.x * h / 2});
    }
    case kProbeStartPixel: return pixel(preview_.plan.Geometry.D1);
    case kProbeEndPixel: return pixel(preview_.plan.Geometry.D2);
    default: return kProbeNone;
  }
}

LRESULT PreviewWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  static const UINT probe = ::RegisterWindowMessageW(kPreviewProbe);
  if (msg == probe && probe != 0) return Probe(wp, lp);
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
      // While a message shows, the view stays as it is for the drawing's return.
      if (!preview_.list.Drawing()) return 0;
      POINT c{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      ::ScreenToClient(hwnd, &c);
      const double steps = static_cast<short>(HIWORD(wp)) / static_cast<double>(WHEEL_DELTA);
      view_ = preview::ZoomAt(view_, {static_cast<double>(c.x), static_cast<double>(c.y)}, std::pow(1.25, steps));
      viewKind_ = ViewKind::Free;
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      if (preview_.list.Drawing()) Fit();
      return 0;
    case WM_LBUTTONDOWN:
      if (drag_.part == DragPart::None && !panning_) {
        if (const DragPart part = PartUnder(lp); part != DragPart::None) BeginDrag(part, lp);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (drag_.part != DragPart::None && (wp & MK_LBUTTON) == 0) {
        EndDrag(false);  // released where the preview did not see it
      } else if (drag_.part != DragPart::None) {
        DragTo(lp, (wp & MK_SHIFT) == 0);
      } else if (panning_) {
        view_ = panView_;
        view_.centre = {panView_.centre.x - (static_cast<short>(LOWORD(lp)) - panFrom_.x) / panView_.scale,
                        panView_.centre.y + (static_cast<short>(HIWORD(lp)) - panFrom_.y) / panView_.scale};
        ::InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      EndDrag(false);
      return 0;
    case WM_MBUTTONDOWN:
      if (drag_.part == DragPart::None && preview_.list.Drawing()) {
        panning_ = true;
        panFrom_ = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        panView_ = view_;
        viewKind_ = ViewKind::Free;
        ::SetCapture(hwnd);
      }
      return 0;
    case WM_MBUTTONUP:
      if (panning_) {
        panning_ = false;
        if (::GetCapture() == hwnd) ::ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // The capture can go while the button is still down (a focus change
      // of the desktop): the drag goes on until the button comes up, which
      // the next move over the preview notices, and Escape still cancels it.
      if (reinterpret_cast<HWND>(lp) != hwnd) panning_ = false;
      return 0;
    case WM_RBUTTONUP:
      if (drag_.part == DragPart::None) ContextMenu(lp);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        POINT c{};
        ::GetCursorPos(&c);
        ::ScreenToClient(hwnd, &c);
        const bool movable = drag_.part != DragPart::None || panning_ ||
                             PartUnder(MAKELPARAM(c.x, c.y)) != DragPart::None;
        ::SetCursor(::LoadCursorW(nullptr, movable ? IDC_SIZEALL : IDC_ARROW));
        return TRUE;
      }
      break;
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
  const int band = PaintLegend(dc, client, true);
  band_ = band;
  if (viewKind_ == ViewKind::Framed && preview_.outcome == PreviewOutcome::Drawn) {
    view_ = FrameDimension(preview_.plan, client.right, client.bottom - band, margin,
                           Scaled(static_cast<int>(kFramedTextPixels)));
  } else if (viewKind_ != ViewKind::Free) {
    view_ = preview::Fit(list.Bounds(), client.right, client.bottom - band, margin);
  }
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
  PaintPoints(dc);  // under the records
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
    if (s.pen == preview::Pen::Point) continue;  // the crosses, drawn by PaintPoints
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
    // The drawing stops above the legend.
    RECT strip{client.left, client.bottom - band, client.right, client.bottom};
    HBRUSH under = ::CreateSolidBrush(Rgb(preview::kPaper));
    ::FillRect(dc, &strip, under);
    ::DeleteObject(under);
  }
  PaintLegend(dc, client, false);
  ::SelectObject(dc, oldFont);
  ::DeleteObject(uiFont);
}

}  // namespace kx52::win32

namespace kx52::win32 {

// Small labelled crosses at the indicated points 2, 3 and 4, a fixed number
// of pixels whatever the zoom.
void PreviewWindow::PaintPoints(HDC dc) {
  if (preview_.outcome != PreviewOutcome::Drawn) return;
  const int half = Scaled(kCrossHalf);
  HPEN pen = ::CreatePen(PS_SOLID, 1, Rgb(preview::PenColour(preview::Pen::Point)));
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  HFONT font = ::CreateFontW(-Scaled(kPointLabelSize), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                             ANTIALIASED_QUALITY, 0, L"MS UI Gothic");
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  ::SetTextColor(dc, Rgb(preview::PenColour(preview::Pen::Point)));
  ::SetTextAlign(dc, TA_LEFT | TA_TOP);
  for (std::size_t i = 0; i < preview_.points.size(); ++i) {
    const POINT c = Px(view_, {preview_.points[i].x, preview_.points[i].y});
    const POINT a[2] = {{c.x - half, c.y - half}, {c.x + half + 1, c.y + half + 1}};
    const POINT b[2] = {{c.x - half, c.y + half}, {c.x + half + 1, c.y - half - 1}};
    ::Polyline(dc, a, 2);
    ::Polyline(dc, b, 2);
    const wchar_t label[2] = {static_cast<wchar_t>(L'2' + i), 0};
    ::TextOutW(dc, c.x + half + 1, c.y + 1, label, 1);
  }
  ::SelectObject(dc, oldFont);
  ::DeleteObject(font);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);
}

// The lines under the drawing: the value and where its text stands, what was
// moved and the zoom, a key of the pens, and the keys of the drag. Returns
// the band's height; with `measure` it draws nothing.
int PreviewWindow::PaintLegend(HDC dc, const RECT& client, bool measure) {
  const preview::DisplayList& list = preview_.list;
  if (list.legend.empty()) return 0;
  const int line = Scaled(static_cast<int>(preview::kLegendSize) + 4);
  const int lines = 5;
  const int band = lines * line + Scaled(6);
  if (measure) return band;
  const int margin = Scaled(static_cast<int>(preview::kMargin));
  std::u16string first = list.legend;
  if (preview_.outcome == PreviewOutcome::Drawn) {
    first += u"    文字 ";
    first += TextStandsWords(preview_.plan.Placement.Mode);
  }
  std::u16string moved = u"移動 ";
  if (preview_.textMoved && preview_.lineMoved) {
    moved += u"文字・寸法線";
  } else if (preview_.textMoved) {
    moved += u"文字";
  } else if (preview_.lineMoved) {
    moved += u"寸法線";
  } else {
    moved += u"なし";
  }
  switch (drag_.snap) {
    case PlaceSnap::Centre: moved += u"（中央に吸着）"; break;
    case PlaceSnap::StartOutside: moved += u"（始点の補助線に吸着）"; break;
    case PlaceSnap::EndOutside: moved += u"（終点の補助線に吸着）"; break;
    case PlaceSnap::HostLine: moved += u"（元の位置に吸着）"; break;
    case PlaceSnap::None: break;
  }
  const double whole = WholeView().scale;
  const long percent = whole > 0 ? std::lround(view_.scale / whole * 100) : 100;
  moved += u"    表示 ";
  for (const wchar_t c : std::to_wstring(percent)) moved += static_cast<char16_t>(c);
  moved += u"%";

  ::SetTextAlign(dc, TA_LEFT | TA_BASELINE);
  int y = client.bottom - band + line;
  auto write = [&](int x, std::u16string_view text, std::uint32_t ink) {
    const std::wstring w = Wide(text);
    ::SetTextColor(dc, Rgb(ink));
    ::TextOutW(dc, x, y, w.c_str(), static_cast<int>(w.size()));
    SIZE sz{};
    ::GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &sz);
    return x + sz.cx;
  };
  write(margin, first, preview::kLegendInk);
  y += line;
  write(margin, moved, preview::kLegendInk);
  y += line;
  int x = margin;
  x = write(x, u"━ 指示線   ", preview::PenColour(preview::Pen::Picked));
  x = write(x, u"━ 作図   ", preview::PenColour(preview::Pen::New));
  write(x, u"× 指示点 2・3・4", preview::PenColour(preview::Pen::Point));
  y += line;
  write(margin, u"文字・寸法線をドラッグで移動   Shift 吸着なし   Esc 中止", preview::kLegendInk);
  y += line;
  write(margin, u"F5 文字を戻す   F6 寸法線を戻す   F7 全体表示", preview::kLegendInk);
  return band;
}

}  // namespace kx52::win32
