// The construction's planning steps on small hand-made inputs, and the
// refusal of numbers that cannot be written.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "dimension/Construction.h"
#include "exchange/JwwGaibu.h"

using namespace kx52;

namespace {

// "." and ",", the separators of every fixture.
const NumberFormat kDot{};

// A model with one picked line (dimension attribute) and points 2 to 4.
void Prepare(TJGdata& jg, TJwwEntLine line, Pt p2, Pt p3, Pt p4) {
  line.att.Attr = kDimensionAttr;
  jg.EntLine.assign(1000, TJwwEntLine{});
  jg.EntLine[0] = line;
  jg.EntLineN = 1;
  jg.EntNo.assign(1000, TJwwEntNo{});
  jg.EntNo[0] = {kEntLine, 0};
  jg.EntN = 1;
  jg.IPoints[2] = {true, p2.x, p2.y, 0};
  jg.IPoints[3] = {true, p3.x, p3.y, 0};
  jg.IPoints[4] = {true, p4.x, p4.y, 0};
  jg.S_Init();
}

TJwwEntLine Line(double x1, double y1, double x2, double y2) {
  TJwwEntLine l;
  l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  return l;
}

// A horizontal dimension built by hand: P1 = D1 = (0, 0), second extension
// line at local x = xe, dimension line at y = 0, S = 1, TextGap 0.5.
DimGeometry Horizontal(double xs, double xe) {
  DimGeometry g;
  g.S = 1;
  g.P1 = {xs, 0};
  g.Theta = 0;
  g.R2 = {xe, 0};
  g.R3 = {xs, 0};
  g.D1 = {xs, 0};
  g.D2 = {xe, 0};
  g.TextGap = 0.5;
  return g;
}

}  // namespace

// Text placement on a horizontal dimension from 0 to 100 with a text 10 wide.
TEST(Construction, PlacementModes) {
  struct Case {
    const char* what;
    double xs, xe, xt;
    int mode;
    double outside, tx;
  };
  const Case cases[] = {
      {"between: centred", 0, 100, 50, 0, 0, 45},
      {"before the start", 0, 100, -20, 1, 30, -30},
      {"on the start line", 0, 100, 0, 1, 10, -10},
      {"just inside the start", 0, 100, 5e-11, 1, 10 - 5e-11, -10 + 5e-11},
      {"beyond the end", 0, 100, 130, 2, 40, 130},
      {"on the end line", 0, 100, 100, 2, 10, 100},
      {"mirrored, beyond the start", 100, 0, 130, 1, 40, 130},
      {"mirrored, beyond the end", 100, 0, -20, 2, 30, -30},
  };
  for (const Case& c : cases) {
    DimValueText v;
    v.PaperWidth = 10;
    const DimPlacement p = PlanPlacement(Horizontal(c.xs, c.xe), v, {c.xt, 30});
    EXPECT_EQ(p.Mode, c.mode) << c.what;
    EXPECT_NEAR(p.OutsideLength, c.outside, 1e-12) << c.what;
    EXPECT_NEAR(p.T.x, c.tx, 1e-12) << c.what;
    EXPECT_NEAR(p.T.y, 0.5, 1e-12) << c.what;  // the indicated y plays no part
    EXPECT_EQ(p.V.x, 10) << c.what;
    EXPECT_EQ(p.V.y, 0) << c.what;
  }
}

// The text reads from left to right or from bottom to top.
TEST(Construction, TextAngle) {
  struct Case { double theta; double angle; };
  const Case cases[] = {
      {0, 0}, {90, 90}, {90.00000000000017, 90.00000000000017}, {135, 315},
      {179.9999999999999, 359.9999999999999},
  };
  for (const Case& c : cases) {
    DimGeometry g = Horizontal(0, 100);
    g.Theta = c.theta;
    const DimPlacement p = PlanPlacement(g, DimValueText{}, {50, 0});
    EXPECT_EQ(p.TextAngle, c.angle) << "theta " << c.theta;
  }
  DimGeometry g = Horizontal(0, 100);
  g.Theta = 135;
  const DimPlacement p = PlanPlacement(g, DimValueText{}, {50, 0});
  EXPECT_NEAR(p.V.x, 7.0710678118654755, 1e-14);
  EXPECT_NEAR(p.V.y, -7.0710678118654755, 1e-14);
}

// Reversal by size: two 3 mm arrows at 15 degrees need 5.7956.
TEST(Construction, ArrowsReverseWhenTheyDoNotFit) {
  struct Case { double length; int mode; double reverseOver; bool reversed; bool extra; };
  const Case cases[] = {
      {5, 0, 2, true, true},     // do not fit: reversed, ReverseOver lines
      {6, 0, 2, false, false},   // fit: outwards, no extra lines
      {5, 0, 0, true, false},    // ReverseOver 0: no overshoot lines
      {100, 1, 2, true, true},   // text outside: reversed although they fit
  };
  for (const Case& c : cases) {
    DimGeometry g = Horizontal(0, c.length);
    g.ReverseOver = c.reverseOver;
    DimPlacement p;
    p.Mode = c.mode;
    p.OutsideLength = 30;
    DimSettings ds;
    const DimEnds e = PlanEnds(g, p, ds);
    EXPECT_EQ(e.Reversed, c.reversed) << "length " << c.length;
    EXPECT_EQ(e.End.ExtraLine, c.extra) << "length " << c.length;
    EXPECT_NEAR(e.StartSize, 2.8977774788672046, 1e-15);
    // Reversed strokes leave D1 pointing away from D2.
    EXPECT_EQ(e.Start.Stroke1.x < 0, c.reversed) << "length " << c.length;
  }
  // Under an outside text at the start, the line reaches the text's far end.
  DimPlacement p;
  p.Mode = 1;
  p.OutsideLength = 30;
  DimGeometry g = Horizontal(0, 100);
  g.ReverseOver = 2;
  const DimEnds e = PlanEnds(g, p, DimSettings{});
  EXPECT_NEAR(e.Start.ExtraEnd.x, -30, 1e-12);
  EXPECT_NEAR(e.End.ExtraEnd.x, 102, 1e-12);  // ReverseOver 2 at the other end
}

TEST(Construction, MarkerSizesScaleWithMarkScaleOnly) {
  DimSettings ds;
  ds.StartMark = 1;
  ds.EndMark = 0;
  ds.MarkScale = 2;
  DimGeometry g = Horizontal(0, 1000);
  g.S = 100;
  const DimEnds e = PlanEnds(g, DimPlacement{}, ds);
  EXPECT_EQ(e.StartSize, 1500);                     // 7.5 * 2 * 100
  EXPECT_NEAR(e.EndSize, 289.77774788672046, 1e-9);  // arrows ignore MarkScale
  EXPECT_FALSE(e.Start.Arrow);
  EXPECT_EQ(e.Start.MarkCode, 1);
}

// The room each end code takes along the dimension line, paper mm: an
// arrow by its strokes, the markers by their shape (MarkScale 1, S 1).
TEST(Construction, EndSizeOfEveryEndCode) {
  const double slanted = std::sqrt(2.0) * 1.25;
  const double sizes[12] = {2.8977774788672046, 7.5, 1.25, 1.25, 1.25, 1.25, 7.5, 1.25,
                            slanted, 7.5, slanted, 7.5};
  for (int code = 0; code < 12; ++code) {
    DimSettings ds;
    ds.StartMark = code;
    ds.EndMark = code;
    const DimEnds e = PlanEnds(Horizontal(0, 1000), DimPlacement{}, ds);
    EXPECT_NEAR(e.StartSize, sizes[code], 1e-15) << "end code " << code;
    EXPECT_NEAR(e.EndSize, sizes[code], 1e-15) << "end code " << code;
  }
}

// Value texts of the dialog's options.
TEST(Construction, ValueText) {
  struct Case {
    const char* what;
    double length;
    int precision, rounding, zero, unit;
    bool comma, addUnit, fullWidth;
    std::u16string prefix, suffix, text;
  };
  const Case cases[] = {
      {"grouped", 1234.56, 0, 2, 0, 0, true, false, false, u"", u"", u"1,235"},
      {"grouped full width with unit", 1234.56, 0, 2, 0, 0, true, true, true, u"", u"", u"１，２３５mm"},
      {"zeros kept", 1200, 3, 2, 1, 0, false, false, false, u"", u"", u"1200.000"},
      {"zeros stripped", 1200, 3, 2, 0, 0, false, false, false, u"", u"", u"1200"},
      {"metres", 2500, 2, 2, 1, 1, false, false, false, u"", u"", u"2.50"},
      {"metres with unit", 2500, 2, 2, 0, 1, false, true, false, u"", u"", u"2.5ｍ"},
      {"blank prefix dropped", 1200, 0, 2, 0, 0, false, false, false, u"   ", u"", u"1200"},
      {"prefix keeps its space", 1200, 0, 2, 0, 0, false, false, false, u"R ", u"", u"R 1200"},
      {"suffix after the unit", 10, 0, 2, 0, 0, false, true, false, u"", u"以上", u"10mm以上"},
      {"snapped before truncation", 63.999999999999915, 3, 0, 0, 0, false, false, false, u"", u"", u"64"},
      {"exact half rounds up", 120.49999999999999, 0, 2, 0, 0, false, false, false, u"", u"", u"121"},
      {"round up", 1.231, 2, 1, 0, 0, false, false, false, u"", u"", u"1.24"},
  };
  TJGdata jg;
  for (const Case& c : cases) {
    DimSettings ds;
    ds.Precision = c.precision;
    ds.Rounding = c.rounding;
    ds.ZeroDisplay = c.zero;
    ds.ValueUnit = c.unit;
    ds.Comma = c.comma;
    ds.AddUnit = c.addUnit;
    ds.FullWidth = c.fullWidth;
    ds.Prefix = c.prefix;
    ds.Suffix = c.suffix;
    EXPECT_EQ(PlanValueText(jg, ds, c.length, kDot).Text, c.text) << c.what;
  }
}

// The number of the value text in the user's separators; trimming the zeros
// looks for the decimal separator that the number was formatted with.
TEST(Construction, ValueTextInTheUsersSeparators) {
  struct Case {
    const char* what;
    NumberFormat fmt;
    double length;
    int precision, zero;
    bool comma, fullWidth;
    std::u16string text;
  };
  const NumberFormat commaDot{u',', u'.'};
  const NumberFormat commaSpace{u',', u' '};
  const Case cases[] = {
      {"a grouped thousand keeps its zeros", commaDot, 1000, 3, 0, true, false, u"1.000"},
      {"zeros after the decimal comma go", commaDot, 12.5, 3, 0, false, false, u"12,5"},
      {"zeros kept", commaDot, 12.5, 3, 1, false, false, u"12,500"},
      {"grouped with a fraction", commaDot, 1234567.891, 2, 1, true, false, u"1.234.567,89"},
      {"grouped and trimmed", commaDot, 1234567.5, 3, 0, true, false, u"1.234.567,5"},
      {"a space groups", commaSpace, 1234.5, 1, 1, true, false, u"1 234,5"},
      {"a space groups, nothing after the comma", commaSpace, 2000, 2, 0, true, false, u"2 000"},
      {"full width", commaDot, 12.5, 1, 0, false, true, u"１２，５"},
      {"the default: a grouped thousand trimmed", kDot, 1000, 3, 0, true, false, u"1,000"},
      {"the default: a decimal point trimmed", kDot, 12.5, 3, 0, false, false, u"12.5"},
  };
  TJGdata jg;
  for (const Case& c : cases) {
    DimSettings ds;
    ds.Precision = c.precision;
    ds.ZeroDisplay = c.zero;
    ds.Comma = c.comma;
    ds.FullWidth = c.fullWidth;
    EXPECT_EQ(PlanValueText(jg, ds, c.length, c.fmt).Text, c.text) << c.what;
  }
}

// Refusals of the picked line: none at all, or one whose ends coincide
// (closer than 1e-10), which is tested before the dimension attribute.
TEST(Construction, PickedLineRefusals) {
  struct Case {
    const char* what;
    TJwwEntLine line;
    bool dimensionAttr;
    Refusal refusal;
  };
  const Case cases[] = {
      {"ends coincide", Line(5, 5, 5, 5), true, Refusal::LineWithoutLength},
      {"ends 9e-11 apart", Line(5, 5, 5, 5 + 9e-11), true, Refusal::LineWithoutLength},
      {"ends coincide, no dimension attribute", Line(5, 5, 5, 5), false, Refusal::LineWithoutLength},
      {"ends 2e-10 apart", Line(0, 0, 0, 2e-10), true, Refusal::None},
      {"a real line without the attribute", Line(0, 0, 0, 10), false, Refusal::NotDimension},
  };
  for (const Case& c : cases) {
    TJGdata jg;
    Prepare(jg, c.line, {50, 0}, {20, 20}, {20, 25});
    if (!c.dimensionAttr) jg.EntLine[0].att.Attr = 0;
    DimPlan plan;
    EXPECT_EQ(PlanDimension(jg, {}, kDot, plan), c.refusal) << c.what;
    if (c.refusal != Refusal::None) {
      EXPECT_EQ(jg.t_MemN, 0) << c.what;
    }
  }
  EXPECT_EQ(RefusalMessage(Refusal::LineWithoutLength), u"線分が選択されていませんので作図出来ません");
  TJGdata empty;
  DimPlan plan;
  EXPECT_EQ(PlanDimension(empty, {}, kDot, plan), Refusal::NoLine);
}

TEST(Construction, TextTypeOfTheValue) {
  TJGdata jg;
  jg.Mojisyu[1] = {1, 1.5, 0.1, 4};
  jg.Mojisyu[5] = {5, 5.5, 0.5, 6};
  jg.CurMjsW = 2.5, jg.CurMjsH = 3, jg.CurMjsD = 0.25, jg.CurMjsC = 7;
  struct Case { int textType; Integer curMjs; Integer mjs; double w; Integer c; };
  const Case cases[] = {
      {5, 0, 5, 5, 6},    // a numbered type chosen in the dialog
      {0, 0, 0, 2.5, 7},  // the current free size
      {0, 5, 5, 5, 6},    // the current numbered type
      {0, 12, 1, 1, 4},   // an out-of-range current type falls back to type 1
  };
  for (const Case& c : cases) {
    jg.CurMjs = c.curMjs;
    DimSettings ds;
    ds.TextType = c.textType;
    const DimValueText v = PlanValueText(jg, ds, 10, kDot);
    EXPECT_EQ(v.Mjs, c.mjs) << "type " << c.textType << " current " << c.curMjs;
    EXPECT_EQ(v.W, c.w) << "type " << c.textType << " current " << c.curMjs;
    EXPECT_EQ(v.C, c.c) << "type " << c.textType << " current " << c.curMjs;
  }
}

// Numbers that cannot be written refuse the construction before anything is
// emitted, and leave the picked line as it was read.
TEST(Construction, NonFiniteValuesRefuse) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    TJwwEntLine line;
    Pt p2, p3;
    double scale0;
    DimSettings ds;
    Integer curMjs = 1;  // the host's current text type, put back at the end
    double curMjsW = 2.0;
  };
  DimSettings markers;
  markers.StartMark = 3;
  markers.MarkScale = inf;
  DimSettings textGap;
  textGap.TextGap = inf;
  DimSettings extOver;
  extOver.ExtOver = inf;
  DimSettings numbered;  // the value takes type 5, so only the restored current type is free
  numbered.TextType = 5;
  const Case cases[] = {
      {"scale 0 of the current group", Line(0, -10, 0, 30), {50, 0}, {20, 20}, 0, {}},
      {"coordinates whose distance overflows", Line(-1e308, 0, -1e308, 10), {1e308, 0}, {0, 20}, 1, {}},
      {"infinite marker scale", Line(0, -10, 0, 30), {50, 0}, {20, 40}, 1, markers},
      {"infinite text gap", Line(0, -10, 0, 30), {50, 0}, {20, 20}, 1, textGap},
      {"infinite overshoot lengthens to infinity", Line(0, -10, 0, 30), {50, 0}, {20, 20}, 1, extOver},
      {"infinite width of the current free text type", Line(0, -10, 0, 30), {50, 0}, {20, 20}, 1,
       numbered, 0, inf},
  };
  for (const Case& c : cases) {
    TJGdata jg;
    Prepare(jg, c.line, c.p2, c.p3, {20, 25});
    jg.LGrpScale[0] = c.scale0;
    jg.CurMjs = c.curMjs;
    jg.CurMjsW = c.curMjsW;
    DimPlan plan;
    EXPECT_EQ(PlanDimension(jg, c.ds, kDot, plan), Refusal::NotFinite) << c.what;
    EXPECT_EQ(jg.t_MemN, 0) << c.what;
    EXPECT_EQ(jg.EntLine[0].y1, c.line.y1) << c.what;
    EXPECT_EQ(jg.EntLine[0].y2, c.line.y2) << c.what;
  }
}

// An infinite gap only suppresses the second extension line: nothing
// non-finite is written, so the dimension is drawn.
TEST(Construction, InfiniteGapDrawsWithoutSecondExtensionLine) {
  TJGdata jg;
  Prepare(jg, Line(0, -10, 0, 30), {50, 0}, {20, 20}, {20, 25});
  DimSettings ds;
  ds.ExtGap = std::numeric_limits<double>::infinity();
  DimPlan plan;
  ASSERT_EQ(PlanDimension(jg, ds, kDot, plan), Refusal::None);
  EXPECT_FALSE(plan.Geometry.SecondExtension);
}

// Lengthening: the end facing the dimension line moves ExtOver past it, in
// the line's own layer group's units; a crossing dimension line changes nothing.
TEST(Construction, Lengthening) {
  struct Case {
    const char* what;
    TJwwEntLine line;
    Integer group;
    double y3;
    double x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"beyond the second end", Line(0, 0, 0, 10), 0, 20, 0, 0, 0, 22},
      {"beyond the first end", Line(0, 0, 0, 10), 0, -20, 0, -22, 0, 10},
      {"crossing between the ends", Line(0, 0, 0, 10), 0, 4, 0, 0, 0, 10},
      {"just above the first end", Line(0, 0, 0, 10), 0, 0.5, 0, -1.5, 0, 10},
      {"drawn downwards, beyond its first end", Line(0, 10, 0, 0), 0, 20, 0, 22, 0, 0},
      {"other layer group (scale 50, current 100)", Line(0, 0, 0, 10), 1, 30, 0, 0, 0, 16},
  };
  for (const Case& c : cases) {
    TJGdata jg;
    TJwwEntLine line = c.line;
    line.att.LGrp = c.group;
    Prepare(jg, line, {5, 0}, {3, c.y3}, {3, c.y3});
    jg.LGrpScale[0] = 100;
    jg.LGrpScale[1] = 50;
    if (c.group == 0) jg.LGrpScale[0] = 1;
    DimSettings ds;
    ds.ExtOver = c.group == 0 ? 2 : 0.02;
    ds.ExtGap = 0;
    DimPlan plan;
    ASSERT_EQ(PlanDimension(jg, ds, kDot, plan), Refusal::None) << c.what;
    const DimGeometry& g = plan.Geometry;
    EXPECT_NEAR(g.LineX1, c.x1, 1e-12) << c.what;
    EXPECT_NEAR(g.LineY1, c.y1, 1e-12) << c.what;
    EXPECT_NEAR(g.LineX2, c.x2, 1e-12) << c.what;
    EXPECT_NEAR(g.LineY2, c.y2, 1e-12) << c.what;
  }
}
