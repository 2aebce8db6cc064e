// The dimensions the drag's table tests run on, and the construction's
// view of a point: shared by DragPlacementTest.cpp and DragTextTest.cpp.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "dimension/Construction.h"
#include "dimension/IndicatedPoints.h"
#include "exchange/JwwGaibu.h"

namespace kx52::dragtest {

// One dimension to drag on: the picked line (group `lineGroup`), point 2 and
// point 3, with the current group 0 at scale 100.
struct Dim {
  const char* name;
  double x1, y1, x2, y2;
  Pt p2, p3;
  int lineGroup;
  double lineScale;
};

inline const Dim kDims[] = {
    {"horizontal", 0, 0, 0, 100, {100, 50}, {50, 150}, 0, 100},
    {"mirrored", 0, 0, 0, 100, {-100, 50}, {-50, 150}, 0, 100},
    {"vertical", 0, 0, 100, 0, {50, 200}, {-40, 100}, 0, 100},
    {"135 degrees", 0, 0, -100, -100, {300, 0}, {200, 200}, 0, 100},
    {"line in a group of scale 50", 0, 0, 0, 50, {100, 50}, {50, 150}, 1, 50},
};

struct Model {
  TJGdata jg;
  DimGeometry g;
};

inline void Build(Model& m, const Dim& d) {
  TJGdata& jg = m.jg;
  jg.LGrpScale[0] = 100;
  jg.LGrpScale[1] = d.lineScale;
  jg.CurLGrp = 0;
  TJwwEntLine line;
  line.x1 = d.x1, line.y1 = d.y1, line.x2 = d.x2, line.y2 = d.y2;
  line.att.Attr = kDimensionAttr;
  line.att.LGrp = d.lineGroup;
  jg.EntLine.assign(1, line);
  jg.EntLineN = 1;
  jg.IPoints[kMeasuredPoint] = {true, d.p2.x, d.p2.y, 0};
  jg.IPoints[kLinePoint] = {true, d.p3.x, d.p3.y, 0};
  DimSettings ds;
  ds.TextGap = 0.01;
  ASSERT_EQ(PlanGeometry(jg, ds, m.g), Refusal::None) << d.name;
}

// The model of a random dimension's makings: the picked line from `a`,
// `extension` long in direction `turn` (radians); point 2 `length` across it
// and `at2` along, point 3 half as far across and `at3` along; the drawing
// at `scale`; into `jg`, fresh.
inline void PickedLineModel(TJGdata& jg, Pt a, double turn, double extension, double length, double at2,
                            double at3, double scale) {
  const Pt along = {std::cos(turn), std::sin(turn)};
  const Pt across = {along.y, -along.x};
  jg.LGrpScale[0] = scale;
  jg.CurLGrp = 0;
  TJwwEntLine line;
  line.x1 = a.x, line.y1 = a.y;
  line.x2 = a.x + extension * along.x, line.y2 = a.y + extension * along.y;
  line.att.Attr = kDimensionAttr;
  jg.EntLine.assign(1, line);
  jg.EntLineN = 1;
  jg.IPoints[kMeasuredPoint] = {true, a.x + length * across.x + at2 * along.x,
                                a.y + length * across.y + at2 * along.y, 0};
  jg.IPoints[kLinePoint] = {true, a.x + length / 2 * across.x + at3 * along.x,
                            a.y + length / 2 * across.y + at3 * along.y, 0};
}

inline double LocalX(const DimGeometry& g, Pt p) { return Rotate(p, g.P1, -g.Theta).x; }
inline double LocalY(const DimGeometry& g, Pt p) { return Rotate(p, g.P1, -g.Theta).y; }

// The placement mode the construction gives point 4 at `at`, for a text 8 wide.
inline int ModeAt(const DimGeometry& g, Pt at) {
  DimValueText v;
  v.PaperWidth = 8 / g.S;
  return PlanPlacement(g, v, at).Mode;
}

}  // namespace kx52::dragtest
