/*
 * Turns the dialog's state into a preview that holds either a drawing or a message. PreviewForm
 * gathers the form's settings and hands them to BuildPreview, which plans and emits the dimension
 * on a LightCopy of the model. The emitted records, together with the scales and text types that
 * Context takes from the same copy, then fill the display list. A failing check or a refused plan
 * ends early with a message and no records.
 */
#include "preview/PreviewModel.h"

#include "dimension/ModelAccess.h"
#include "dialog/Unit1.h"
#include "exchange/RecordTable.h"
#include "support/MyFunc.h"

namespace kx52 {
namespace {

preview::RecordContext Context(const TJGdata& jg, const std::vector<std::u16string>& records) {
  preview::RecordContext ctx;
  ctx.groupScale = jg.LGrpScale;
  ctx.currentGroup = jg.CurLGrp;
  for (std::size_t t = 1; t <= 10; ++t) {
    ctx.typeWidth[t] = jg.Mojisyu[t].W;
    ctx.typeHeight[t] = jg.Mojisyu[t].H;
    ctx.typeSpacing[t] = jg.Mojisyu[t].D;
  }
  // After "hd" the first line record is the picked line coming back.
  bool afterHd = false;
  // The index found here counts within `records`, so the caller must pass the same list to
  // AddRecords. Without a line after the clear record, pickedRecord keeps its default.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i] == jwwrec::kClearSelection) afterHd = true;
    if (afterHd && jwwrec::ClassifyLine(records[i]) == jwwrec::Row::Line) {
      ctx.pickedRecord = static_cast<int>(i);
      break;
    }
  }
  return ctx;
}

Preview Message(PreviewOutcome outcome, std::u16string_view text) {
  Preview p;
  p.outcome = outcome;
  p.list.message = text;
  return p;
}

}  // namespace

std::unique_ptr<TJGdata> LightCopy(const TJGdata& jg) {
  auto c = std::make_unique<TJGdata>();
  c->MojiCode = jg.MojiCode;
  c->Jikukaku = jg.Jikukaku;
  c->LGrpScale = jg.LGrpScale;
  c->Mojisyu = jg.Mojisyu;
  c->CurLGrp = jg.CurLGrp;
  c->CurLay = jg.CurLay;
  c->CurCol = jg.CurCol;
  c->CurLtp = jg.CurLtp;
  c->CurWid = jg.CurWid;
  c->CurMjs = jg.CurMjs;
  c->CurMjsW = jg.CurMjsW;
  c->CurMjsH = jg.CurMjsH;
  c->CurMjsD = jg.CurMjsD;
  c->CurMjsC = jg.CurMjsC;
  c->CurFont = jg.CurFont;
  c->IPoints = jg.IPoints;
  c->IPointN = jg.IPointN;
  c->WidF = jg.WidF;
  // With no picked line the index entries are left out too, since they would refer to lines the
  // copy lacks.
  if (jg.EntLineN <= 0 || jg.EntLine.empty()) return c;
  c->EntLine.push_back(jg.EntLine[0]);
  c->EntLineN = 1;
  // Index entries 0 and 1: the re-emission looks at entry 1 to see whether
  // the picked line's polyline block goes on.
  const Integer n = std::min<Integer>(jg.EntN, static_cast<Integer>(jg.EntNo.size()));
  for (Integer k = 0; k < n && k < 2; ++k) {
    TJwwEntNo e = jg.EntNo[static_cast<std::size_t>(k)];
    if (k == 1 && e.yn == kEntLine && e.no >= 0 && e.no < jg.EntLineN &&
        static_cast<std::size_t>(e.no) < jg.EntLine.size()) {
      c->EntLine.push_back(jg.EntLine[static_cast<std::size_t>(e.no)]);
      c->EntLineN = 2;
      e.no = 1;
    } else if (e.yn == kEntLine) {
      e.no = 0;
    }
    c->EntNo.push_back(e);
    c->EntN = k + 1;
  }
  return c;
}

Preview BuildPreview(const TJGdata& jg, const DimSettings& ds, const NumberFormat& valueFormat,
                     std::u16string_view invalid) {
  if (!invalid.empty()) return Message(PreviewOutcome::Invalid, invalid);
  std::unique_ptr<TJGdata> copy = LightCopy(jg);
  copy->S_Init();
  DimPlan plan;
  if (const Refusal r = PlanDimension(*copy, ds, valueFormat, plan); r != Refusal::None) {
    return Message(PreviewOutcome::Refused, RefusalMessage(r));
  }
  EmitDimension(*copy, ds, plan);

  Preview p;
  p.outcome = PreviewOutcome::Drawn;
  // Only the first t_MemN entries of t_Mem are taken.
  p.records.assign(copy->t_Mem.begin(), copy->t_Mem.begin() + copy->t_MemN);
  preview::AddRecords(p.records, Context(*copy, p.records), p.list);
  for (const int n : kDimensionPoints) {
    const Pt ip = IndicatedPoint(*copy, n);
    preview::AddCross(p.list, {ip.x, ip.y});
    p.points[static_cast<std::size_t>(n)] = ip;
  }
  p.plan = plan;
  p.list.legend = u"寸法値 " + plan.Value.Text + u"    計測長さ " +
                  FloatToText(SnapLength(plan.Geometry.Length));
  return p;
}

Preview PreviewForm(const TForm1& form) {
  try {
    const std::u16string_view invalid = form.InvalidSettingsMessage();
    // A form without a model gets the no-line message even when a setting is invalid too.
    if (!form.JG) return Message(PreviewOutcome::Refused, RefusalMessage(Refusal::NoLine));
    Preview p = BuildPreview(*form.JG, form.ReadDimSettings(), form.ValueFormat, invalid);
    p.textMoved = form.Moves.Text.Set;
    p.lineMoved = form.Moves.Line.Set;
    return p;
  } catch (...) {
    // Out of memory: an empty picture; OK itself is not affected.
    return Message(PreviewOutcome::Refused, u"");
  }
}

}  // namespace kx52
