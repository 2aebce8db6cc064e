// The preview window's mouse: dragging the value text and the dimension
// line (preview/DragPlacement.h does the snapping), zooming with the wheel,
// panning with the middle button, moving the detail from the overview,
// scrolling at the edges while dragging, and the context menu.
#include <cmath>

#include "preview/EdgeScroll.h"
#include "preview/PreviewFrame.h"
#include "preview/PreviewPage.h"
#include "window/PreviewWindow.h"

namespace kx52::win32 {
namespace {

constexpr UINT kMenuTakeBack = 1;  // context menu items
constexpr UINT kMenuWhole = 2;
constexpr UINT kMenuOverview = 3;
// A drag within kEdgeBandPixels of the drawing area's edge scrolls the view
// at each tick of this timer (preview/EdgeScroll.h), whether the pointer
// moves or rests.
constexpr UINT_PTR kEdgeTimer = 1;
constexpr UINT kEdgeTimerMs = 60;

POINT PointOf(LPARAM lp) { return {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}; }

}  // namespace

// The mouse messages; false for any other message.
bool PreviewWindow::Mouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEWHEEL:
      Wheel(hwnd, wp, lp);
      return true;
    case WM_LBUTTONDBLCLK:
      if (preview_.list.Drawing() && !InOverview(lp)) ShowRule(ViewRule::First);
      return true;
    case WM_LBUTTONDOWN:
      if (drag_.part == DragPart::None && !panning_) {
        // A click (the button released where it went down) gives the arrow
        // keys to the preview; a drag leaves them, and Escape, to the dialog.
        clickAt_ = PointOf(lp);
        clicking_ = !InOverview(lp);
        if (InOverview(lp)) {
          movingDetail_ = true;
          ::SetCapture(hwnd);
          MoveDetail(lp);
        } else if (!ShowMarkedPoint(lp)) {
          if (const DragPart part = PartUnder(lp); part != DragPart::None) BeginDrag(part, lp);
        }
      }
      return true;
    case WM_MOUSEMOVE:
      MouseMove(hwnd, wp, lp);
      return true;
    case WM_LBUTTONUP: {
      if (movingDetail_) {
        movingDetail_ = false;
        if (::GetCapture() == hwnd) ::ReleaseCapture();
      }
      const bool click = clicking_;
      clicking_ = false;
      EndDrag(false);
      if (click) SetKeysHere(true);
      return true;
    }
    case WM_TIMER:
      if (wp == kEdgeTimer) OnTimer();
      return true;
    case WM_MBUTTONDOWN:
      BeginPan(hwnd, lp);
      return true;
    case WM_MBUTTONUP:
      EndPan(hwnd);
      return true;
    case WM_CAPTURECHANGED:
      // The capture can go while the button is still down (a focus change
      // of the desktop): the drag goes on until the button comes up, which
      // the next move over the preview notices, and Escape still cancels it.
      if (reinterpret_cast<HWND>(lp) != hwnd) panning_ = movingDetail_ = false;
      return true;
    case WM_RBUTTONUP:
      if (drag_.part == DragPart::None) ContextMenu(lp);
      return true;
    default:
      return false;
  }
}

void PreviewWindow::Wheel(HWND hwnd, WPARAM wp, LPARAM lp) {
  // While a message shows, the view stays as it is for the drawing's return.
  if (!preview_.list.Drawing()) return;
  POINT c = PointOf(lp);
  ::ScreenToClient(hwnd, &c);
  const double steps = static_cast<short>(HIWORD(wp)) / static_cast<double>(WHEEL_DELTA);
  view_ = preview::ZoomAt(view_, {static_cast<double>(c.x), static_cast<double>(c.y)}, std::pow(1.25, steps));
  rule_ = ViewRule::Free;
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void PreviewWindow::MouseMove(HWND hwnd, WPARAM wp, LPARAM lp) {
  if (const POINT at = PointOf(lp); at.x != clickAt_.x || at.y != clickAt_.y) clicking_ = false;
  if (movingDetail_ && (wp & MK_LBUTTON) != 0) {
    MoveDetail(lp);
  } else if (drag_.part != DragPart::None && (wp & MK_LBUTTON) == 0) {
    EndDrag(false);  // released where the preview did not see it
  } else if (drag_.part != DragPart::None) {
    const POINT at = PointOf(lp);
    const preview::P step = EdgeScrollStep({static_cast<double>(at.x), static_cast<double>(at.y)},
                                           plan_.DrawingArea(), Dpi());
    if ((step.x != 0 || step.y != 0) && !edgeTicking_) {
      edgeTicking_ = ::SetTimer(hwnd, kEdgeTimer, kEdgeTimerMs, nullptr) != 0;
    }
    DragTo(lp, (wp & MK_SHIFT) == 0);
  } else if (panning_) {
    const POINT at = PointOf(lp);
    view_ = panView_;
    view_.centre = {panView_.centre.x - (at.x - panFrom_.x) / panView_.scale,
                    panView_.centre.y + (at.y - panFrom_.y) / panView_.scale};
    ::InvalidateRect(hwnd, nullptr, FALSE);
  }
}

void PreviewWindow::BeginPan(HWND hwnd, LPARAM lp) {
  if (drag_.part != DragPart::None || !preview_.list.Drawing()) return;
  panning_ = true;
  panFrom_ = PointOf(lp);
  panView_ = view_;
  rule_ = ViewRule::Free;
  ::SetCapture(hwnd);
}

void PreviewWindow::EndPan(HWND hwnd) {
  if (!panning_) return;
  panning_ = false;
  if (::GetCapture() == hwnd) ::ReleaseCapture();
}

// A move cursor over what can be dragged.
void PreviewWindow::SetMoveCursor(HWND hwnd) {
  POINT c{};
  ::GetCursorPos(&c);
  ::ScreenToClient(hwnd, &c);
  const bool movable = drag_.part != DragPart::None || panning_ || PartUnder(MAKELPARAM(c.x, c.y)) != DragPart::None;
  ::SetCursor(::LoadCursorW(nullptr, movable ? IDC_SIZEALL : IDC_ARROW));
}

void PreviewWindow::TakeBack(bool text, bool line) {
  if (!points_.Get || !points_.Set) return;
  if (drag_.part != DragPart::None) EndDrag(true);
  keyDrag_ = KeyDrag{};
  PointMoves m = points_.Get();
  if (text) m.Text.Set = false;
  if (line) m.Line.Set = false;
  points_.Set(m);
  keepInSight_ = true;
  Update();
}

kx52::Pt PreviewWindow::AtPixel(LPARAM lp) const {
  const POINT px = PointOf(lp);
  const preview::P d = view_.ToDrawing({static_cast<double>(px.x), static_cast<double>(px.y)});
  return {d.x, d.y};
}

DragPart PreviewWindow::PartUnder(LPARAM lp) const {
  if (preview_.outcome != PreviewOutcome::Drawn || !points_.Set) return DragPart::None;
  return PartAt(preview_.plan, AtPixel(lp), SnapRadius(Dpi(), view_.scale));
}

// What a drag of `part` holds from a press at `grab` (drawing units): the
// mouse's and the arrow keys' drags alike.
PreviewWindow::Drag PreviewWindow::Grip(DragPart part, kx52::Pt grab) const {
  Drag d;
  d.part = part;
  d.grab = grab;
  d.start = preview_.points[part == DragPart::Text ? kTextPoint : kLinePoint];
  d.before = points_.Get();
  d.frame = preview_.plan.Geometry;
  d.text = GripText(preview_.plan, preview_.points[kTextPoint]);
  const HostPoints host = points_.Host();
  d.host = {host.Line.x, host.Line.y};
  d.context = DimensionContext(preview_);
  return d;
}

// The moves of drag `d` with the pointer `delta` (drawing units) from its
// press: point 4 that draws the text where the pointer took it, or point 3.
Placed PreviewWindow::Dragged(const Drag& d, kx52::Pt delta, bool snap, PointMoves& moves) const {
  const double radius = SnapRadius(Dpi(), view_.scale);
  moves = d.before;
  if (d.part == DragPart::Text) {
    const Placed p = DragText(d.text, delta, radius, snap);
    moves.Text = {true, p.At};
    return p;
  }
  const Placed p = PlaceLine(d.frame, d.host, {d.start.x + delta.x, d.start.y + delta.y}, radius, snap);
  // Back at the host's point is no move at all.
  moves.Line = {p.Snap != PlaceSnap::HostLine, p.At};
  return p;
}

void PreviewWindow::BeginDrag(DragPart part, LPARAM lp) {
  drag_ = Grip(part, AtPixel(lp));
  selected_ = part;
  keyDrag_ = KeyDrag{};
  // The view holds still under the pointer while the drawing changes.
  rule_ = ViewRule::Free;
  ::SetCapture(hwnd_);
}

void PreviewWindow::DragTo(LPARAM lp, bool snap) {
  const kx52::Pt at = AtPixel(lp);
  PointMoves m;
  drag_.snap = Dragged(drag_, {at.x - drag_.grab.x, at.y - drag_.grab.y}, snap, m).Snap;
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
  ::KillTimer(hwnd_, kEdgeTimer);
  edgeTicking_ = false;
  if (::GetCapture() == hwnd_) ::ReleaseCapture();
  // Dropped where the text is partly out of sight: the view pans to it.
  keepInSight_ = true;
  if (cancel) {
    points_.Set(before);
    Update();
  } else {
    ::InvalidateRect(hwnd_, nullptr, FALSE);
  }
}

bool PreviewWindow::InOverview(LPARAM lp) const {
  const preview::Overview& o = plan_.overview;
  const POINT at = PointOf(lp);
  return o.Shown() && preview_.list.Drawing() && at.x >= o.frame.x1 && at.x < o.frame.x2 && at.y >= o.frame.y1 &&
         at.y < o.frame.y2;
}

void PreviewWindow::MoveDetail(LPARAM lp) {
  if (!plan_.overview.Shown()) return;
  const POINT at = PointOf(lp);
  view_ = ViewFromOverview(plan_, {static_cast<double>(at.x), static_cast<double>(at.y)});
  rule_ = ViewRule::Free;
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// A click on the marker of a point out of sight pans the view (never zooms)
// until the point is in sight; false when the click is on no marker.
bool PreviewWindow::ShowMarkedPoint(LPARAM lp) {
  const POINT at = PointOf(lp);
  for (const preview::OffviewMark& m : plan_.offview) {
    const preview::Rect box = m.Box().Grown(Scaled(2));
    if (at.x < box.x1 || at.x > box.x2 || at.y < box.y1 || at.y > box.y2) continue;
    view_ = ViewShowing(plan_.page, view_, preview_.points[static_cast<std::size_t>(m.number)], Dpi());
    rule_ = ViewRule::Free;
    ::InvalidateRect(hwnd_, nullptr, FALSE);
    return true;
  }
  return false;
}

// One tick's scroll when `at` (client pixels) is in the edge band during a
// drag, faster the deeper it is, never carrying the pointer more than the
// drawing area's width from where the dimension attached at the press;
// false when the pointer is not in the band.
bool PreviewWindow::EdgeScroll(POINT at) {
  const preview::P p = {static_cast<double>(at.x), static_cast<double>(at.y)};
  const preview::Rect area = plan_.DrawingArea();
  const preview::P step = EdgeScrollStep(p, area, Dpi());
  if (step.x == 0 && step.y == 0) return false;
  if (view_.scale > 0) view_ = ScrollWithin(view_, step, p, drag_.context, area.Width() / view_.scale);
  return true;
}

// While the pointer is near the edge during a drag, the view scrolls at each tick.
void PreviewWindow::OnTimer() {
  POINT at{};
  ::GetCursorPos(&at);
  ::ScreenToClient(hwnd_, &at);
  if (drag_.part == DragPart::None || !EdgeScroll(at)) {
    ::KillTimer(hwnd_, kEdgeTimer);
    edgeTicking_ = false;
    return;
  }
  DragTo(MAKELPARAM(at.x, at.y), (::GetKeyState(VK_SHIFT) & 0x8000) == 0);
}

void PreviewWindow::ContextMenu(LPARAM lp) {
  HMENU menu = ::CreatePopupMenu();
  if (menu == nullptr) return;
  const PointMoves m = points_.Get ? points_.Get() : PointMoves{};
  ::AppendMenuW(menu, MF_STRING | (m.Any() ? 0 : MF_GRAYED), kMenuTakeBack, L"元の位置に戻す");
  ::AppendMenuW(menu, MF_STRING, kMenuWhole, L"全体表示\tF7");
  ::AppendMenuW(menu, MF_STRING | (overviewHidden_ ? 0 : MF_CHECKED), kMenuOverview, L"縮小図を表示");
  POINT at = PointOf(lp);
  ::ClientToScreen(hwnd_, &at);
  // Owned by the dialog, which is the active window: the preview stays inactive.
  const UINT cmd = static_cast<UINT>(::TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, dialog_, nullptr));
  ::DestroyMenu(menu);
  if (cmd == kMenuTakeBack) TakeBack(true, true);
  if (cmd == kMenuWhole) ShowRule(ViewRule::First);
  if (cmd == kMenuOverview) {
    overviewHidden_ = !overviewHidden_;
    ::InvalidateRect(hwnd_, nullptr, FALSE);
  }
}

void PreviewWindow::ShowRule(ViewRule rule) {
  rule_ = rule;
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// F7: the first view's rule; pressed again, the whole drawing however small its text.
void PreviewWindow::FitKey() { ShowRule(rule_ == ViewRule::First ? ViewRule::Whole : ViewRule::First); }

}  // namespace kx52::win32
