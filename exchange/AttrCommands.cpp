// Attribute records, each read (what the host's record does to the reader's
// working state and, the first time, to the host's current setting) beside
// the command that writes it. A kind is written only when its value changes,
// or when it has not been written since S_Init.
#include <string>

#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"
#include "exchange/RecordApply.h"
#include "exchange/RecordRead.h"
#include "exchange/RecordTable.h"
#include "support/MyFunc.h"

namespace {

using jwwrec::Row;
using jwwrec::Written;
using jwwtok::Tokens;

// A hexadecimal digit of either case; 0 for anything else.
Integer HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

// The key's digit of a layer group or layer ("lgf": 15).
Integer KeyHexDigit(const Tokens& t, Row row) {
  const std::u16string_view digit = jwwrec::KeyNumberText(row, t[0]);
  const Integer v = digit.empty() ? 0 : HexDigit(digit[0]);
  if (v == 0) jwwrec::NoteZero(t, 0);
  return v;
}

// The number in the key ("lc5", "lt2" ...).
Integer KeyNumber(const Tokens& t, Row row) {
  const Integer v = StrToIntSafe(jwwrec::KeyNumberText(row, t[0]));
  if (v == 0) jwwrec::NoteZero(t, 0);
  return v;
}

// A record of this kind: its key as written, the value right after it.
std::u16string Keyed(Row row, std::u16string_view value) {
  std::u16string rec(Written(row));
  rec += value;
  return rec;
}

// Line colour 10 with the solid colour value that goes with it.
std::u16string SolidColourRecord(Integer value) { return Keyed(Row::Col, u"10 " + IntToText(value)); }

}  // namespace

Integer TJGdata::GetColorItems(Integer col) const {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  return col + 91;
}

Integer TJGdata::GetLtypeItems(Integer ltp) const {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;
  return ltp + 12;
}

void jwwrec::ReadLGrp(TJGdata& m, const Tokens& t) {
  const Integer g = KeyHexDigit(t, Row::LGrp);
  TakeFirst(m.w_FlgLGrp, m.CurLGrp, g);
  m.w_LGrp = g;
  if (t.n >= 2) m.LGrpStat[g] = Int(t, 1);
  EndPolyline(m);
}

void TJGdata::S_LGrp(Integer lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(Keyed(Row::LGrp, jwwlist::Hex(lgrp)));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // The host expects a layer record after every change of group.
  w_FlgLay = true;
}

void jwwrec::ReadLay(TJGdata& m, const Tokens& t) {
  const Integer l = KeyHexDigit(t, Row::Lay);
  TakeFirst(m.w_FlgLay, m.CurLay, l);
  m.w_Lay = l;
  const Integer idx = LayerIndex(m, l);
  if (t.n >= 2 && idx >= 0) m.LayStat[idx] = Int(t, 1);
  EndPolyline(m);
}

void TJGdata::S_Lay(Integer lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(Keyed(Row::Lay, jwwlist::Hex(lay)));
  w_Lay = lay;
  w_FlgLay = false;
}

// Colour 10 carries the solid colour value after it.
void jwwrec::ReadCol(TJGdata& m, const Tokens& t) {
  const Integer c = KeyNumber(t, Row::Col);
  TakeFirst(m.w_FlgCol, m.CurCol, c);
  m.w_Col = c;
  if (c == 10 && t.n >= 2) m.w_SlCol = Int(t, 1);
  EndPolyline(m);
}

void TJGdata::S_Col(Integer col, Integer mode) {
  if (mode == 1) col = GetColorItems(col);
  if (!w_FlgCol && col == w_Col) return;
  SendMem(Keyed(Row::Col, IntToText(col)));
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void jwwrec::ReadLtp(TJGdata& m, const Tokens& t) {
  const Integer v = KeyNumber(t, Row::Ltp);
  TakeFirst(m.w_FlgLtp, m.CurLtp, v);
  m.w_Ltp = v;
  EndPolyline(m);
}

void TJGdata::S_Ltp(Integer ltp, Integer mode) {
  if (mode == 1) ltp = GetLtypeItems(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  SendMem(Keyed(Row::Ltp, IntToText(ltp)));
  w_Ltp = ltp;
  w_FlgLtp = false;
}

Integer TJGdata::NormaliseWidth(Integer wid) const {
  if (wid == -1) wid = CurWid;
  return (wid < 0 || wid > 30000) ? 0 : wid;
}

// A text type outside 0..10 stands for the host's current one, with the
// current free size when that is a free size.
void TJGdata::NormaliseTextType(Integer& mjs, double& mw, double& mh, double& md, Integer& col,
                                Integer mode) const {
  if (mode == 1) col = GetColorItems(col);
  if (mjs < 0 || mjs > 10) {
    mjs = CurMjs;
    if (CurMjs == 0) {
      mw = CurMjsW;
      mh = CurMjsH;
      md = CurMjsD;
      col = CurMjsC;
    }
  }
}

void jwwrec::ReadWid(TJGdata& m, const Tokens& t) {
  const Integer w = KeyNumber(t, Row::Wid);
  TakeFirst(m.w_FlgWid, m.CurWid, w);
  m.w_Wid = w;
  m.WidF = true;
  EndPolyline(m);
}

void TJGdata::S_Wid(Integer wid) {
  // Widths go out only when the host sent widths itself.
  if (!WidF) return;
  wid = NormaliseWidth(wid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendMem(Keyed(Row::Wid, IntToText(wid)));
  w_Wid = wid;
  w_FlgWid = false;
}

// A numbered text type, or (0 with four values) the free size.
void jwwrec::ReadTextType(TJGdata& m, const Tokens& t) {
  const Integer v = KeyNumber(t, Row::TextType);
  const bool sizes = v == 0 && t.n >= 5;
  // Width, height, spacing and colour of the free size.
  auto freeSize = [&t](double& w, double& h, double& d, Integer& c) {
    w = Real(t, 1);
    h = Real(t, 2);
    d = Real(t, 3);
    c = Int(t, 4);
  };
  if (m.w_FlgMjs) {
    m.CurMjs = v;
    if (sizes) freeSize(m.CurMjsW, m.CurMjsH, m.CurMjsD, m.CurMjsC);
    m.w_FlgMjs = false;
  }
  m.w_Mjs = v;
  if (sizes) freeSize(m.w_MjsW, m.w_MjsH, m.w_MjsD, m.w_MjsC);
  EndPolyline(m);
}

void TJGdata::S_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode) {
  NormaliseTextType(mjs, mw, mh, md, col, mode);
  const bool changed = w_FlgMjs || mjs != w_Mjs ||
                       (mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC));
  if (!changed) return;
  if (mjs != 0) {
    SendMem(Keyed(Row::TextType, IntToText(mjs)));
  } else {
    std::u16string rec = Keyed(Row::TextType, u"0 ");
    rec += FloatToText(mw);
    rec += u' ';
    rec += FloatToText(mh);
    rec += u' ';
    rec += FloatToText(md);
    rec += u' ';
    rec += FloatToText(static_cast<double>(col));
    SendMem(rec);
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void jwwrec::ReadMbs(TJGdata& m, const Tokens& t) {
  const std::u16string_view digit = KeyNumberText(Row::Mbs, t[0]);
  Integer b = (!digit.empty() && digit[0] >= u'0' && digit[0] <= u'9') ? digit[0] - u'0' : 0;
  if (b > 8) b = 0;
  if (b == 0) NoteZero(t, 0);
  m.w_Mbs = b;
  EndPolyline(m);
}

void TJGdata::S_Mbs(Integer mbs) {
  if (mbs < 0 || mbs > 8) mbs = 0;
  if (!w_FlgMbs && mbs == w_Mbs) return;
  SendMem(Keyed(Row::Mbs, IntToText(mbs)));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

// The font name is the key's tail: the written form's quote kept its blanks.
void jwwrec::ReadFont(TJGdata& m, const Tokens& t) {
  const std::u16string_view f = t[0].substr(3);
  if (m.CurFont.empty()) m.CurFont.assign(f);
  m.w_Font.assign(f);
  EndPolyline(m);
}

void TJGdata::S_Font(std::u16string_view fnt) {
  std::u16string font(fnt.empty() || fnt == u"<>" ? std::u16string_view(CurFont) : fnt);
  if (!w_FlgFont && font == w_Font) return;
  SendMem(Keyed(Row::Font, font));
  w_Font = std::move(font);
  w_FlgFont = false;
}

void jwwrec::ReadPtCol(TJGdata& m, const Tokens& t) {
  m.w_PtCol = KeyNumber(t, Row::PtCol);
  EndPolyline(m);
}

void TJGdata::S_PCol(Integer col, Integer mode) {
  if (mode == 1) col = GetColorItems(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  SendMem(Keyed(Row::PtCol, IntToText(col)));
  w_PtCol = col;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(Integer col) {
  if (col < 0 || col > 16777215) col = 0;
  // The record also selects line colour 10, so it is due whenever the line
  // colour last written is another one.
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) return;
  SendMem(SolidColourRecord(col));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(Integer r, Integer g, Integer b) {
  auto byte = [](Integer v) { return (v < 0 || v > 255) ? 0 : v; };
  const Integer value = byte(r) + 256 * byte(g) + 65536 * byte(b);
  if (!w_FlgSCol && value == w_SlCol) return;
  SendMem(SolidColourRecord(value));
  w_SlCol = value;
  w_FlgSCol = false;
}

// One flag for the next entity only; it leaves a polyline group open.
void jwwrec::ReadAttr(TJGdata& m, const Tokens& t) { m.w_Attr |= 1 << (t[0][1] - u'1'); }

void TJGdata::S_Attr(Integer att) {
  // One record per flag, "z1" for 1 to "z5" for 16; "z5" stands for "z4" too.
  if ((att & 16) != 0) att &= ~8;
  for (int bit = 0; bit < 5; ++bit) {
    if ((att & (1 << bit)) != 0) SendMem(jwwrec::kAttrKeys[static_cast<std::size_t>(bit)]);
  }
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  S_Attr((at1 ? 1 : 0) | (at2 ? 2 : 0) | (at3 ? 4 : 0) | (at4 ? 8 : 0) | (at5 ? 16 : 0));
}

void TJGdata::S_Attr(Integer at1, Integer at2, Integer at3, Integer at4, Integer at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
