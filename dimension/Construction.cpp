// Planning the whole dimension, the check that every number to be written is
// finite, and the emission of the records in the host's order.
#include "dimension/Construction.h"

#include <cmath>
#include <initializer_list>

#include "dimension/IndicatedPoints.h"
#include "dimension/ModelAccess.h"
#include "exchange/RecordTable.h"

namespace kx52 {
namespace {

bool Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

bool Finite(Pt p) { return Finite({p.x, p.y}); }

bool EndIsFinite(const DimEnd& e, const DimSettings& ds) {
  if (e.ExtraLine && !Finite(e.ExtraEnd)) return false;
  if (e.Arrow) return Finite(e.Stroke1) && Finite(e.Stroke2);
  return Finite({e.Angle, ds.MarkScale});
}

// Every number that reaches a record, and the measured length, must be finite.
bool PlanIsFinite(const TJGdata& jg, const DimSettings& ds, const DimPlan& plan) {
  const DimGeometry& g = plan.Geometry;
  if (!Finite({g.Length, SnapLength(g.Length)})) return false;
  if (!Finite({g.LineX1, g.LineY1, g.LineX2, g.LineY2})) return false;
  if (g.SecondExtension && !(Finite(g.E1) && Finite(g.E2))) return false;
  if (!Finite(g.D1) || !Finite(g.D2)) return false;
  // A free text size is written with its sizes; a numbered one by number only.
  if (plan.Value.Mjs == 0 && !Finite({plan.Value.W, plan.Value.H, plan.Value.D})) return false;
  if (!Finite(plan.Placement.T) || !Finite(plan.Placement.V)) return false;
  if (!EndIsFinite(plan.Ends.Start, ds) || !EndIsFinite(plan.Ends.End, ds)) return false;
  if (jg.CurMjs == 0 && !Finite({jg.CurMjsW, jg.CurMjsH, jg.CurMjsD})) return false;
  return true;
}

void EmitLine(TJGdata& jg, Pt a, Pt b) {
  jg.S_Attr(kDimensionAttr);
  jg.S_Line(a.x, a.y, b.x, b.y);
}

void EmitEnd(TJGdata& jg, const DimEnd& e, const DimSettings& ds) {
  if (e.ExtraLine) EmitLine(jg, e.At, e.ExtraEnd);
  if (e.Arrow) {
    EmitLine(jg, e.At, e.Stroke1);
    EmitLine(jg, e.At, e.Stroke2);
  } else {
    jg.S_Attr(kDimensionAttr);
    jg.S_Mark(e.At.x, e.At.y, ds.MarkScale, e.Angle, e.MarkCode);
  }
}

}  // namespace

std::u16string_view RefusalMessage(Refusal r) {
  switch (r) {
    case Refusal::None: return {};
    case Refusal::NoLine:
    case Refusal::LineWithoutLength: return u"線分が選択されていませんので作図出来ません";
    case Refusal::NotDimension:
      return u"指定した線分に寸法属性がありません（寸法補助線ではない可能性が高い）ので作図出来ません";
    case Refusal::ZeroLength: return u"寸法が「0」になりますので作図出来ません";
    case Refusal::NotFinite: return u"寸法の計算が出来ませんので作図出来ません";
  }
  return {};
}

Refusal PlanDimension(const TJGdata& jg, const DimSettings& ds, const NumberFormat& valueFormat,
                      DimPlan& plan) {
  plan = DimPlan{};
  if (Refusal r = PlanGeometry(jg, ds, plan.Geometry); r != Refusal::None) return r;
  plan.Value = PlanValueText(jg, ds, plan.Geometry.Length, valueFormat);
  plan.Placement = PlanPlacement(plan.Geometry, plan.Value, IndicatedPoint(jg, kTextPoint));
  plan.Ends = PlanEnds(plan.Geometry, plan.Placement, ds);
  if (!PlanIsFinite(jg, ds, plan)) return Refusal::NotFinite;
  return Refusal::None;
}

void EmitDimension(TJGdata& jg, const DimSettings& ds, const DimPlan& plan) {
  const DimGeometry& g = plan.Geometry;
  const DimValueText& v = plan.Value;
  const DimPlacement& p = plan.Placement;

  // The host removes what it handed over; the picked line comes back, lengthened.
  jg.SendMem(jwwrec::kClearSelection);
  TJwwEntLine& line = jg.EntLine[0];
  line.x1 = g.LineX1;
  line.y1 = g.LineY1;
  line.x2 = g.LineX2;
  line.y2 = g.LineY2;
  Integer cn = 0;
  jg.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);

  // Everything new takes the host's current attributes.
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  jg.S_Col(jg.CurCol, 0);
  jg.S_PCol(jg.CurCol, 0);
  jg.S_Ltp(jg.CurLtp, 0);
  jg.S_Wid(jg.CurWid);
  jg.S_Font(jg.CurFont);

  if (g.SecondExtension) EmitLine(jg, g.E1, g.E2);

  // The dimension line with the value text.
  if (ds.AsDimension) {
    jg.S_Mjs(v.Mjs, v.W, v.H, v.D, v.C, 0);
    jg.S_Dim(g.D1.x, g.D1.y, g.D2.x, g.D2.y, p.T.x, p.T.y, p.V.x, p.V.y, v.Text);
  } else {
    EmitLine(jg, g.D1, g.D2);
    jg.S_Mjs(v.Mjs, v.W, v.H, v.D, v.C, 0);
    jg.S_Mbs(0);
    jg.S_Attr(kDimensionAttr);
    jg.S_Text(2, p.T.x, p.T.y, p.V.x, p.V.y, v.Text);
  }

  EmitEnd(jg, plan.Ends.Start, ds);
  EmitEnd(jg, plan.Ends.End, ds);

  // Put the host's current text type back in force.
  jg.S_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC, 0);
}

}  // namespace kx52
