// Guarded reads of the exchange model: indexes the reader normally keeps in
// range, checked anyway so that no input can make the construction or the
// settings file read outside a list.
#pragma once

#include "dimension/Pt.h"
#include "exchange/JwwGaibu.h"

namespace kx52 {

// LGrpScale[g]; 0 for a group outside 0..15.
inline double LayerGroupScale(const TJGdata& jg, Integer g) {
  if (g < 0 || g >= static_cast<Integer>(jg.LGrpScale.size())) return 0.0;
  return jg.LGrpScale[static_cast<std::size_t>(g)];
}

// The x and y of IPoints[n]; (0, 0) when the list is shorter.
inline Pt IndicatedPoint(const TJGdata& jg, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= jg.IPoints.size()) return {};
  const TJwwIndPoint& p = jg.IPoints[static_cast<std::size_t>(n)];
  return {p.x, p.y};
}

}  // namespace kx52
