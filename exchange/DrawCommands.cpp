// Entity records, each read (the entity the host's record appends, with the
// reader's working attributes) beside the command that writes it. Geometry
// is written exactly as passed; degenerate geometry writes nothing. Every
// tolerance test is made in long double.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "exchange/DimLength.h"
#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"
#include "exchange/RecordRead.h"
#include "exchange/RecordTable.h"
#include "support/MyFunc.h"

namespace {

using jwwlist::AbsAtMostTol;
using jwwlist::AtMostTol;
using jwwlist::Coincide;

using jwwrec::AfterEntity;
using jwwrec::AppendRead;
using jwwrec::Int;
using jwwrec::Real;
using jwwrec::Row;
using jwwrec::Written;
using jwwtok::Tokens;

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

// The point of a point or a marker (tokens 1 and 2), in the point colour.
template <class T>
void ReadPlace(const TJGdata& m, T& e, const Tokens& t) {
  e.px = Real(t, 1);
  e.py = Real(t, 2);
  e.att.Col = m.w_PtCol;
}

// The centre and radius of circles, arcs and round solids (tokens 1 to 3).
template <class T>
void ReadCentre(T& e, const Tokens& t) {
  e.cx = Real(t, 1);
  e.cy = Real(t, 2);
  e.cr = Real(t, 3);
}

}  // namespace

// A line entity, or the line of an open dimension, which waits for its text
// (a later line replaces it).
void jwwrec::ReadLine(TJGdata& m, const double (&xy)[4]) {
  TJwwEntLine& e = m.w_DimFl ? m.EntSunLine : AppendRead(m, kEntLine, m.EntLine, m.EntLineN);
  if (m.w_DimFl) m.SetEntAttr(e.att);
  e.CrvNo = (!m.w_DimFl && m.w_CrvFl) ? m.w_CrvNo : 0;
  e.x1 = xy[0];
  e.y1 = xy[1];
  e.x2 = xy[2];
  e.y2 = xy[3];
  // A polyline group or an open dimension goes on after a line.
  m.w_Attr = 0;
  m.w_IPNo = 0;
}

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

void jwwrec::ReadPnt(TJGdata& m, const Tokens& t) {
  ReadPlace(m, AppendRead(m, kEntPnt, m.EntPnt, m.EntPntN), t);
  AfterEntity(m);
}

void TJGdata::S_Ten(double x, double y) { SendMem(Record(Written(Row::Pnt), {x, y})); }

void jwwrec::ReadMark(TJGdata& m, const Tokens& t) {
  TJwwEntMark& e = AppendRead(m, kEntMark, m.EntMark, m.EntMarkN);
  ReadPlace(m, e, t);
  e.bai = Real(t, 3);
  e.ang = Real(t, 4);
  e.cod = Int(t, 5);
  AfterEntity(m);
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, Integer cod) {
  if (cod < -7 || cod > 11) cod = -3;
  if (AbsAtMostTol(bai)) bai = 1.0;
  std::u16string rec = Record(Written(Row::Mark), {x, y, bai, ang});
  rec += u' ';
  rec += IntToText(cod);
  SendMem(rec);
}

void jwwrec::ReadCircle(TJGdata& m, const Tokens& t) {
  ReadCentre(AppendRead(m, kEntCircle, m.EntCirc, m.EntCircN), t);
  AfterEntity(m);
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (AtMostTol(r)) return;
  SendMem(Record(Written(Row::Circle), {x, y, r}));
}

void jwwrec::ReadArc(TJGdata& m, const Tokens& t) {
  TJwwEntArc& e = AppendRead(m, kEntArc, m.EntArc, m.EntArcN);
  ReadCentre(e, t);
  e.sa = Real(t, 4);
  e.ea = Real(t, 5);
  e.he = Real(t, 6);
  e.ka = Real(t, 7);
  AfterEntity(m);
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (AtMostTol(r) || AbsAtMostTol(h)) return;
  SendMem(Record(Written(Row::Arc), {x, y, r, sa, ea, h, ka}));
}

namespace {

// A text record's fields from its tokens: the points of tokens 1 to 4 and the
// characters of token 5 (a text written without its quote keeps only its
// first word).
struct TextFields {
  double xy[4];
  std::u16string st;
  explicit TextFields(const Tokens& t) : xy{Real(t, 1), Real(t, 2), Real(t, 3), Real(t, 4)}, st(t[5]) {}
};

}  // namespace

void jwwrec::ReadText(TJGdata& m, Integer kind, const double (&xy)[4], std::u16string st) {
  TJwwEntText& e = AppendRead(m, kEntText, m.EntText, m.EntTextN);
  jwwlist::FillText(m, e, kind, xy[0], xy[1], xy[2], xy[3], std::move(st));
  AfterEntity(m);
}

void jwwrec::ReadText(TJGdata& m, const Tokens& t) {
  TextFields f(t);
  ReadText(m, TextKind(t[0]), f.xy, std::move(f.st));
}

void TJGdata::S_Text(Integer no, double x1, double y1, double x2, double y2, std::u16string_view m) {
  if (AbsAtMostTol(x2) && AbsAtMostTol(y2)) return;
  if (RemoveSpaces(m).empty()) return;
  SendMem(TextRecord(jwwrec::TextKey(no), x1, y1, x2, y2, m));
}

// The "cs" record that closes a dimension opened by "msg", with the line
// held back since.
void jwwrec::ReadDim(TJGdata& m, const double (&xy)[4], std::u16string st) {
  TJwwEntDim& e = AppendRead(m, kEntDim, m.EntDim, m.EntDimN);
  e.lin = m.EntSunLine;
  e.lin.CrvNo = 0;
  m.SetEntAttr(e.txt.att);
  jwwlist::FillText(m, e.txt, kDimTextKind, xy[0], xy[1], xy[2], xy[3], std::move(st));
  AfterEntity(m);
}

void jwwrec::ReadDim(TJGdata& m, const Tokens& t) {
  TextFields f(t);
  ReadDim(m, f.xy, std::move(f.st));
}

// A block reference: its point and name.
void jwwrec::ReadBlk(TJGdata& m, const Tokens& t) {
  TJwwEntBlk& e = AppendRead(m, kEntBlk, m.EntBlk, m.EntBlkN);
  e.px = Real(t, 1);
  e.py = Real(t, 2);
  e.nam.assign(t[3]);
  AfterEntity(m);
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

namespace {

// Corner equality of the solids the host sends: both differences at most 1e-12.
bool Same(double x1, double y1, double x2, double y2) {
  return std::fabs(static_cast<long double>(x1) - static_cast<long double>(x2)) <= kTolSolid &&
         std::fabs(static_cast<long double>(y1) - static_cast<long double>(y2)) <= kTolSolid;
}

void ReadSolid2(TJGdata& m, double x1, double y1, double x2, double y2) {
  TJwwEntSld2& e = AppendRead(m, kEntSld2, m.EntSld2, m.EntSld2N);
  e.Color = m.w_SlCol;
  e.x1 = x1; e.y1 = y1; e.x2 = x2; e.y2 = y2;
}

void ReadSolid3(TJGdata& m, double x1, double y1, double x2, double y2, double x3, double y3) {
  TJwwEntSld3& e = AppendRead(m, kEntSld3, m.EntSld3, m.EntSld3N);
  e.Color = m.w_SlCol;
  e.x1 = x1; e.y1 = y1; e.x2 = x2; e.y2 = y2; e.x3 = x3; e.y3 = y3;
}

// "sl" with two, three or four corners; coincident corners reduce it (by
// the host's rules for what it sends, not the writer's).
void ReadSolidCorners(TJGdata& m, const Tokens& t) {
  double v[8];
  const int corners = t.n == 5 ? 2 : (t.n == 7 ? 3 : 4);
  for (int k = 0; k < corners * 2; ++k) v[k] = Real(t, k + 1);
  const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
  if (corners == 2) return ReadSolid2(m, x1, y1, x2, y2);
  const double x3 = v[4], y3 = v[5];
  if (corners == 3) {
    if (Same(x1, y1, x2, y2)) return ReadSolid2(m, x1, y1, x3, y3);
    if (Same(x2, y2, x3, y3)) return ReadSolid2(m, x1, y1, x2, y2);
    return ReadSolid3(m, x1, y1, x2, y2, x3, y3);
  }
  const double x4 = v[6], y4 = v[7];
  const bool p12 = Same(x1, y1, x2, y2), p13 = Same(x1, y1, x3, y3), p14 = Same(x1, y1, x4, y4);
  const bool p23 = Same(x2, y2, x3, y3), p24 = Same(x2, y2, x4, y4), p34 = Same(x3, y3, x4, y4);
  if (p12 && p13) return ReadSolid2(m, x1, y1, x4, y4);
  if (p23 && p24) return ReadSolid2(m, x1, y1, x2, y2);
  if (p12 && p34) return ReadSolid2(m, x1, y1, x3, y3);
  if (p14 || p24 || p34) return ReadSolid3(m, x1, y1, x2, y2, x3, y3);
  if (p13 || p23) return ReadSolid3(m, x1, y1, x2, y2, x4, y4);
  if (p12) return ReadSolid3(m, x1, y1, x3, y3, x4, y4);
  TJwwEntSld4& e = AppendRead(m, kEntSld4, m.EntSld4, m.EntSld4N);
  e.Color = m.w_SlCol;
  e.x1 = x1; e.y1 = y1; e.x2 = x2; e.y2 = y2;
  e.x3 = x3; e.y3 = y3; e.x4 = x4; e.y4 = y4;
}

}  // namespace

void jwwrec::ReadSolid(TJGdata& m, const Tokens& t) {
  ReadSolidCorners(m, t);
  AfterEntity(m);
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

// The fields that round and ring solids share: centre, radius, flattening,
// tilt, start and sweep angle.
template <class T>
T& ReadRound(TJGdata& m, Integer yn, TJwwList<T>& list, Integer& count, const Tokens& t) {
  T& e = AppendRead(m, yn, list, count);
  e.Color = m.w_SlCol;
  ReadCentre(e, t);
  e.he = Real(t, 4);
  e.ka = Real(t, 5);
  e.sa = Real(t, 6);
  e.da = Real(t, 7);
  return e;
}

// A round solid, with its fill code; a ring solid, with its inner radius.
void ReadRoundSolid(TJGdata& m, Integer yn, TJwwList<TJwwEntSldC>& list, Integer& count, const Tokens& t) {
  ReadRound(m, yn, list, count, t).fl = Int(t, 8);
  AfterEntity(m);
}

void ReadRingSolid(TJGdata& m, Integer yn, TJwwList<TJwwEntSldD>& list, Integer& count, const Tokens& t) {
  ReadRound(m, yn, list, count, t).ri = Real(t, 8);
  AfterEntity(m);
}

std::u16string RoundSolid(std::u16string_view key, double x, double y, double r, double h,
                          double ka, double sa, double da) {
  return Record(key, {x, y, r, h, ka, sa, da});
}

}  // namespace

void jwwrec::ReadSolidC(TJGdata& m, const Tokens& t) { ReadRoundSolid(m, kEntSldC, m.EntSldC, m.EntSldCN, t); }

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, Integer cod) {
  if (AtMostTol(r) || AbsAtMostTol(h)) return;
  if (cod != -1 && cod != 0 && cod != 5 && cod != 100) return;
  SendMem(RoundSolid(Written(Row::SolidC), x, y, r, h, ka, sa, da) + u" " + IntToText(cod));
}

void jwwrec::ReadSolidE(TJGdata& m, const Tokens& t) { ReadRoundSolid(m, kEntSldE, m.EntSldE, m.EntSldEN, t); }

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

void jwwrec::ReadSolidO(TJGdata& m, const Tokens& t) { ReadRingSolid(m, kEntSldO, m.EntSldO, m.EntSldON, t); }

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (RingRefused(r, h, ri)) return;
  SendMem(Record(Written(Row::SolidO), {x, y, r, h, ka, sa, da, ri}));
}

void jwwrec::ReadSolidG(TJGdata& m, const Tokens& t) { ReadRingSolid(m, kEntSldG, m.EntSldG, m.EntSldGN, t); }

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (RingRefused(r, h, ri)) return;
  SendMem(Record(Written(Row::SolidG), {x, y, r, h, ka, sa, da, ri}));
}
