// What each row of the record table does to the model: header values, the
// layer table, the working attributes and the first records that fix the
// host's current settings, indicated points, and the entities.
//
// It knows the model's fields and the reader's working state. It does not
// know files, encodings or line ends (LineSource.h), nor how a line's row is
// found (RecordTable.h).
#include "exchange/RecordApply.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "exchange/Lists.h"
#include "exchange/RecordTable.h"
#include "support/MyFunc.h"

namespace {

// The first record of an attribute kind is the host's current setting of it.
void TakeFirst(bool& notSeenYet, Integer& current, Integer value) {
  if (!notSeenYet) return;
  current = value;
  notSeenYet = false;
}

using jwwrec::Row;
using jwwtok::Tokens;
using std::u16string_view;

Integer Int(const Tokens& t, int k) { return StrToIntSafe(t[k]); }
double Real(const Tokens& t, int k) { return StrToFloatSafe(t[k]); }

// A hexadecimal digit of either case; 0 for anything else.
Integer HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

// The third character of the key as a layer-group or layer digit.
Integer ThirdHex(u16string_view key) { return key.size() > 2 ? HexDigit(key[2]) : 0; }

// The key's tail from its third character on, joined with the later tokens by
// single blanks (layer-group and layer names).
std::u16string JoinedName(const Tokens& t) {
  std::u16string name(t[0].substr(3));
  for (int k = 1; k < t.n; ++k) {
    name += u' ';
    name += t[k];
  }
  return name;
}

// Corner equality of the solids the host sends: both differences at most 1e-12.
bool Same(double x1, double y1, double x2, double y2) {
  return std::fabs(static_cast<long double>(x1) - static_cast<long double>(x2)) <= kTolSolid &&
         std::fabs(static_cast<long double>(y1) - static_cast<long double>(y2)) <= kTolSolid;
}

// Applies one tokenized line to the model.
class LineParser {
 public:
  explicit LineParser(TJGdata& m) : m_(m) {}

  void Apply(const Tokens& t) {
    const u16string_view key = t[0];
    const int n = t.n;
    switch (jwwrec::Classify(t, m_.w_DimFl)) {
      case Row::Ignore: return;
      case Row::FileName: m_.ZumenFile.assign(key.substr(std::min<std::size_t>(5, key.size()))); return;
      case Row::Hk: m_.Jikukaku = Real(t, 1); return;
      case Row::Hs:
        for (int k = 0; k < 16; ++k) m_.LGrpScale[k] = Real(t, k + 1);
        return;
      case Row::Hzs:
        m_.ZumenXsize = Real(t, 1);
        m_.ZumenYsize = Real(t, 2);
        return;
      case Row::Hcw: return SetTypes(t, &TJwwMojisyu::W);
      case Row::Hch: return SetTypes(t, &TJwwMojisyu::H);
      case Row::Hcd: return SetTypes(t, &TJwwMojisyu::D);
      case Row::Hcc:
        for (int k = 1; k <= 10; ++k) m_.Mojisyu[k].C = Int(t, k);
        return;
      case Row::Bz: m_.Zusun = true; return;
      case Row::Hn:
        m_.AreaX1 = Real(t, 1);
        m_.AreaY1 = Real(t, 2);
        m_.AreaX2 = Real(t, 3);
        m_.AreaY2 = Real(t, 4);
        return;
      case Row::Hrgb: {
        // Values past the 356th have no place and are dropped.
        const int last = std::min(n - 1, 356);
        for (int k = 1; k <= last; ++k) m_.RGB[k] = Int(t, k);
        return;
      }
      case Row::LGrpName:
        if (InTable(m_.w_LGrp, 16)) m_.LGrpName[m_.w_LGrp] = JoinedName(t);
        return;
      case Row::LayName: {
        const Integer idx = LayerIndex(m_.w_Lay);
        if (idx >= 0) m_.LayName[idx] = JoinedName(t);
        return;
      }
      case Row::LGrp: {
        const Integer g = ThirdHex(key);
        TakeFirst(m_.w_FlgLGrp, m_.CurLGrp, g);
        m_.w_LGrp = g;
        if (n >= 2) m_.LGrpStat[g] = Int(t, 1);
        return EndPolyline();
      }
      case Row::Lay: {
        const Integer l = ThirdHex(key);
        TakeFirst(m_.w_FlgLay, m_.CurLay, l);
        m_.w_Lay = l;
        const Integer idx = LayerIndex(l);
        if (n >= 2 && idx >= 0) m_.LayStat[idx] = Int(t, 1);
        return EndPolyline();
      }
      case Row::Col: {
        const Integer c = StrToIntSafe(key.substr(2));
        TakeFirst(m_.w_FlgCol, m_.CurCol, c);
        m_.w_Col = c;
        if (c == 10 && n >= 2) m_.w_SlCol = Int(t, 1);
        return EndPolyline();
      }
      case Row::Ltp: {
        const Integer v = StrToIntSafe(key.substr(2));
        TakeFirst(m_.w_FlgLtp, m_.CurLtp, v);
        m_.w_Ltp = v;
        return EndPolyline();
      }
      case Row::Wid: {
        const Integer w = StrToIntSafe(key.substr(2));
        TakeFirst(m_.w_FlgWid, m_.CurWid, w);
        m_.w_Wid = w;
        m_.WidF = true;
        return EndPolyline();
      }
      case Row::Font: {
        const u16string_view f = key.substr(3);
        if (m_.CurFont.empty()) m_.CurFont.assign(f);
        m_.w_Font.assign(f);
        return EndPolyline();
      }
      case Row::TextType: return TextType(t);
      case Row::Mbs: {
        Integer b = (key.size() > 2 && key[2] >= u'0' && key[2] <= u'9') ? key[2] - u'0' : 0;
        if (b > 8) b = 0;
        m_.w_Mbs = b;
        return EndPolyline();
      }
      case Row::Attr: m_.w_Attr |= 1 << (key[1] - u'1'); return;
      case Row::PtCol:
        m_.w_PtCol = StrToIntSafe(key.substr(2));
        return EndPolyline();
      case Row::PLine:
        if (m_.w_CrvNo < std::numeric_limits<Integer>::max()) ++m_.w_CrvNo;
        m_.w_CrvFl = true;
        m_.w_DimFl = false;
        return;
      case Row::Msg:
        m_.w_DimFl = true;
        return EndPolyline();
      case Row::Hash:
        m_.w_CrvFl = false;
        m_.w_DimFl = false;
        return;
      case Row::Point: return IndicatedPoint(t);
      case Row::PointNo: return NextPointNumber(key);
      case Row::Circle: {
        TJwwEntCircle& e = Append(kEntCircle, m_.EntCirc, m_.EntCircN);
        e.cx = Real(t, 1);
        e.cy = Real(t, 2);
        e.cr = Real(t, 3);
        return AfterEntity();
      }
      case Row::Arc: {
        TJwwEntArc& e = Append(kEntArc, m_.EntArc, m_.EntArcN);
        e.cx = Real(t, 1);
        e.cy = Real(t, 2);
        e.cr = Real(t, 3);
        e.sa = Real(t, 4);
        e.ea = Real(t, 5);
        e.he = Real(t, 6);
        e.ka = Real(t, 7);
        return AfterEntity();
      }
      case Row::Text: {
        TJwwEntText& e = Append(kEntText, m_.EntText, m_.EntTextN);
        FillText(m_, e, jwwrec::TextKind(key), t);
        return AfterEntity();
      }
      case Row::Dim:
        Dimension(t);
        return AfterEntity();
      case Row::Pnt: {
        TJwwEntPnt& e = Append(kEntPnt, m_.EntPnt, m_.EntPntN);
        e.px = Real(t, 1);
        e.py = Real(t, 2);
        e.att.Col = m_.w_PtCol;
        return AfterEntity();
      }
      case Row::Mark: {
        TJwwEntMark& e = Append(kEntMark, m_.EntMark, m_.EntMarkN);
        e.px = Real(t, 1);
        e.py = Real(t, 2);
        e.bai = Real(t, 3);
        e.ang = Real(t, 4);
        e.cod = Int(t, 5);
        e.att.Col = m_.w_PtCol;
        return AfterEntity();
      }
      case Row::Blk: {
        TJwwEntBlk& e = Append(kEntBlk, m_.EntBlk, m_.EntBlkN);
        e.px = Real(t, 1);
        e.py = Real(t, 2);
        e.nam.assign(t[3]);
        return AfterEntity();
      }
      case Row::Solid:
        Solid(t);
        return AfterEntity();
      case Row::SolidC: return RoundSolid(kEntSldC, m_.EntSldC, m_.EntSldCN, t);
      case Row::SolidE: return RoundSolid(kEntSldE, m_.EntSldE, m_.EntSldEN, t);
      case Row::SolidO: return RingSolid(kEntSldO, m_.EntSldO, m_.EntSldON, t);
      case Row::SolidG: return RingSolid(kEntSldG, m_.EntSldG, m_.EntSldGN, t);
      case Row::Line:
      case Row::DimLine: {
        const double xy[4] = {Real(t, 0), Real(t, 1), Real(t, 2), Real(t, 3)};
        return Line(xy);
      }
    }
  }

 private:
  static bool InTable(Integer i, Integer size) { return i >= 0 && i < size; }

  // Index of layer `l` of the current group; -1 when the working state has
  // been set out of range by someone other than the reader.
  Integer LayerIndex(Integer l) const {
    if (!InTable(m_.w_LGrp, 16) || !InTable(l, 16)) return -1;
    return m_.w_LGrp * 16 + l;
  }

  void EndPolyline() { m_.w_CrvFl = false; }

  // Attribute records and the point number apply to one entity only.
  void AfterEntity() {
    m_.w_Attr = 0;
    m_.w_IPNo = 0;
    m_.w_CrvFl = false;
    m_.w_DimFl = false;
  }

  template <class T>
  T& Append(Integer yn, TJwwList<T>& list, Integer& count) {
    T& e = jwwlist::AppendEntity(m_, yn, list, count);
    m_.SetEntAttr(e.att);
    return e;
  }

  void SetTypes(const Tokens& t, double TJwwMojisyu::*field) {
    for (int k = 1; k <= 10; ++k) m_.Mojisyu[k].*field = Real(t, k);
  }

  void TextType(const Tokens& t) {
    const Integer v = StrToIntSafe(t[0].substr(2));
    const bool sizes = v == 0 && t.n >= 5;
    if (m_.w_FlgMjs) {
      m_.CurMjs = v;
      if (sizes) {
        m_.CurMjsW = Real(t, 1);
        m_.CurMjsH = Real(t, 2);
        m_.CurMjsD = Real(t, 3);
        m_.CurMjsC = Int(t, 4);
      }
      m_.w_FlgMjs = false;
    }
    m_.w_Mjs = v;
    if (sizes) {
      m_.w_MjsW = Real(t, 1);
      m_.w_MjsH = Real(t, 2);
      m_.w_MjsD = Real(t, 3);
      m_.w_MjsC = Int(t, 4);
    }
    EndPolyline();
  }

  void IndicatedPoint(const Tokens& t) {
    const u16string_view key = t[0];
    u16string_view s = key.substr(2);
    Integer sta = 0;
    static constexpr u16string_view kSuffix[4] = {u"-", u"ln", u"ci", u"ch"};
    for (int i = 0; i < 4; ++i) {
      const std::size_t p = key.find(kSuffix[i]);
      if (p != u16string_view::npos && p >= 2) {
        s = key.substr(2, p - 2);
        sta = i + 1;
      }
    }
    const Integer no = StrToIntSafe(s);
    if (no < 1 || no > 99) return;
    TJwwIndPoint& pt = m_.IPoints[no];
    pt.flg = true;
    pt.x = Real(t, 1);
    pt.y = Real(t, 2);
    pt.sta = sta;
    if (m_.IPointN < std::numeric_limits<Integer>::max()) ++m_.IPointN;
  }

  void NextPointNumber(u16string_view key) {
    std::size_t len = key.size();
    for (u16string_view suffix : {u16string_view(u"ln"), u16string_view(u"ci"), u16string_view(u"ch")}) {
      const std::size_t p = key.find(suffix);
      if (p != u16string_view::npos && p >= 3) len = p - 3;
    }
    m_.w_IPNo = StrToIntSafe(key.substr(3, len));
  }

  static void FillText(const TJGdata& m, TJwwEntText& e, int kind, const Tokens& t) {
    jwwlist::FillText(m, e, kind, Real(t, 1), Real(t, 2), Real(t, 3), Real(t, 4), t[5]);
  }

  // The "cs" record that closes a dimension opened by "msg".
  void Dimension(const Tokens& t) {
    TJwwEntDim& e = Append(kEntDim, m_.EntDim, m_.EntDimN);
    e.lin = m_.EntSunLine;
    e.lin.CrvNo = 0;
    m_.SetEntAttr(e.txt.att);
    FillText(m_, e.txt, jwwrec::kDimTextKind, t);
  }

  // A line entity, or the line of an open dimension.
 public:
  void Line(const double (&xy)[4]) {
    if (m_.w_DimFl) {
      // The line of an open dimension waits for its text.
      TJwwEntLine& e = m_.EntSunLine;
      m_.SetEntAttr(e.att);
      e.CrvNo = 0;
      e.x1 = xy[0];
      e.y1 = xy[1];
      e.x2 = xy[2];
      e.y2 = xy[3];
    } else {
      TJwwEntLine& e = Append(kEntLine, m_.EntLine, m_.EntLineN);
      e.CrvNo = m_.w_CrvFl ? m_.w_CrvNo : 0;
      e.x1 = xy[0];
      e.y1 = xy[1];
      e.x2 = xy[2];
      e.y2 = xy[3];
    }
    // A polyline group or an open dimension goes on after a line.
    m_.w_Attr = 0;
    m_.w_IPNo = 0;
  }

 private:
  // "sl" with two, three or four corners; coincident corners reduce it.
  void Solid(const Tokens& t) {
    double v[8];
    const int corners = t.n == 5 ? 2 : (t.n == 7 ? 3 : 4);
    for (int k = 0; k < corners * 2; ++k) v[k] = Real(t, k + 1);
    const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
    if (corners == 2) return Solid2(x1, y1, x2, y2);
    const double x3 = v[4], y3 = v[5];
    if (corners == 3) {
      if (Same(x1, y1, x2, y2)) return Solid2(x1, y1, x3, y3);
      if (Same(x2, y2, x3, y3)) return Solid2(x1, y1, x2, y2);
      return Solid3(x1, y1, x2, y2, x3, y3);
    }
    const double x4 = v[6], y4 = v[7];
    const bool p12 = Same(x1, y1, x2, y2), p13 = Same(x1, y1, x3, y3), p14 = Same(x1, y1, x4, y4);
    const bool p23 = Same(x2, y2, x3, y3), p24 = Same(x2, y2, x4, y4), p34 = Same(x3, y3, x4, y4);
    if (p12 && p13) return Solid2(x1, y1, x4, y4);
    if (p23 && p24) return Solid2(x1, y1, x2, y2);
    if (p12 && p34) return Solid2(x1, y1, x3, y3);
    if (p14 || p24 || p34) return Solid3(x1, y1, x2, y2, x3, y3);
    if (p13 || p23) return Solid3(x1, y1, x2, y2, x4, y4);
    if (p12) return Solid3(x1, y1, x3, y3, x4, y4);
    TJwwEntSld4& e = Append(kEntSld4, m_.EntSld4, m_.EntSld4N);
    e.Color = m_.w_SlCol;
    e.x1 = x1; e.y1 = y1; e.x2 = x2; e.y2 = y2;
    e.x3 = x3; e.y3 = y3; e.x4 = x4; e.y4 = y4;
  }

  void Solid2(double x1, double y1, double x2, double y2) {
    TJwwEntSld2& e = Append(kEntSld2, m_.EntSld2, m_.EntSld2N);
    e.Color = m_.w_SlCol;
    e.x1 = x1; e.y1 = y1; e.x2 = x2; e.y2 = y2;
  }

  void Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
    TJwwEntSld3& e = Append(kEntSld3, m_.EntSld3, m_.EntSld3N);
    e.Color = m_.w_SlCol;
    e.x1 = x1; e.y1 = y1; e.x2 = x2; e.y2 = y2; e.x3 = x3; e.y3 = y3;
  }

  template <class T>
  void Round(T& e, const Tokens& t) {
    e.Color = m_.w_SlCol;
    e.cx = Real(t, 1);
    e.cy = Real(t, 2);
    e.cr = Real(t, 3);
    e.he = Real(t, 4);
    e.ka = Real(t, 5);
    e.sa = Real(t, 6);
    e.da = Real(t, 7);
  }

  void RoundSolid(Integer yn, TJwwList<TJwwEntSldC>& list, Integer& count, const Tokens& t) {
    TJwwEntSldC& e = Append(yn, list, count);
    Round(e, t);
    e.fl = Int(t, 8);
    AfterEntity();
  }

  void RingSolid(Integer yn, TJwwList<TJwwEntSldD>& list, Integer& count, const Tokens& t) {
    TJwwEntSldD& e = Append(yn, list, count);
    Round(e, t);
    e.ri = Real(t, 8);
    AfterEntity();
  }

  TJGdata& m_;
};

}  // namespace

namespace jwwrec {

void ApplyRecord(TJGdata& m, const jwwtok::Tokens& t) { LineParser(m).Apply(t); }

void ApplyLine(TJGdata& m, const double (&xy)[4]) { LineParser(m).Line(xy); }

}  // namespace jwwrec
