/*
 * Puts moved versions of indicated points 3 and 4 into the loaded model and can bring the host's
 * own back. TakeHostPoints must copy them before the first move. Each ApplyPointMoves call then
 * restores that copy and writes the moves that are set, so repeated drags do not build on one
 * another. ReadPointArgument stands apart: it checks and converts a typed pair without touching
 * the model.
 */
#include "dimension/MovedPoints.h"

#include <cmath>
#include <limits>

#include "support/MyFunc.h"

namespace kx52 {
namespace {

bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Whether StrToFloatSafe reads `text` as a number rather than giving its 0
// for anything else: [sign] digits [. digits] (or . digits) [E [sign] digits].
bool IsNumberText(std::u16string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  std::size_t digits = 0;
  for (; i < n && Digit(text[i]); ++i) ++digits;
  if (i < n && text[i] == u'.') {
    for (++i; i < n && Digit(text[i]); ++i) ++digits;
  }
  // Empty text, a lone sign or a lone point stops here; "5." and ".5" both pass.
  if (digits == 0) return false;
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    if (i >= n || !Digit(text[i])) return false;
    while (i < n && Digit(text[i])) ++i;
  }
  // Leftover characters refuse the text: in "1 ,2" X is "1 ", and its trailing space fails.
  return i == n;
}

TJwwIndPoint& Slot(TJGdata& jg, int n) { return jg.IPoints[static_cast<std::size_t>(n)]; }

bool HasSlot(const TJGdata& jg, int n) {
  return n >= 0 && static_cast<std::size_t>(n) < jg.IPoints.size();
}

}  // namespace

HostPoints TakeHostPoints(const TJGdata& jg) {
  HostPoints h;
  // Both slots must exist, because ApplyPointMoves writes them without a range check once Taken is
  // true.
  if (!HasSlot(jg, kTextPoint) || !HasSlot(jg, kLinePoint)) return h;
  h.Taken = true;
  h.Line = jg.IPoints[kLinePoint];
  h.Text = jg.IPoints[kTextPoint];
  h.Count = jg.IPointN;
  return h;
}

void PutIndicatedPoint(TJGdata& jg, int n, Pt at) {
  if (!HasSlot(jg, n)) return;
  TJwwIndPoint& p = Slot(jg, n);
  // A point the host did not send counts as one more record read.
  if (!p.flg && jg.IPointN < std::numeric_limits<Integer>::max()) ++jg.IPointN;
  p.flg = true;
  p.x = at.x;
  p.y = at.y;
}

void ApplyPointMoves(TJGdata& jg, const HostPoints& host, const PointMoves& moves) {
  if (!host.Taken) return;
  Slot(jg, kLinePoint) = host.Line;
  Slot(jg, kTextPoint) = host.Text;
  // The count goes back together with the flags. If the host sent no point 4 and the count was 3,
  // every drag of it gives 4 instead of climbing.
  jg.IPointN = host.Count;
  if (moves.Line.Set) PutIndicatedPoint(jg, kLinePoint, moves.Line.At);
  if (moves.Text.Set) PutIndicatedPoint(jg, kTextPoint, moves.Text.At);
}

std::u16string ReadPointArgument(std::u16string_view text, Pt& at) {
  const std::size_t comma = text.find(u',');
  if (comma == std::u16string_view::npos) return u"X,Y needs a comma between the two numbers";
  const std::u16string_view xs = text.substr(0, comma);
  const std::u16string_view ys = text.substr(comma + 1);
  if (ys.find(u',') != std::u16string_view::npos) return u"X,Y takes two numbers, not more";
  if (!IsNumberText(xs)) return u"X is not a number";
  if (!IsNumberText(ys)) return u"Y is not a number";
  const double x = StrToFloatSafe(xs);
  const double y = StrToFloatSafe(ys);
  if (!std::isfinite(x)) return u"X is too large";
  if (!std::isfinite(y)) return u"Y is too large";
  // Written only after every check, so a refused argument leaves the caller's point unchanged.
  at = {x, y};
  return {};
}

}  // namespace kx52
