#include "preview/PreviewPlace.h"

#include <algorithm>

#include "dialog/FormDesign.h"
#include "support/MyFunc.h"

namespace kx52 {

namespace {

// `value`, the start of a stretch of `length`, moved by the least amount
// into [low, high]; at `low` when it cannot fit.
int Into(int value, int length, int low, int high) { return std::max(low, std::min(value, high - length)); }

PixelRect At(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

}  // namespace

bool Overlap(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle fails one of the two tests by itself.
  return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) && std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}

PixelPoint IntoWorkArea(const PixelRect& work, PixelPoint at, PixelSize size) {
  return {Into(at.X, size.Width, work.Left, work.Right), Into(at.Y, size.Height, work.Top, work.Bottom)};
}

PixelRect PlaceBeside(const PixelRect& owner, const PixelRect& work, PixelSize wanted, PixelSize minimum,
                      const std::vector<PixelRect>& keepClear) {
  const int workW = work.Width(), workH = work.Height();
  // The owner's edges the window goes beside, brought onto the work area: an
  // owner over a task bar or past the screen's edge has the work area's edge
  // as its side there. Unchanged for an owner that meets the work area.
  const int right = std::max(owner.Right, work.Left), left = std::min(owner.Left, work.Right);
  const int bottom = std::max(owner.Bottom, work.Top), top = std::min(owner.Top, work.Bottom);
  // The room on each side: right, left, below, above.
  const PixelSize room[4] = {{work.Right - right, workH}, {left - work.Left, workH},
                             {workW, work.Bottom - bottom}, {workW, top - work.Top}};
  auto placed = [&](int side, int w, int h) {
    switch (side) {
      case 0: return At(right, Into(owner.Top, h, work.Top, work.Bottom), w, h);
      case 1: return At(left - w, Into(owner.Top, h, work.Top, work.Bottom), w, h);
      case 2: return At(Into(owner.Left, w, work.Left, work.Right), bottom, w, h);
      default: return At(Into(owner.Left, w, work.Left, work.Right), top - h, w, h);
    }
  };
  for (int side : {0, 1}) {
    if (room[side].Width >= wanted.Width && room[side].Height >= wanted.Height) {
      return placed(side, wanted.Width, wanted.Height);
    }
  }
  int best = -1;
  long long bestArea = 0;
  PixelSize bestSize{};
  for (int side = 0; side < 4; ++side) {
    const PixelSize s{std::min(wanted.Width, room[side].Width), std::min(wanted.Height, room[side].Height)};
    if (s.Width < minimum.Width || s.Height < minimum.Height) continue;
    const long long area = static_cast<long long>(s.Width) * s.Height;
    if (area > bestArea) best = side, bestArea = area, bestSize = s;
  }
  if (best >= 0) return placed(best, bestSize.Width, bestSize.Height);
  // Over the owner: at the work area's right edge, at a height clear of what must stay seen.
  const int w = std::min(minimum.Width, workW), h = std::min(minimum.Height, workH);
  std::vector<int> tops = {Into(owner.Top, h, work.Top, work.Bottom)};
  for (const PixelRect& k : keepClear) tops.insert(tops.end(), {k.Bottom, k.Top - h});
  for (const int x : {work.Right - w, work.Left}) {
    for (const int y : tops) {
      const PixelRect r = At(x, y, w, h);
      if (r.Top < work.Top || r.Bottom > work.Bottom) continue;
      auto covers = [&](const PixelRect& k) { return Overlap(r, k); };
      if (std::none_of(keepClear.begin(), keepClear.end(), covers)) return r;
    }
  }
  return At(work.Right - w, tops.front(), w, h);
}

std::vector<PixelRect> DialogKeepClear(const PixelRect& dialog, PixelPoint client, int dpi) {
  std::vector<PixelRect> keep = {{dialog.Left, dialog.Top, dialog.Right, client.Y}};  // the caption
  auto scaled = [dpi](int v) { return ScalePixels(v, dpi); };
  for (const design::ControlDesign& c : design::FormDesign()) {
    if (!c.IsDefault && !c.IsCancel) continue;
    // The button's parent's top left corner on the screen: its panels' scaled
    // corners added up from the client area's.
    PixelPoint at = client;
    for (const design::ControlDesign* p = design::FindControlDesign(c.Parent); p != nullptr;
         p = design::FindControlDesign(p->Parent)) {
      at.X += scaled(p->Left);
      at.Y += scaled(p->Top);
    }
    keep.push_back({at.X + scaled(c.Left), at.Y + scaled(c.Top), at.X + scaled(c.Left + c.Width),
                    at.Y + scaled(c.Top + c.Height)});
  }
  return keep;
}

}  // namespace kx52
