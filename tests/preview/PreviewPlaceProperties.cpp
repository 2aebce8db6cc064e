// The preview window's place beside the dialog as rules over generated
// screens: work areas of any size and place, the dialog inside, partly or
// wholly off them or larger than them, at 96 to 288 DPI (its size, caption,
// buttons, the preview's wanted and minimum sizes scaled), the user's size
// of the preview or the default one.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "dialog/FormDesign.h"
#include "preview/PreviewPage.h"
#include "preview/PreviewPlace.h"
#include "support/MyFunc.h"

using namespace kx52;

namespace kx52 {
std::ostream& operator<<(std::ostream& os, const PixelRect& r) {
  return os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}
std::ostream& operator<<(std::ostream& os, PixelSize s) { return os << s.Width << " x " << s.Height; }
}  // namespace kx52

namespace {

// One screen and dialog as the window meets them.
struct Scene {
  PixelRect work;
  int dpi = kDesignDpi;
  PixelRect dialog;
  std::vector<PixelRect> keep;  // the caption, OK and Cancel
  PixelSize wanted, minimum;
};

std::ostream& operator<<(std::ostream& os, const Scene& s) {
  os << "work " << s.work << ", " << s.dpi << " DPI, dialog " << s.dialog << ", wanted " << s.wanted
     << ", minimum " << s.minimum << ", keep";
  for (const PixelRect& k : s.keep) os << " " << k;
  return os;
}

int Scaled(int v, int dpi) { return ScalePixels(v, dpi); }

// Drawn inside a property: each number is shown and shrunk by rapidcheck.
Scene AnyScene() {
  Scene s;
  const int x = *rc::gen::inRange(-3000, 3000), y = *rc::gen::inRange(-2000, 2000);
  s.work = {x, y, x + *rc::gen::inRange(150, 4000), y + *rc::gen::inRange(120, 2500)};
  s.dpi = *rc::gen::inRange(96, 289);
  // The dialog: the designed client area at the DPI in a frame of the system's.
  const design::WindowDesign& form = design::Form1Design();
  const int border = Scaled(*rc::gen::inRange(0, 9), s.dpi), caption = Scaled(*rc::gen::inRange(18, 41), s.dpi);
  const int w = Scaled(form.ClientWidth, s.dpi) + 2 * border, h = Scaled(form.ClientHeight, s.dpi) + caption + border;
  // Anywhere from wholly left of (above) the work area to wholly right of (below) it.
  const int left = *rc::gen::inRange(s.work.Left - w - 400, s.work.Right + 400);
  const int top = *rc::gen::inRange(s.work.Top - h - 300, s.work.Bottom + 300);
  s.dialog = {left, top, left + w, top + h};
  s.keep = DialogKeepClear(s.dialog, {left + border, top + caption}, s.dpi);
  // The preview: the user's size or the default one; the window's minimum or another.
  const bool userSize = *rc::gen::arbitrary<bool>();
  const PixelSize wanted = userSize ? PixelSize{*rc::gen::inRange(40, 2000), *rc::gen::inRange(40, 1500)}
                                    : PixelSize{kPreviewDefaultWidth, kPreviewDefaultHeight};
  const bool ownMinimum = *rc::gen::arbitrary<bool>();
  const PixelSize minimum = ownMinimum ? kPreviewMinimumSize
                                       : PixelSize{*rc::gen::inRange(1, 800), *rc::gen::inRange(1, 600)};
  s.wanted = {Scaled(wanted.Width, s.dpi), Scaled(wanted.Height, s.dpi)};
  s.minimum = {Scaled(minimum.Width, s.dpi), Scaled(minimum.Height, s.dpi)};
  return s;
}

PixelRect PlaceOf(const Scene& s) { return PlaceBeside(s.dialog, s.work, s.wanted, s.minimum, s.keep); }

// The parts of the work area on each side of the dialog: right, left, below,
// above. A dialog off the work area on a side leaves all of it there.
std::vector<PixelRect> Rooms(const Scene& s) {
  const PixelRect& w = s.work;
  const PixelRect& d = s.dialog;
  return {{std::max(d.Right, w.Left), w.Top, w.Right, w.Bottom},
          {w.Left, w.Top, std::min(d.Left, w.Right), w.Bottom},
          {w.Left, std::max(d.Bottom, w.Top), w.Right, w.Bottom},
          {w.Left, w.Top, w.Right, std::min(d.Top, w.Bottom)}};
}

bool Holds(const PixelRect& room, PixelSize size) { return room.Width() >= size.Width && room.Height() >= size.Height; }

// The largest size up to the wanted one that a room holds.
PixelSize Fit(const PixelRect& room, PixelSize wanted) {
  return {std::min(wanted.Width, room.Width()), std::min(wanted.Height, room.Height())};
}

bool AtLeast(PixelSize s, PixelSize minimum) { return s.Width >= minimum.Width && s.Height >= minimum.Height; }

long long Area(PixelSize s) { return static_cast<long long>(s.Width) * s.Height; }

bool RoomForTheWanted(const Scene& s) {
  const std::vector<PixelRect> rooms = Rooms(s);
  return Holds(rooms[0], s.wanted) || Holds(rooms[1], s.wanted);
}

bool RoomForTheMinimum(const Scene& s) {
  const std::vector<PixelRect> rooms = Rooms(s);
  return std::any_of(rooms.begin(), rooms.end(),
                     [&](const PixelRect& r) { return AtLeast(Fit(r, s.wanted), s.minimum); });
}

// `v` moved by the least amount into [low, high].
int Nearest(int v, int low, int high) { return std::clamp(v, low, high); }

bool ClearOf(const PixelRect& r, const std::vector<PixelRect>& keep) {
  return std::none_of(keep.begin(), keep.end(), [&](const PixelRect& k) { return Overlap(r, k); });
}

// Whether a window of `size` has any place in `work` that covers none of
// `keep`. Every such place can slide left and then up until an edge of the
// work area or of a kept rectangle stops it, so these corners are all to try.
bool AnyClearPlace(const PixelRect& work, PixelSize size, const std::vector<PixelRect>& keep) {
  std::vector<int> xs = {work.Left}, ys = {work.Top};
  for (const PixelRect& k : keep) xs.push_back(k.Right), ys.push_back(k.Bottom);
  for (const int x : xs) {
    for (const int y : ys) {
      const PixelRect r{x, y, x + size.Width, y + size.Height};
      if (work.Contains(r) && ClearOf(r, keep)) return true;
    }
  }
  return false;
}

}  // namespace

// Wherever the dialog is, the preview is on the work area, at least the
// minimum size (or the work area, where that is smaller) unless the user's
// own size is smaller and fits beside the dialog.
RC_GTEST_PROP(PreviewPlace, OnTheWorkAreaAtLeastTheMinimum, ()) {
  const Scene s = AnyScene();
  RC_LOG() << s << "\n";
  const PixelRect r = PlaceOf(s);
  RC_LOG() << "placed " << r << "\n";
  RC_ASSERT(s.work.Contains(r));
  if (r.Size() != s.wanted || !RoomForTheWanted(s)) {
    RC_ASSERT(r.Width() >= std::min(s.minimum.Width, s.work.Width()));
    RC_ASSERT(r.Height() >= std::min(s.minimum.Height, s.work.Height()));
  }
}

// Room for the wanted size on the dialog's right: there, touching it, its top
// the dialog's moved by the least amount onto the work area. Else the same
// on its left.
RC_GTEST_PROP(PreviewPlace, BesideAtTheWantedSizeRightElseLeft, ()) {
  const Scene s = AnyScene();
  RC_PRE(RoomForTheWanted(s));
  RC_LOG() << s << "\n";
  const std::vector<PixelRect> rooms = Rooms(s);
  const bool right = Holds(rooms[0], s.wanted);
  RC_CLASSIFY(right, "right");
  const PixelRect r = PlaceOf(s);
  RC_LOG() << "placed " << r << "\n";
  RC_ASSERT(r.Size() == s.wanted);
  RC_ASSERT(rooms[right ? 0 : 1].Contains(r));
  RC_ASSERT(!Overlap(r, s.dialog));
  if (right) RC_ASSERT(r.Left == rooms[0].Left);
  else RC_ASSERT(r.Right == rooms[1].Right);
  RC_ASSERT(r.Top == Nearest(s.dialog.Top, s.work.Top, s.work.Bottom - r.Height()));
}

// No room for the wanted size on the right or the left: the largest size, up
// to the wanted one and down to the minimum, that one of the four sides
// holds; there, touching the dialog, moved along it by the least amount.
RC_GTEST_PROP(PreviewPlace, ElseTheLargestOnASideDownToTheMinimum, ()) {
  const Scene s = AnyScene();
  RC_PRE(!RoomForTheWanted(s) && RoomForTheMinimum(s));
  RC_LOG() << s << "\n";
  const PixelRect r = PlaceOf(s);
  RC_LOG() << "placed " << r << "\n";
  const std::vector<PixelRect> rooms = Rooms(s);
  const auto side = std::find_if(rooms.begin(), rooms.end(), [&](const PixelRect& room) { return room.Contains(r); });
  RC_ASSERT(side != rooms.end());
  RC_TAG(side - rooms.begin());
  RC_ASSERT(!Overlap(r, s.dialog));
  RC_ASSERT(AtLeast(r.Size(), s.minimum));
  RC_ASSERT(AtLeast(s.wanted, r.Size()));
  for (const PixelRect& room : rooms) {
    const PixelSize fit = Fit(room, s.wanted);
    if (AtLeast(fit, s.minimum)) RC_ASSERT(Area(r.Size()) >= Area(fit));
  }
  switch (side - rooms.begin()) {
    case 0: RC_ASSERT(r.Left == side->Left); break;
    case 1: RC_ASSERT(r.Right == side->Right); break;
    case 2: RC_ASSERT(r.Top == side->Top); break;
    default: RC_ASSERT(r.Bottom == side->Bottom); break;
  }
  if (side - rooms.begin() < 2) RC_ASSERT(r.Top == Nearest(s.dialog.Top, s.work.Top, s.work.Bottom - r.Height()));
  else RC_ASSERT(r.Left == Nearest(s.dialog.Left, s.work.Left, s.work.Right - r.Width()));
}

// No side holds the minimum: over the dialog at the minimum size (or the
// work area, where that is smaller), never over its caption, OK or Cancel
// where any place on the work area leaves them in sight.
RC_GTEST_PROP(PreviewPlace, ElseOverTheDialogClearOfCaptionOkAndCancel, ()) {
  const Scene s = AnyScene();
  RC_PRE(!RoomForTheWanted(s) && !RoomForTheMinimum(s));
  RC_LOG() << s << "\n";
  const PixelRect r = PlaceOf(s);
  RC_LOG() << "placed " << r << "\n";
  const PixelSize size{std::min(s.minimum.Width, s.work.Width()), std::min(s.minimum.Height, s.work.Height())};
  RC_ASSERT(r.Size() == size);
  RC_ASSERT(s.work.Contains(r));
  const bool clearPlace = AnyClearPlace(s.work, size, s.keep);
  RC_CLASSIFY(clearPlace, "a clear place");
  if (clearPlace) RC_ASSERT(ClearOf(r, s.keep));
}

// The caption, OK and Cancel where the window has them at any DPI: the
// caption across the dialog's top down to the client area, the buttons side
// by side inside the dialog below it.
RC_GTEST_PROP(PreviewPlace, KeptClearAreTheCaptionOkAndCancel, ()) {
  const Scene s = AnyScene();
  RC_ASSERT(s.keep.size() == 3u);
  const PixelRect &caption = s.keep[0], &ok = s.keep[1], &cancel = s.keep[2];
  RC_ASSERT(caption.Left == s.dialog.Left && caption.Top == s.dialog.Top && caption.Right == s.dialog.Right);
  for (const PixelRect& b : {ok, cancel}) {
    RC_ASSERT(s.dialog.Contains(b));
    RC_ASSERT(b.Top >= caption.Bottom);
    RC_ASSERT(b.Width() > 0 && b.Height() > 0);
  }
  RC_ASSERT(ok.Right <= cancel.Left);
  RC_ASSERT(ok.Top == cancel.Top && ok.Bottom == cancel.Bottom);
}

// A window brought onto a work area moves by the least amount: not at all
// when it is on it, else to the nearer edge; one larger than the work area
// goes to its left (top) edge.
RC_GTEST_PROP(PreviewPlace, IntoTheWorkAreaByTheLeastMove, ()) {
  const int x = *rc::gen::inRange(-3000, 3000), y = *rc::gen::inRange(-2000, 2000);
  const PixelRect work{x, y, x + *rc::gen::inRange(1, 4000), y + *rc::gen::inRange(1, 2500)};
  const PixelPoint at{*rc::gen::inRange(-8000, 8000), *rc::gen::inRange(-6000, 6000)};
  const PixelSize size{*rc::gen::inRange(0, 5000), *rc::gen::inRange(0, 3000)};
  const PixelPoint moved = IntoWorkArea(work, at, size);
  auto axis = [](int v, int got, int low, int high, int length) {
    if (length > high - low) return got == low;
    // Inside, and no place inside nearer to where it was: the distance grows
    // away from `v`, so the nearest place is `v` or an end of the range.
    const int last = high - length;
    const int least = v >= low && v <= last ? 0 : std::min(std::abs(v - low), std::abs(v - last));
    return got >= low && got <= last && std::abs(got - v) == least;
  };
  RC_ASSERT(axis(at.X, moved.X, work.Left, work.Right, size.Width));
  RC_ASSERT(axis(at.Y, moved.Y, work.Top, work.Bottom, size.Height));
}
