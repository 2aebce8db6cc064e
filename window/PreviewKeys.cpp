// The preview's keys. The preview never takes the keyboard focus (it is an
// owned, non-activating window; the dialog's controls keep it), so its keys
// reach it through the dialog's message loop (TakeKey): F2, F5, F6 and F7
// always; Escape during a drag; and while the preview is the arrow keys'
// target, the arrow keys, Tab and Escape. A click in the preview (the
// button released where it went down: a drag leaves the keys, Escape among
// them, to the dialog) makes it their target and selects the part clicked;
// a click in the dialog, Escape or F2 ends that. A dotted frame round the
// selected part shows it.
//
// An arrow key moves the selected part by one pixel of the view: exactly a
// drag whose pointer moves by that pixel, without snapping (a snap would
// hold the part where it is), through the same placement as the mouse's.
// Keys pressed one after another extend one drag, as a pointer moving on
// would, so that the text crosses an extension line as under the mouse.
// Ctrl with an arrow key takes the part to its next snap that way: the text
// to outside the start, the centre or outside the end, the line back to the
// host's point.
#include <array>
#include <cmath>

#include "dimension/IndicatedPoints.h"
#include "drawing/Style.h"
#include "window/PreviewPixels.h"
#include "window/PreviewWindow.h"

namespace kx52::win32 {
namespace {

bool IsPress(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_NCLBUTTONDOWN ||
         msg == WM_NCRBUTTONDOWN;
}

bool Same(const PointMove& a, const PointMove& b) {
  return a.Set == b.Set && (!a.Set || (a.At.x == b.At.x && a.At.y == b.At.y));
}

bool Same(const PointMoves& a, const PointMoves& b) { return Same(a.Text, b.Text) && Same(a.Line, b.Line); }

// A quad (pixels, corners in order round it) grown by `by` on every side.
std::array<POINT, 4> Grown(const preview::Quad& q, double by) {
  auto unit = [](preview::P a, preview::P b) {
    const double n = std::hypot(b.x - a.x, b.y - a.y);
    return n > 0 ? preview::P{(b.x - a.x) / n, (b.y - a.y) / n} : preview::P{1, 0};
  };
  const preview::P u = unit(q[0], q[1]);
  preview::P n = unit(q[0], q[3]);
  if (q[0].x == q[3].x && q[0].y == q[3].y) n = {-u.y, u.x};  // a line: no height
  const double su[4] = {-1, 1, 1, -1}, sn[4] = {-1, -1, 1, 1};
  std::array<POINT, 4> out{};
  for (int i = 0; i < 4; ++i) {
    out[i] = {static_cast<LONG>(std::lround(q[i].x + by * (su[i] * u.x + sn[i] * n.x))),
              static_cast<LONG>(std::lround(q[i].y + by * (su[i] * u.y + sn[i] * n.y)))};
  }
  return out;
}

}  // namespace

bool PreviewWindow::TakeKey(const MSG& msg) {
  const bool inDialog = msg.hwnd == dialog_ || ::IsChild(dialog_, msg.hwnd);
  // A click in the dialog gives the arrow keys back to its controls.
  if (keysHere_ && inDialog && IsPress(msg.message)) SetKeysHere(false);
  if (msg.message != WM_KEYDOWN || !inDialog) return false;
  switch (msg.wParam) {
    case kKeyToggle:
      SetKeysHere(false);
      Toggle();
      return true;
    case kKeyTextBack: TakeBack(true, false); return true;
    case kKeyLineBack: TakeBack(false, true); return true;
    case kKeyFit:
      if (!open_) return false;
      FitKey();
      return true;
    case VK_ESCAPE:
      // Ends the drag, then the preview's hold on the keys; else the dialog's.
      if (drag_.part != DragPart::None) {
        EndDrag(true);
        return true;
      }
      if (!keysHere_) return false;
      SetKeysHere(false);
      return true;
    case VK_TAB:
      if (!keysHere_) return false;
      if (drag_.part == DragPart::None) {
        selected_ = selected_ == DragPart::Line ? DragPart::Text : DragPart::Line;
        keyDrag_ = KeyDrag{};
        ::InvalidateRect(hwnd_, nullptr, FALSE);
      }
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (!keysHere_) return false;
      Arrow(static_cast<UINT>(msg.wParam), (::GetKeyState(VK_CONTROL) & 0x8000) != 0);
      return true;
    default: return false;
  }
}

void PreviewWindow::SetKeysHere(bool here) {
  here = here && open_;
  if (here == keysHere_) return;
  keysHere_ = here;
  keyDrag_ = KeyDrag{};
  if (hwnd_ != nullptr) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// Whether the last arrow key's drag goes on: the same part, the same view's
// scale, and nothing moved the points since.
bool PreviewWindow::KeyDragGoesOn() const {
  return keyDrag_.drag.part == selected_ && keyDrag_.scale == view_.scale && points_.Get &&
         Same(points_.Get(), keyDrag_.set);
}

void PreviewWindow::Arrow(UINT key, bool ctrl) {
  if (drag_.part != DragPart::None || preview_.outcome != PreviewOutcome::Drawn || !points_.Get || !points_.Set ||
      !(view_.scale > 0) || !std::isfinite(view_.scale)) {
    return;
  }
  const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
  const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;  // pixels, y down
  if (ctrl) {
    SnapKey({dx / view_.scale, -dy / view_.scale});
    return;
  }
  if (!KeyDragGoesOn()) {
    keyDrag_ = KeyDrag{};
    keyDrag_.drag = Grip(selected_, {});
    keyDrag_.scale = view_.scale;
  }
  keyDrag_.pixels.x += dx;
  keyDrag_.pixels.y += dy;
  const kx52::Pt delta = {keyDrag_.pixels.x / view_.scale, -keyDrag_.pixels.y / view_.scale};
  PointMoves m;
  Dragged(keyDrag_.drag, delta, false, m);
  keyDrag_.set = m;
  lastSnap_ = PlaceSnap::None;
  points_.Set(m);
  rule_ = ViewRule::Free;
  keepInSight_ = true;
  Update();
}

// Ctrl with an arrow key: the selected part to its next snap `towards` (the
// key's direction, drawing units of a pixel), if one lies that way.
void PreviewWindow::SnapKey(kx52::Pt towards) {
  keyDrag_ = KeyDrag{};
  const Drag d = Grip(selected_, {});
  const double pixel = 1 / view_.scale;
  PointMoves m = d.before;
  Placed p;
  if (selected_ == DragPart::Text) {
    p = NextTextSnap(d.text, towards, pixel / 2, SnapRadius(Dpi(), view_.scale));
    m.Text = {true, p.At};
  } else {
    p = NextLineSnap(d.frame, d.host, d.start, towards, pixel / 2);
    m.Line = {false, p.At};  // the host's point: no move
  }
  if (p.Snap == PlaceSnap::None) return;
  lastSnap_ = p.Snap;
  points_.Set(m);
  rule_ = ViewRule::Free;
  keepInSight_ = true;
  Update();
}

// The dotted frame round the part the arrow keys move, over the page as
// painted (it is drawn again after every paint, so a partial one keeps it).
void PreviewWindow::PaintFocusMark(HWND hwnd) {
  if (!keysHere_ || !plan_.hasText || preview_.outcome != PreviewOutcome::Drawn) return;
  const double by = Scaled(3);
  preview::Quad q = plan_.text;
  if (selected_ == DragPart::Line) {
    const preview::P a = view_.ToPixel({preview_.plan.Geometry.D1.x, preview_.plan.Geometry.D1.y});
    const preview::P b = view_.ToPixel({preview_.plan.Geometry.D2.x, preview_.plan.Geometry.D2.y});
    q = {a, b, b, a};
  }
  const std::array<POINT, 4> frame = Grown(q, by);
  HDC dc = ::GetDC(hwnd);
  if (dc == nullptr) return;
  const preview::Rect area = plan_.DrawingArea();
  ::IntersectClipRect(dc, static_cast<int>(area.x1), static_cast<int>(area.y1), static_cast<int>(area.x2),
                      static_cast<int>(area.y2));
  HPEN pen = ::CreatePen(PS_DOT, 1, Rgb(preview::kGuideInk));
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  ::SetBkMode(dc, TRANSPARENT);
  ::Polygon(dc, frame.data(), static_cast<int>(frame.size()));
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);
  ::ReleaseDC(hwnd, dc);
}

}  // namespace kx52::win32
