// Attribute records: each kind is written only when its value changes, or
// when it has not been written since S_Init.
#include <string>

#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"
#include "exchange/RecordTable.h"
#include "support/MyFunc.h"

namespace {

using jwwrec::Row;
using jwwrec::Written;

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

void TJGdata::S_LGrp(Integer lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(Keyed(Row::LGrp, jwwlist::Hex(lgrp)));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // The host expects a layer record after every change of group.
  w_FlgLay = true;
}

void TJGdata::S_Lay(Integer lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(Keyed(Row::Lay, jwwlist::Hex(lay)));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(Integer col, Integer mode) {
  if (mode == 1) col = GetColorItems(col);
  if (!w_FlgCol && col == w_Col) return;
  SendMem(Keyed(Row::Col, IntToText(col)));
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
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

void TJGdata::S_Wid(Integer wid) {
  // Widths go out only when the host sent widths itself.
  if (!WidF) return;
  wid = NormaliseWidth(wid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendMem(Keyed(Row::Wid, IntToText(wid)));
  w_Wid = wid;
  w_FlgWid = false;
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

void TJGdata::S_Mbs(Integer mbs) {
  if (mbs < 0 || mbs > 8) mbs = 0;
  if (!w_FlgMbs && mbs == w_Mbs) return;
  SendMem(Keyed(Row::Mbs, IntToText(mbs)));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJGdata::S_Font(std::u16string_view fnt) {
  std::u16string font(fnt.empty() || fnt == u"<>" ? std::u16string_view(CurFont) : fnt);
  if (!w_FlgFont && font == w_Font) return;
  SendMem(Keyed(Row::Font, font));
  w_Font = std::move(font);
  w_FlgFont = false;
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
