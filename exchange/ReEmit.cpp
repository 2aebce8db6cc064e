// Writing stored entities back, each preceded by the attribute records it
// needs (the attribute commands skip the unchanged ones).
#include <algorithm>
#include <utility>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/RecordTable.h"
#include "support/MyFunc.h"

namespace {

// Layer group and layer overrides count only within 0..15.
Integer LayerOr(Integer over, Integer own) { return (over >= 0 && over <= 15) ? over : own; }
// Other overrides: -1 keeps the entity's own value.
Integer ValueOr(Integer over, Integer own) { return over == -1 ? own : over; }

bool InRange(Integer i, Integer count, std::size_t size) {
  return i >= 0 && i < count && static_cast<std::size_t>(i) < size;
}

// The stored entity at position i of its list, after its layer group and
// layer (or the overrides a1, a2) have been written; null when i is outside
// the list. The commands only append to the output buffer, never to the
// entity lists, so the entity stays where it is while it is written.
template <class T>
const T* Stored(TJGdata& m, const TJwwList<T>& list, Integer count, Integer i, Integer a1, Integer a2) {
  if (!InRange(i, count, list.size())) return nullptr;
  const T& p = list[static_cast<std::size_t>(i)];
  m.S_LGrp(LayerOr(a1, p.att.LGrp));
  m.S_Lay(LayerOr(a2, p.att.Lay));
  return &p;
}

// Colour, line type and width of a line-like entity, or their overrides.
void LineStyle(TJGdata& m, const TJwwEntAttr& att, Integer a3, Integer a4, Integer a5) {
  m.S_Col(ValueOr(a3, att.Col), 0);
  m.S_Ltp(ValueOr(a4, att.Ltp), 0);
  m.S_Wid(ValueOr(a5, att.Wid));
}

}  // namespace

void TJGdata::S_EntLine(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  const TJwwEntLine* const p = Stored(*this, EntLine, EntLineN, i, a1, a2);
  if (!p) return;
  LineStyle(*this, p->att, a3, a4, a5);
  S_Attr(p->att.Attr);
  S_Line(p->x1, p->y1, p->x2, p->y2);
}

void TJGdata::S_EntLine(Integer i, Integer j, Integer& cn, Integer a1, Integer a2, Integer a3,
                        Integer a4, Integer a5) {
  const TJwwEntLine* const p = Stored(*this, EntLine, EntLineN, i, a1, a2);
  if (!p) return;
  LineStyle(*this, p->att, a3, a4, a5);
  if (p->CrvNo > 0 && p->CrvNo != cn) {
    S_PLineStart();
    cn = p->CrvNo;
  }
  S_Attr(p->att.Attr);
  S_Line(p->x1, p->y1, p->x2, p->y2);

  // The block stays open while the next index entry is a segment of it.
  if (j >= 0 && j + 1 <= EntN - 1 && static_cast<std::size_t>(j) + 1 < EntNo.size() && cn > 0) {
    const TJwwEntNo& next = EntNo[j + 1];
    if (next.yn == kEntLine && InRange(next.no, EntLineN, EntLine.size()) &&
        EntLine[next.no].CrvNo == cn) {
      return;
    }
  }
  if (cn > 0) S_PLineEnd();
  cn = 0;
}

void TJGdata::S_EntCircle(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  const TJwwEntCircle* const p = Stored(*this, EntCirc, EntCircN, i, a1, a2);
  if (!p) return;
  LineStyle(*this, p->att, a3, a4, a5);
  S_Attr(p->att.Attr);
  S_Circle(p->cx, p->cy, p->cr);
}

void TJGdata::S_EntArc(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  const TJwwEntArc* const p = Stored(*this, EntArc, EntArcN, i, a1, a2);
  if (!p) return;
  LineStyle(*this, p->att, a3, a4, a5);
  S_Attr(p->att.Attr);
  S_Arc(p->cx, p->cy, p->cr, p->sa, p->ea, p->he, p->ka);
}

void TJGdata::S_EntTen(Integer i, Integer a1, Integer a2, Integer a3, Integer a5) {
  const TJwwEntPnt* const p = Stored(*this, EntPnt, EntPntN, i, a1, a2);
  if (!p) return;
  S_PCol(ValueOr(a3, p->att.Col), 0);
  S_Wid(ValueOr(a5, p->att.Wid));
  S_Attr(p->att.Attr);
  S_Ten(p->px, p->py);
}

void TJGdata::S_EntMark(Integer i, Integer a1, Integer a2, Integer a3, Integer a5) {
  const TJwwEntMark* const p = Stored(*this, EntMark, EntMarkN, i, a1, a2);
  if (!p) return;
  S_PCol(ValueOr(a3, p->att.Col), 0);
  S_Wid(ValueOr(a5, p->att.Wid));
  S_Attr(p->att.Attr);
  S_Mark(p->px, p->py, p->bai, p->ang, p->cod);
}

namespace {

// The text settings of a stored text: its own text type, or a free size with
// the override `size` as its colour; its "cc" value or the override; its font.
void TextStyle(TJGdata& m, const TJwwEntText& t, Integer size, Integer mbs) {
  if (size == -1) {
    m.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    m.S_Mjs(0, t.mw, t.mh, t.md, size, 0);
  }
  m.S_Mbs(ValueOr(mbs, t.cc));
  m.S_Font(t.fo);
}

// Solid colour: colour 10 carries the solid's own colour value.
void SolidColour(TJGdata& m, const TJwwEntAttr& att, Integer color, Integer a3, Integer a4) {
  if (a3 == -1) {
    if (att.Col == 10) {
      m.S_SCol(color);
    } else {
      m.S_Col(att.Col, 0);
    }
  } else if (a3 == 10) {
    m.S_SCol(a4);
  } else {
    m.S_Col(a3, 0);
  }
}

}  // namespace

void TJGdata::S_EntText(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntText* const p = Stored(*this, EntText, EntTextN, i, a1, a2);
  if (!p) return;
  TextStyle(*this, *p, a3, a4);
  S_Attr(p->att.Attr);
  S_Text(p->no, p->x1, p->y1, p->x2, p->y2, p->st);
}

void TJGdata::S_EntDim(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5,
                       Integer a6, Integer a7) {
  const TJwwEntDim* const p = Stored(*this, EntDim, EntDimN, i, a1, a2);
  if (!p) return;
  LineStyle(*this, p->lin.att, a3, a4, a5);
  TextStyle(*this, p->txt, a6, a7);
  S_Attr(p->att.Attr);
  S_Dim(p->lin.x1, p->lin.y1, p->lin.x2, p->lin.y2, p->txt.x1, p->txt.y1, p->txt.x2, p->txt.y2, p->txt.st);
}

void TJGdata::S_EntSolid2(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  const TJwwEntSld2* const p = Stored(*this, EntSld2, EntSld2N, i, a1, a2);
  if (!p) return;
  SolidColour(*this, p->att, p->Color, a3, a4);
  S_Wid(ValueOr(a5, p->att.Wid));
  S_Attr(p->att.Attr);
  S_Solid2(p->x1, p->y1, p->x2, p->y2);
}

void TJGdata::S_EntSolid3(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntSld3* const p = Stored(*this, EntSld3, EntSld3N, i, a1, a2);
  if (!p) return;
  SolidColour(*this, p->att, p->Color, a3, a4);
  S_Attr(p->att.Attr);
  S_Solid3(p->x1, p->y1, p->x2, p->y2, p->x3, p->y3);
}

void TJGdata::S_EntSolid4(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntSld4* const p = Stored(*this, EntSld4, EntSld4N, i, a1, a2);
  if (!p) return;
  SolidColour(*this, p->att, p->Color, a3, a4);
  S_Attr(p->att.Attr);
  S_Solid4(p->x1, p->y1, p->x2, p->y2, p->x3, p->y3, p->x4, p->y4);
}

void TJGdata::S_EntSolidC(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntSldC* const p = Stored(*this, EntSldC, EntSldCN, i, a1, a2);
  if (!p) return;
  SolidColour(*this, p->att, p->Color, a3, a4);
  S_Attr(p->att.Attr);
  S_SolidC(p->cx, p->cy, p->cr, p->he, p->ka, p->sa, p->da, p->fl);
}

void TJGdata::S_EntSolidD(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  const TJwwEntSldC* const p = Stored(*this, EntSldE, EntSldEN, i, a1, a2);
  if (!p) return;
  SolidColour(*this, p->att, p->Color, a3, a4);
  S_Wid(ValueOr(a5, p->att.Wid));
  S_Attr(p->att.Attr);
  S_SolidD(p->cx, p->cy, p->cr, p->he, p->ka, p->sa, p->da, p->fl);
}

void TJGdata::S_EntSolidO(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntSldD* const p = Stored(*this, EntSldO, EntSldON, i, a1, a2);
  if (!p) return;
  SolidColour(*this, p->att, p->Color, a3, a4);
  S_Attr(p->att.Attr);
  S_SolidO(p->cx, p->cy, p->cr, p->he, p->ka, p->sa, p->da, p->ri);
}

void TJGdata::S_EntSolidG(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntSldD* const p = Stored(*this, EntSldG, EntSldGN, i, a1, a2);
  if (!p) return;
  SolidColour(*this, p->att, p->Color, a3, a4);
  S_Attr(p->att.Attr);
  S_SolidG(p->cx, p->cy, p->cr, p->he, p->ka, p->sa, p->da, p->ri);
}

namespace {

// One entity of the index that is not a line, with the loops' overrides.
void EmitOther(TJGdata& m, const TJwwEntNo& e, Integer a1, Integer a2, Integer a3, Integer a4,
               Integer a5, Integer a6, Integer a7, Integer a8) {
  switch (e.yn) {
    case kEntCircle: m.S_EntCircle(e.no, a1, a2, a3, a4, a5); break;
    case kEntArc: m.S_EntArc(e.no, a1, a2, a3, a4, a5); break;
    case kEntText: m.S_EntText(e.no, a1, a2, a6, a7); break;
    case kEntPnt: m.S_EntTen(e.no, a1, a2, a3, a5); break;
    case kEntMark: m.S_EntMark(e.no, a1, a2, a3, a5); break;
    case kEntDim: m.S_EntDim(e.no, a1, a2, a3, a4, a5, a6, a7); break;
    case kEntSld2: m.S_EntSolid2(e.no, a1, a2, a3, a8, a5); break;
    case kEntSld3: m.S_EntSolid3(e.no, a1, a2, a3, a8); break;
    case kEntSld4: m.S_EntSolid4(e.no, a1, a2, a3, a8); break;
    case kEntSldC: m.S_EntSolidC(e.no, a1, a2, a3, a8); break;
    case kEntSldE: m.S_EntSolidD(e.no, a1, a2, a3, a8, a5); break;
    case kEntSldO: m.S_EntSolidO(e.no, a1, a2, a3, a8); break;
    case kEntSldG: m.S_EntSolidG(e.no, a1, a2, a3, a8); break;
    default: break;  // block references and unknown kinds are not written
  }
}

Integer IndexCount(const TJGdata& m) {
  const Integer n = m.EntN;
  if (n <= 0) return 0;
  return static_cast<std::size_t>(n) > m.EntNo.size() ? static_cast<Integer>(m.EntNo.size()) : n;
}

}  // namespace

void TJGdata::S_EntAll(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6,
                       Integer a7, Integer a8) {
  if (Zusun) SendMem(jwwrec::Written(jwwrec::Row::Bz));
  const Integer n = IndexCount(*this);
  for (Integer k = 0; k < n; ++k) {
    if (k % 100 == 0 && EscapePressed()) {
      StopJwwGaibu();
      break;
    }
    const TJwwEntNo e = EntNo[k];
    if (e.yn == kEntLine) {
      S_EntLine(e.no, a1, a2, a3, a4, a5);
    } else {
      EmitOther(*this, e, a1, a2, a3, a4, a5, a6, a7, a8);
    }
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntAllp(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6,
                        Integer a7, Integer a8) {
  if (Zusun) SendMem(jwwrec::Written(jwwrec::Row::Bz));
  Integer cn = 0;
  Integer g = 0;
  bool abort = false;
  const Integer n = IndexCount(*this);

  auto segmentGroup = [&](Integer k) -> Integer {
    const TJwwEntNo& e = EntNo[k];
    if (e.yn != kEntLine || e.no < 0 || e.no >= EntLineN ||
        static_cast<std::size_t>(e.no) >= EntLine.size()) {
      return -1;  // not a line
    }
    return EntLine[e.no].CrvNo;
  };

  // First pass: everything but the polyline segments.
  for (Integer k = 0; k < n; ++k) {
    if (k % 100 == 0 && EscapePressed()) {
      abort = true;
      break;
    }
    const TJwwEntNo e = EntNo[k];
    if (e.yn == kEntLine) {
      const Integer crv = segmentGroup(k);
      if (crv > 0) {
        if (crv > g) g = crv;
      } else {
        S_EntLine(e.no, k, cn, a1, a2, a3, a4, a5);
      }
    } else {
      EmitOther(*this, e, a1, a2, a3, a4, a5, a6, a7, a8);
    }
  }

  // Second pass: each polyline group as one block, in group order. Scanning
  // the whole index once per group number would be quadratic (and a group
  // number can be as large as an Integer), so the segments are sorted by
  // group once, keeping index order inside each group; groups without
  // segments write nothing and are skipped.
  if (!abort && g > 0) {
    std::vector<std::pair<Integer, Integer>> segs;  // (group, index position)
    for (Integer k = 0; k < n; ++k) {
      const Integer crv = segmentGroup(k);
      if (crv > 0) segs.emplace_back(crv, k);
    }
    std::stable_sort(segs.begin(), segs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t q = 0; q < segs.size();) {
      if (EscapePressed()) {
        abort = true;
        break;
      }
      cn = 0;
      const Integer c = segs[q].first;
      for (; q < segs.size() && segs[q].first == c; ++q) {
        const Integer k = segs[q].second;
        // j is the position before the group's next segment, so that the line
        // command keeps the block open; after the last one it points past the
        // index and the block closes.
        const bool more = q + 1 < segs.size() && segs[q + 1].first == c;
        const Integer j = more ? segs[q + 1].second - 1 : n + 1;
        S_EntLine(EntNo[k].no, j, cn, a1, a2, a3, a4, a5);
      }
    }
  }
  if (abort) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}
