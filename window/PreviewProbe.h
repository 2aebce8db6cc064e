// What the preview window tells another program that asks (test drivers,
// automation): the registered message kPreviewProbe, sent to the preview
// window, answers where the indicated points stand and where the parts that
// can be dragged are on screen. One table for the window and its askers.
#pragma once

#include <windows.h>

namespace kx52::win32 {

inline constexpr wchar_t kPreviewProbe[] = L"kx52.PreviewProbe";

// wParam of the probe; lParam picks a part of the answer where noted.
enum PreviewProbeQuery : WPARAM {
  // Points 3 and 4 as the model holds them: the bits of the doubles, in
  // 32-bit pieces so that 32-bit builds answer too (lParam 0 x low, 1 x high,
  // 2 y low, 3 y high).
  kProbeLinePoint = 3,
  kProbeTextPoint = 4,
  // Screen pixels (lParam 0 x, 1 y) of the value text's centre, of the
  // dimension line's start D1 and of its end D2.
  kProbeTextPixel = 10,
  kProbeStartPixel = 11,
  kProbeEndPixel = 12,
  // The value text's box as drawn, screen pixels (lParam 0 left, 1 top,
  // 2 right, 3 bottom), and its height in pixels (lParam 4); the drawing
  // area's box (lParam 5 left, 6 top, 7 right, 8 bottom), screen pixels.
  kProbeTextBox = 13,
  // During a drag: where the dimension attached at the press (the box that
  // edge scrolling keeps the pointer within a drawing area's width of),
  // screen pixels of the current view (lParam 0 left, 1 top, 2 right,
  // 3 bottom); kProbeNone without a drag.
  kProbeDragContext = 14,
  // The snap of the last drag (preview/DragPlacement.h PlaceSnap, as a number).
  kProbeLastSnap = 20,
  // How the view is chosen (preview/PreviewLegend.h ViewRule, as a number), and
  // whether the overview is shown (1) or not (0).
  kProbeViewRule = 21,
  kProbeOverview = 22,
  // Whether the arrow keys move a part of the preview (lParam 0: 1 or 0),
  // and which (lParam 1: preview/DragPlacement.h DragPart, as a number).
  kProbeKeys = 23,
};

// The answer when the preview shows no drawing.
inline constexpr LRESULT kProbeNone = -1;

}  // namespace kx52::win32
