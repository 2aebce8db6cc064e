// The indicated points the dimension is made from, by the host's numbers
// (IPoints[n], the exchange file's "hpN"): every reader of the points, the
// preview's state included, indexes them with these.
#pragma once

namespace kx52 {

inline constexpr int kMeasuredPoint = 2;  // the second measured point (the far extension line)
inline constexpr int kLinePoint = 3;      // where the dimension line runs
inline constexpr int kTextPoint = 4;      // where the value text stands

// The three in order, as the preview marks them.
inline constexpr int kDimensionPoints[] = {kMeasuredPoint, kLinePoint, kTextPoint};

}  // namespace kx52
