// Building the entity lists directly, without writing records: attribute
// setters for the working state and one appender per kind.
#include <cmath>
#include <string>
#include <utility>

#include "exchange/DimLength.h"
#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"
#include "exchange/RecordTable.h"
#include "support/MyFunc.h"

namespace {

using jwwlist::AbsAtMostTol;
using jwwlist::AtMostTol;
using jwwlist::Coincide;

}  // namespace

// The number picks the table and the place in it: 1 to 9 index kBasic from 0, 101 to 116 index
// kExtended from 0. So 3 gives kBasic[2], {0, 192, 0}, and 103 gives kExtended[2], {0, 255, 0}. A
// number in neither range leaves `c` null and yields 0.
Integer TJGdata::GetColorDisp(Integer col) {
  struct Rgb { Integer r, g, b; };
  static constexpr Rgb kBasic[9] = {
      {0, 192, 192}, {0, 0, 0}, {0, 192, 0}, {192, 192, 0}, {192, 0, 192},
      {0, 0, 255}, {0, 128, 128}, {255, 0, 128}, {255, 128, 255}};
  static constexpr Rgb kExtended[16] = {
      {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255},
      {0, 255, 255}, {0, 0, 0}, {192, 0, 128}, {192, 128, 64}, {255, 128, 0},
      {128, 192, 128}, {0, 128, 255}, {128, 64, 255}, {192, 192, 192}, {128, 128, 128}};
  const Rgb* c = nullptr;
  if (col >= 1 && col <= 9) c = &kBasic[col - 1];
  if (col >= 101 && col <= 116) c = &kExtended[col - 101];
  return c ? MakeRGB(c->r, c->g, c->b) : 0;
}

void TJGdata::A_LGrp(Integer lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(Integer lay) { w_Lay = lay; }

// With mode 1, `col` goes through GetColorItems first, and the result feeds both w_Col and aCol,
// so the stored number and its display colour agree. aCol is shared with A_Mjs and A_PCol: it
// holds the colour of whichever of the three ran last.
void TJGdata::A_Col(Integer col, Integer mode) {
  if (mode == 1) col = GetColorItems(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(Integer ltp, Integer mode) {
  if (mode == 1) ltp = GetLtypeItems(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(Integer wid) { w_Wid = NormaliseWidth(wid); }

// What is stored are the parameters as they stand after NormaliseTextType. For a type of 1 to 10,
// FillText takes size and colour from Mojisyu instead, so w_MjsW, w_MjsH, w_MjsD and w_MjsC reach
// a text only for other type numbers.
void TJGdata::A_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode) {
  NormaliseTextType(mjs, mw, mh, md, col, mode);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = GetColorDisp(col);
}

// Accepts 0 to 8; a number outside becomes 0 rather than the nearest bound. FillText copies the
// result into each text's `cc`.
void TJGdata::A_Mbs(Integer mbs) { w_Mbs = (mbs < 0 || mbs > 8) ? 0 : mbs; }

// An empty name or "<>" takes CurFont as it is at this call; a later change of CurFont does not
// reach w_Font.
void TJGdata::A_Font(std::u16string_view fnt) {
  w_Font = (fnt.empty() || fnt == u"<>") ? CurFont : std::u16string(fnt);
}

// Points and marks have a colour of their own: A_Ten and A_Mark put w_PtCol into their entries, so
// A_PCol leaves w_Col alone.
void TJGdata::A_PCol(Integer col, Integer mode) {
  if (mode == 1) col = GetColorItems(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_SCol(Integer col) {
  // 16777215 is 2^24 - 1, the largest value three colour bytes can form in A_SColRGB.
  if (col < 0 || col > 16777215) col = 0;
  w_SlCol = col;
  aSCol = GetColorDisp(col);
}

// Packs red into the lowest byte, then green, then blue: (255, 128, 0) gives 255 + 256 * 128 =
// 33023. A component outside 0 to 255 counts as 0 and is not clamped, so 300 becomes 0. The packed
// value is already a display colour, so aSCol takes it without GetColorDisp.
void TJGdata::A_SColRGB(Integer r, Integer g, Integer b) {
  auto byte = [](Integer v) { return (v < 0 || v > 255) ? 0 : v; };
  w_SlCol = byte(r) + 256 * byte(g) + 65536 * byte(b);
  aSCol = w_SlCol;
}

void TJGdata::A_Attr(Integer att) {
  // Only the five lowest bits survive, and bit 16 excludes bit 8: 24 becomes 16, and 31 becomes
  // 23.
  Integer a = att & (1 | 2 | 4 | 8 | 16);
  if (a & 16) a &= ~8;
  w_Attr = a;
}

// ---- Appenders with the working state ----------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  // A refused shape must return before AppendEntity. The overload with explicit attributes learns
  // of a refusal only from EntN not having grown.
  if (Coincide(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine& e = jwwlist::AppendEntity(*this, kEntLine, EntLine, EntLineN);
  SetEntAttr(e.att);
  e.CrvNo = 0;
  e.x1 = ax1; e.y1 = ay1; e.x2 = ax2; e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& e = jwwlist::AppendEntity(*this, kEntPnt, EntPnt, EntPntN);
  SetEntAttr(e.att);
  // Must follow SetEntAttr, so that the point colour stands whatever colour that call put into the
  // record.
  e.att.Col = w_PtCol;
  e.px = ax; e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, Integer acod) {
  // An unknown code is replaced by -3 and a scale of about zero by 1.0, so a mark is added on
  // every call; the solids, by contrast, drop a code they do not accept.
  if (acod < -7 || acod > 11) acod = -3;
  if (AbsAtMostTol(abai)) abai = 1.0;
  TJwwEntMark& e = jwwlist::AppendEntity(*this, kEntMark, EntMark, EntMarkN);
  SetEntAttr(e.att);
  e.att.Col = w_PtCol;
  e.px = ax; e.py = ay; e.bai = abai; e.ang = aang; e.cod = acod;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (AtMostTol(ar)) return;
  TJwwEntCircle& e = jwwlist::AppendEntity(*this, kEntCircle, EntCirc, EntCircN);
  SetEntAttr(e.att);
  e.cx = ax; e.cy = ay; e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka) {
  if (AtMostTol(ar)) return;
  // An `ah` of about zero becomes 1.0 here, while A_SolidC and the other round solids refuse such
  // a shape.
  if (AbsAtMostTol(ah)) ah = 1.0;
  TJwwEntArc& e = jwwlist::AppendEntity(*this, kEntArc, EntArc, EntArcN);
  SetEntAttr(e.att);
  e.cx = ax; e.cy = ay; e.cr = ar; e.sa = asa; e.ea = aea; e.he = ah; e.ka = aka;
}

// Shared by A_Text and A_Dim. Of the attribute record it writes only the colour, so the caller has
// to run SetEntAttr on `t.att` first; the other way round, the text type's colour could be lost.
void jwwlist::FillText(const TJGdata& m, TJwwEntText& t, Integer no, double x1, double y1, double x2,
                       double y2, std::u16string st) {
  t.no = no;
  t.cc = m.w_Mbs;
  t.cn = m.w_Mjs;
  // Types 1 to 10 are looked up in the model's Mojisyu table at the moment of appending, so a
  // later change to the table does not alter texts already built. Any other type uses the free
  // size and colour set by A_Mjs.
  if (t.cn >= 1 && t.cn <= 10) {
    const TJwwMojisyu& ms = m.Mojisyu[static_cast<std::size_t>(t.cn)];
    t.mw = ms.W; t.mh = ms.H; t.md = ms.D;
    t.att.Col = ms.C;
  } else {
    t.mw = m.w_MjsW; t.mh = m.w_MjsH; t.md = m.w_MjsD;
    t.att.Col = m.w_MjsC;
  }
  t.x1 = x1; t.y1 = y1; t.x2 = x2; t.y2 = y2;
  t.fo = m.w_Font;
  t.st = std::move(st);
}

void TJGdata::A_Text(Integer ano, double ax1, double ay1, double ax2, double ay2, std::u16string_view am) {
  if (ano < 0 || ano > 9) ano = 0;
  // Refused only when both values are about zero: (ax2, ay2) is tested as an extent from the start
  // point, not as a second position as in A_Line. A text with ax2 = 0 and ay2 = 5 is kept.
  if (AbsAtMostTol(ax2) && AbsAtMostTol(ay2)) return;
  // The spaces are removed for this test only; the entry stores `am` with its spaces as given.
  if (RemoveSpaces(am).empty()) return;
  TJwwEntText& e = jwwlist::AppendEntity(*this, kEntText, EntText, EntTextN);
  SetEntAttr(e.att);
  jwwlist::FillText(*this, e, ano, ax1, ay1, ax2, ay2, std::u16string(am));
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, std::u16string_view m) {
  if (Coincide(lx1, ly1, lx2, ly2)) return;
  if (AbsAtMostTol(tx2) && AbsAtMostTol(ty2)) return;
  // Worked out before the append, so that an exception here leaves no half-filled dimension in the
  // list.
  std::u16string text = DimCommandText(m, lx1, ly1, lx2, ly2);
  TJwwEntDim& e = jwwlist::AppendEntity(*this, kEntDim, EntDim, EntDimN);
  SetEntAttr(e.att);
  // A dimension carries three attribute records, its own and those of its line and its text, and
  // each has to be filled.
  SetEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1; e.lin.y1 = ly1; e.lin.x2 = lx2; e.lin.y2 = ly2;
  SetEntAttr(e.txt.att);
  jwwlist::FillText(*this, e.txt, jwwrec::kDimTextKind, tx1, ty1, tx2, ty2, std::move(text));
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (Coincide(ax1, ay1, ax2, ay2)) return;
  TJwwEntSld2& e = jwwlist::AppendEntity(*this, kEntSld2, EntSld2, EntSld2N);
  SetEntAttr(e.att);
  // The fill colour lives outside `att`. An overload that later replaces `att` therefore leaves
  // the colour from w_SlCol in place.
  e.Color = w_SlCol;
  e.x1 = ax1; e.y1 = ay1; e.x2 = ax2; e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  // One coinciding pair of corners is enough to refuse the triangle; all three sides are tested.
  if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax2, ay2, ax3, ay3) || Coincide(ax3, ay3, ax1, ay1)) return;
  TJwwEntSld3& e = jwwlist::AppendEntity(*this, kEntSld3, EntSld3, EntSld3N);
  SetEntAttr(e.att);
  e.Color = w_SlCol;
  e.x1 = ax1; e.y1 = ay1; e.x2 = ax2; e.y2 = ay2; e.x3 = ax3; e.y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  const double x[4] = {ax1, ax2, ax3, ax4};
  const double y[4] = {ay1, ay2, ay3, ay4};
  // The reduction decides what four corners amount to: nothing, a triangle whose corners are x and
  // y at indexes a, b and c, or a true four-point solid. The triangle goes through A_Solid3, which
  // applies its own test and appends to EntSld3, so this call may add an entry of another kind or
  // none.
  const jwwlist::Solid4Reduction r = jwwlist::ReduceSolid4(x, y);
  if (r.kind == jwwlist::Solid4Reduction::Nothing) return;
  if (r.kind == jwwlist::Solid4Reduction::Three) {
    return A_Solid3(x[r.a], y[r.a], x[r.b], y[r.b], x[r.c], y[r.c]);
  }
  TJwwEntSld4& e = jwwlist::AppendEntity(*this, kEntSld4, EntSld4, EntSld4N);
  SetEntAttr(e.att);
  e.Color = w_SlCol;
  e.x1 = ax1; e.y1 = ay1; e.x2 = ax2; e.y2 = ay2;
  e.x3 = ax3; e.y3 = ay3; e.x4 = ax4; e.y4 = ay4;
}

namespace {

// Serves A_SolidC and A_SolidD, whose lists share one entry type; the shape code ends up in `fl`.
void FillRound(TJwwEntSldC& e, Integer color, double ax, double ay, double ar, double ah,
               double aka, double asa, double ada, Integer acod) {
  e.Color = color;
  e.cx = ax; e.cy = ay; e.cr = ar; e.he = ah; e.ka = aka; e.sa = asa; e.da = ada; e.fl = acod;
}

// The ring counterpart of FillRound, for A_SolidO and A_SolidG: the second radius `ri` takes the
// place of the code.
void FillRing(TJwwEntSldD& e, Integer color, double ax, double ay, double ar, double ah,
              double aka, double asa, double ada, double ari) {
  e.Color = color;
  e.cx = ax; e.cy = ay; e.cr = ar; e.he = ah; e.ka = aka; e.sa = asa; e.da = ada; e.ri = ari;
}

// The second radius has to be smaller than `ar` by more than kTol. With ar = 10, an `ari` of 10 or
// 12 is refused.
bool RingRefused(double ar, double ah, double ari) {
  return AtMostTol(ar) || AtMostTol(ari) ||
         static_cast<long double>(ari) >= static_cast<long double>(ar) - kTol || AbsAtMostTol(ah);
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada, Integer acod) {
  if (AtMostTol(ar) || AbsAtMostTol(ah)) return;
  // Only these four codes are accepted; with any other nothing is appended.
  if (acod != 100 && acod != 5 && acod != 0 && acod != -1) return;
  TJwwEntSldC& e = jwwlist::AppendEntity(*this, kEntSldC, EntSldC, EntSldCN);
  SetEntAttr(e.att);
  FillRound(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada, Integer acod) {
  if (AtMostTol(ar) || AbsAtMostTol(ah)) return;
  // Narrower than A_SolidC: codes 5 and -1 are refused here.
  if (acod != 100 && acod != 0) return;
  TJwwEntSldC& e = jwwlist::AppendEntity(*this, kEntSldE, EntSldE, EntSldEN);
  SetEntAttr(e.att);
  FillRound(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari) {
  if (RingRefused(ar, ah, ari)) return;
  // Same entry type and same tests as A_SolidG; only the kind and the list differ.
  TJwwEntSldD& e = jwwlist::AppendEntity(*this, kEntSldO, EntSldO, EntSldON);
  SetEntAttr(e.att);
  FillRing(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari) {
  if (RingRefused(ar, ah, ari)) return;
  TJwwEntSldD& e = jwwlist::AppendEntity(*this, kEntSldG, EntSldG, EntSldGN);
  SetEntAttr(e.att);
  FillRing(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada, ari);
}

// ---- Appenders with explicit attributes --------------------------------------
// Each calls the plain appender and, when it appended, gives the new entry the
// attributes passed in, whatever the working state says.

namespace {

// Runs `append` and, if the entity index grew, returns the new index entry.
template <class F>
const TJwwEntNo* Appended(TJGdata& m, F&& append) {
  // The plain appenders return nothing, so the growth of EntN is the only sign that a shape was
  // accepted. This relies on `append` adding at most one entry, as the last index entry is taken
  // for the new one.
  const Integer before = m.EntN;
  append();
  if (m.EntN == before || m.EntN <= 0) return nullptr;
  // The pointer goes into the index list itself. TJwwList never moves its entries, so it holds
  // while the caller reads `no` and `yn`.
  return &m.EntNo[static_cast<std::size_t>(m.EntN - 1)];
}

}  // namespace

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  // `at` may refer to a record inside this model. The copy fixes its values before the append
  // writes anything; the overloads below do the same.
  const TJwwEntAttr a = at;
  if (auto e = Appended(*this, [&] { A_Line(ax1, ay1, ax2, ay2); })) EntLine[e->no].att = a;
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  const TJwwEntAttr a = at;
  // Replaces the colour from w_PtCol as well, as the whole record is overwritten.
  if (auto e = Appended(*this, [&] { A_Ten(ax, ay); })) EntPnt[e->no].att = a;
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, Integer acod) {
  const TJwwEntAttr a = at;
  if (auto e = Appended(*this, [&] { A_Mark(ax, ay, abai, aang, acod); })) EntMark[e->no].att = a;
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  const TJwwEntAttr a = at;
  if (auto e = Appended(*this, [&] { A_Circle(ax, ay, ar); })) EntCirc[e->no].att = a;
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea, double ah, double aka) {
  const TJwwEntAttr a = at;
  if (auto e = Appended(*this, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); })) EntArc[e->no].att = a;
}

void TJGdata::A_Text(const TJwwEntAttr& at, Integer ano, double ax1, double ay1, double ax2, double ay2,
                     std::u16string_view am) {
  const TJwwEntAttr a = at;
  // The whole attribute record is replaced, colour included.
  if (auto e = Appended(*this, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); })) EntText[e->no].att = a;
}

void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2, std::u16string_view m) {
  const TJwwEntAttr a = at;
  if (auto e = Appended(*this, [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); })) {
    TJwwEntDim& d = EntDim[e->no];
    d.att = a;
    d.lin.att = a;
    // For a text type outside 1 to 10 this record stands as it is, colour included.
    d.txt.att = a;
    // Unlike a plain text, a dimension's value keeps its text type's colour.
    if (d.txt.cn >= 1 && d.txt.cn <= 10) d.txt.att.Col = Mojisyu[static_cast<std::size_t>(d.txt.cn)].C;
  }
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  const TJwwEntAttr a = at;
  if (auto e = Appended(*this, [&] { A_Solid2(ax1, ay1, ax2, ay2); })) EntSld2[e->no].att = a;
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  const TJwwEntAttr a = at;
  if (auto e = Appended(*this, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); })) EntSld3[e->no].att = a;
}

void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3, double ax4, double ay4) {
  const TJwwEntAttr a = at;
  // A reduced solid lands in the three-point list; the index entry says which.
  if (auto e = Appended(*this, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); })) {
    // `no` counts within the list of its kind, so it means nothing without `yn`: the same number
    // can name an entry in both lists.
    if (e->yn == kEntSld4) EntSld4[e->no].att = a;
    if (e->yn == kEntSld3) EntSld3[e->no].att = a;
  }
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, Integer acod) {
  const TJwwEntAttr a = at;
  if (auto e = Appended(*this, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); })) EntSldC[e->no].att = a;
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, Integer acod) {
  const TJwwEntAttr a = at;
  // The entry is in EntSldE, although its type is the one EntSldC uses; indexing EntSldC with this
  // `no` would change an unrelated solid.
  if (auto e = Appended(*this, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); })) EntSldE[e->no].att = a;
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  const TJwwEntAttr a = at;
  if (auto e = Appended(*this, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); })) EntSldO[e->no].att = a;
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  const TJwwEntAttr a = at;
  if (auto e = Appended(*this, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); })) EntSldG[e->no].att = a;
}
