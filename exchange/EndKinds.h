// The ends of a dimension line: a line arrow, or one of the host's point
// markers. This one table gives the dialog its end-mark lists (the item), the
// construction the room an end takes along the dimension line, and the
// preview the shape the host draws for a marker code, so that a marker fills
// exactly the room the dimension leaves for it.
#pragma once

#include <array>
#include <numbers>
#include <string_view>

namespace kx52 {

enum class EndShape {
  LineArrow,       // two strokes written as lines; never a marker code
  OpenTriangle,    // tip at the point, body behind it along the line
  FilledTriangle,
  OpenAngle,       // the two long sides of the triangle only
  OpenSquare,      // centred on the point
  FilledSquare,
  Circle,
  Disc,
  Wave,            // across the line at 45 degrees, centred
  Stroke,          // a straight stroke at 45 degrees, centred
};

// Marker sizes in paper mm at scale 1: the length of the arrow-like shapes,
// and half the width of those, half the side of a square, a circle's radius.
inline constexpr double kMarkerLength = 7.5;
inline constexpr double kMarkerHalf = 1.25;
// The slanted shapes run kMarkerHalf * 2 either side of the point at 45
// degrees; along the line that reaches kMarkerHalf * sqrt(2).
inline constexpr double kMarkerSlantedHalf = 2 * kMarkerHalf;
inline constexpr double kMarkerSlantedReach = std::numbers::sqrt2 * kMarkerHalf;

struct EndKind {
  std::u16string_view Item;  // the item of the dialog's end-mark lists
  // Room the end takes along the dimension line, paper mm before any scale.
  // The line arrow's follows its length and angle instead: 0 here.
  double Room;
  EndShape Shape;
};

// By item index; the index of a marker is the host's point-marker code.
// Items 1 and 11 look alike but send different codes.
inline constexpr std::array<EndKind, 12> kEndKinds = {{
    {u"線矢印", 0, EndShape::LineArrow},
    {u"△", kMarkerLength, EndShape::OpenTriangle},
    {u"□", kMarkerHalf, EndShape::OpenSquare},
    {u"Ｏ", kMarkerHalf, EndShape::Circle},
    {u"○", kMarkerHalf, EndShape::Circle},
    {u"■", kMarkerHalf, EndShape::FilledSquare},
    {u"▲", kMarkerLength, EndShape::FilledTriangle},
    {u"●", kMarkerHalf, EndShape::Disc},
    {u"～", kMarkerSlantedReach, EndShape::Wave},
    {u"＞", kMarkerLength, EndShape::OpenAngle},
    {u"／", kMarkerSlantedReach, EndShape::Stroke},
    {u"△", kMarkerLength, EndShape::OpenTriangle},
}};

// The end kind of a point-marker code; nullptr for a code that is none
// (the host knows codes below 1 too, which no end sends).
constexpr const EndKind* MarkerKind(int code) {
  if (code < 1 || code >= static_cast<int>(kEndKinds.size())) return nullptr;
  return &kEndKinds[static_cast<std::size_t>(code)];
}

}  // namespace kx52
