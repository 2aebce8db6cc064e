// The live preview beside the dialog: an owned, non-activating window that
// draws what OK would write (or the message that would stop it) with GDI.
// It follows the dialog, updates on every control change, and is toggled by
// F2 and by an item of the dialog's system menu. The value text and the
// dimension line can be dragged in it (indicated points 4 and 3, with the
// snaps of preview/DragPlacement.h); the wheel zooms about the pointer, the
// middle button pans, a click in the overview moves the detail, and its
// context menu and keys of the dialog take the points back or change the
// view. A click in it makes it the arrow keys' target while the keyboard
// focus stays in the dialog (PreviewKeys.cpp). The page is
// preview/PreviewPage.h's, as kx52-batch --svg draws it.
#pragma once

#include <windows.h>

#include <functional>

#include "preview/DragPlacement.h"
#include "dimension/MovedPoints.h"
#include "drawing/DisplayList.h"
#include "preview/PreviewLegend.h"
#include "preview/PreviewModel.h"
#include "dialog/PreviewSettings.h"
#include "window/Screen.h"
#include "drawing/Page.h"
#include "drawing/View.h"

namespace kx52::win32 {

// The form's moved points, for the drag: the current ones, and a setter that
// puts new ones into the form's model.
struct PointAccess {
  std::function<PointMoves()> Get;
  std::function<void(const PointMoves&)> Set;
  std::function<HostPoints()> Host;
};

// Keys of the dialog that the preview answers; the dialog's controls use
// none of them (the combo boxes open with F4 and Alt+Down).
inline constexpr UINT kKeyToggle = VK_F2;
inline constexpr UINT kKeyTextBack = VK_F5;
inline constexpr UINT kKeyLineBack = VK_F6;
inline constexpr UINT kKeyFit = VK_F7;

class PreviewWindow {
 public:
  PreviewWindow() = default;
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  // Creates the hidden window owned by `dialog` and hooks the dialog's system
  // menu, moves and control notifications. `source` makes the preview of the
  // dialog as it stands.
  bool Create(HINSTANCE instance, HWND dialog, std::function<Preview()> source);
  void SetPointAccess(PointAccess access) { points_ = std::move(access); }

  // The state saved in the settings file: size in 96-DPI pixels, 0 for the default.
  void Restore(const PreviewState& state);
  PreviewState State() const;

  void SetOpen(bool open);
  bool IsOpen() const { return open_; }
  void Toggle() { SetOpen(!open_); }
  // F2, F5, F6, F7 from any control of the dialog, Escape while a drag goes
  // on, and the arrow keys, Tab and Escape while the preview is their target
  // (a click in the preview, until a click in the dialog, Escape or F2);
  // true when the key was taken. Sees every queued message: a click in the
  // dialog gives the keys back to it.
  bool TakeKey(const MSG& msg);
  // Recomputes the preview and repaints (nothing while closed).
  void Update();

  LRESULT Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT DialogHook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  // PreviewWindow.cpp: the window, its place beside the dialog, the dialog's hooks.
  int Dpi() const;
  int Scaled(int v) const { return Scale(v, Dpi()); }
  void Place();
  SIZE WantedSize() const;
  // PreviewPaint.cpp: the page drawn with GDI.
  void OnPaint(HWND hwnd);
  void Paint(HDC dc, const RECT& client);
  void PaintMessage(HDC dc, const preview::Page& page);
  void PaintRecords(HDC dc);
  void PaintTexts(HDC dc);
  void PaintPoints(HDC dc);
  void PaintGuides(HDC dc);
  void PaintOverview(HDC dc);
  void PaintLegend(HDC dc);
  // PreviewInput.cpp: the mouse, the drag, the view's zoom and pan.
  bool Mouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Wheel(HWND hwnd, WPARAM wp, LPARAM lp);
  void MouseMove(HWND hwnd, WPARAM wp, LPARAM lp);
  void BeginPan(HWND hwnd, LPARAM lp);
  void EndPan(HWND hwnd);
  void SetMoveCursor(HWND hwnd);
  void ShowRule(ViewRule rule);
  void FitKey();
  bool InOverview(LPARAM lp) const;
  void MoveDetail(LPARAM lp);
  bool ShowMarkedPoint(LPARAM lp);
  bool EdgeScroll(POINT at);
  void OnTimer();
  kx52::Pt AtPixel(LPARAM lp) const;
  DragPart PartUnder(LPARAM lp) const;
  struct Drag;
  Drag Grip(DragPart part, kx52::Pt grab) const;
  Placed Dragged(const Drag& d, kx52::Pt delta, bool snap, PointMoves& moves) const;
  void BeginDrag(DragPart part, LPARAM lp);
  void DragTo(LPARAM lp, bool snap);
  void EndDrag(bool cancel);
  void TakeBack(bool text, bool line);
  void ContextMenu(LPARAM lp);
  // PreviewKeys.cpp: the arrow keys' target, the keys' moves, the focus mark.
  void SetKeysHere(bool here);
  void Arrow(UINT key, bool ctrl);
  void SnapKey(kx52::Pt towards);
  bool KeyDragGoesOn() const;
  void PaintFocusMark(HWND hwnd);
  // PreviewProbe.cpp
  LRESULT Probe(WPARAM query, LPARAM part) const;  // PreviewProbe.h

  HWND hwnd_ = nullptr;
  HWND dialog_ = nullptr;
  bool open_ = false;
  // How the view follows the window's size until the user zooms or pans:
  // the first view's rule, or the whole drawing.
  ViewRule rule_ = ViewRule::First;
  preview::View view_;
  preview::PagePlan plan_;  // as last painted
  bool overviewHidden_ = false;
  bool keepInSight_ = false;    // the next paint pans the value text into sight
  bool movingDetail_ = false;   // a drag in the overview
  bool sized_ = false;          // the user resized the window in this size-move
  PreviewState userSize_;       // the size the user gave the window (96-DPI pixels, 0 default)
  PointAccess points_;
  struct Drag {
    DragPart part = DragPart::None;
    kx52::Pt grab;          // drawing point under the pointer at the press
    kx52::Pt start;         // the point (4 or 3) at the press
    PointMoves before;      // what Escape restores
    DimGeometry frame;      // the construction's frame at the press
    kx52::Pt host;          // the host's point 3
    TextGrip text;          // the value text at the press
    preview::Box context;   // where the dimension attached at the press: edge scrolling's bound
    PlaceSnap snap = PlaceSnap::None;
  };
  Drag drag_;
  bool edgeTicking_ = false;  // the edge timer runs
  // The arrow keys: whether they move a part of the preview, which one, and
  // the moves of one key after another, a drag whose pointer each key moves
  // by a pixel while nothing else happens in between.
  bool keysHere_ = false;
  DragPart selected_ = DragPart::Text;
  bool clicking_ = false;  // the left button is down and has not moved since it went down
  POINT clickAt_{};
  struct KeyDrag {
    Drag drag;               // part None: none goes on
    POINT pixels{};          // the pointer's way from the press, pixels
    double scale = 0.0;      // the view's scale it was made in
    PointMoves set;          // what its last key set
  };
  KeyDrag keyDrag_;
  PlaceSnap lastSnap_ = PlaceSnap::None;
  bool panning_ = false;
  POINT panFrom_{};
  preview::View panView_;
  std::function<Preview()> source_;
  Preview preview_;
};

// The system-menu command of the preview.
inline constexpr UINT kIdPreviewMenu = 0x0F10;

}  // namespace kx52::win32
