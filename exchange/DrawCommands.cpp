// Drawing records. Geometry is written exactly as passed; degenerate geometry
// writes nothing. Every tolerance test is made in long double.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "exchange/DimLength.h"
#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"
#include "exchange/RecordTable.h"
#include "support/MyFunc.h"

namespace {

using jwwlist::AbsAtMostTol;
using jwwlist::AtMostTol;
using jwwlist::Coincide;

using jwwrec::Row;
using jwwrec::Written;

// The key (none for a line) followed by the numbers, one blank before each
// but the first of a line.
std::u16string Record(std::u16string_view key, std::initializer_list<double> values) {
  std::u16string rec(key);
  bool first = key.empty();
  for (double v : values) {
    if (!first) rec += u' ';
    first = false;
    rec += FloatToText(v);
  }
  return rec;
}

// keyword x1 y1 x2 y2, a blank, a double quote and the text (no closing quote).
std::u16string TextRecord(std::u16string_view key, double x1, double y1, double x2, double y2,
                          std::u16string_view m) {
  std::u16string rec = Record(key, {x1, y1, x2, y2});
  rec += u" \"";
  rec += m;
  return rec;
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) return;
  SendMem(Record(u"", {x1, y1, x2, y2}));
}

void TJGdata::S_PLineStart() { SendMem(Written(Row::PLine)); }

void TJGdata::S_PLineEnd() { SendMem(Written(Row::Hash)); }

void TJGdata::S_PLine() {
  if (t_PLineN <= 0) return;
  const std::size_t n = std::min(static_cast<std::size_t>(t_PLineN), t_PLine.size());
  if (n == 1) {
    const TJwwPLine& p = t_PLine[0];
    S_Line(p.x1, p.y1, p.x2, p.y2);
    return;
  }
  S_PLineStart();
  for (std::size_t i = 0; i < n; ++i) {
    const TJwwPLine& p = t_PLine[i];
    S_Line(p.x1, p.y1, p.x2, p.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  t_PLine.push_back(TJwwPLine{px1, py1, px2, py2});
  t_PLineN = static_cast<Integer>(t_PLine.size());
}

void TJGdata::S_Ten(double x, double y) { SendMem(Record(Written(Row::Pnt), {x, y})); }

void TJGdata::S_Mark(double x, double y, double bai, double ang, Integer cod) {
  if (cod < -7 || cod > 11) cod = -3;
  if (AbsAtMostTol(bai)) bai = 1.0;
  std::u16string rec = Record(Written(Row::Mark), {x, y, bai, ang});
  rec += u' ';
  rec += IntToText(cod);
  SendMem(rec);
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (AtMostTol(r)) return;
  SendMem(Record(Written(Row::Circle), {x, y, r}));
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (AtMostTol(r) || AbsAtMostTol(h)) return;
  SendMem(Record(Written(Row::Arc), {x, y, r, sa, ea, h, ka}));
}

void TJGdata::S_Text(Integer no, double x1, double y1, double x2, double y2, std::u16string_view m) {
  if (AbsAtMostTol(x2) && AbsAtMostTol(y2)) return;
  if (RemoveSpaces(m).empty()) return;
  SendMem(TextRecord(jwwrec::TextKey(no), x1, y1, x2, y2, m));
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, std::u16string_view m) {
  if (Coincide(lx1, ly1, lx2, ly2)) return;
  if (AbsAtMostTol(tx2) && AbsAtMostTol(ty2)) return;
  const std::u16string value = DimCommandText(m, lx1, ly1, lx2, ly2);
  SendMem(Written(Row::Msg));
  SendMem(Record(u"", {lx1, ly1, lx2, ly2}));
  SendMem(TextRecord(jwwrec::TextKey(jwwrec::kDimTextKind), tx1, ty1, tx2, ty2, value));
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) return;
  SendMem(Record(Written(Row::Solid), {x1, y1, x2, y2}));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (Coincide(x1, y1, x2, y2) || Coincide(x2, y2, x3, y3) || Coincide(x3, y3, x1, y1)) return;
  SendMem(Record(Written(Row::Solid), {x1, y1, x2, y2, x3, y3}));
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4) {
  const double x[4] = {x1, x2, x3, x4};
  const double y[4] = {y1, y2, y3, y4};
  const jwwlist::Solid4Reduction r = jwwlist::ReduceSolid4(x, y);
  if (r.kind == jwwlist::Solid4Reduction::Nothing) return;
  if (r.kind == jwwlist::Solid4Reduction::Three) {
    return S_Solid3(x[r.a], y[r.a], x[r.b], y[r.b], x[r.c], y[r.c]);
  }
  SendMem(Record(Written(Row::Solid), {x1, y1, x2, y2, x3, y3, x4, y4}));
}

namespace {

std::u16string RoundSolid(std::u16string_view key, double x, double y, double r, double h,
                          double ka, double sa, double da) {
  return Record(key, {x, y, r, h, ka, sa, da});
}

}  // namespace

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, Integer cod) {
  if (AtMostTol(r) || AbsAtMostTol(h)) return;
  if (cod != -1 && cod != 0 && cod != 5 && cod != 100) return;
  SendMem(RoundSolid(Written(Row::SolidC), x, y, r, h, ka, sa, da) + u" " + IntToText(cod));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, Integer cod) {
  if (AtMostTol(r) || AbsAtMostTol(h)) return;
  if (cod != 0 && cod != 100) return;
  SendMem(RoundSolid(Written(Row::SolidE), x, y, r, h, ka, sa, da) + u" " + IntToText(cod));
}

namespace {

bool RingRefused(double r, double h, double ri) {
  return AtMostTol(r) || AtMostTol(ri) ||
         static_cast<long double>(ri) >= static_cast<long double>(r) - kTol || AbsAtMostTol(h);
}

}  // namespace

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (RingRefused(r, h, ri)) return;
  SendMem(Record(Written(Row::SolidO), {x, y, r, h, ka, sa, da, ri}));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (RingRefused(r, h, ri)) return;
  SendMem(Record(Written(Row::SolidG), {x, y, r, h, ka, sa, da, ri}));
}
