// Reading JWC_TEMP.TXT into the model.
//
// The file is read in chunks and split into lines on the byte level (CR and
// LF never occur inside a UTF-8 or double-byte ANSI character; UTF-16 is
// split on code units), each line is decoded on its own and applied at once.
// Nothing but the current line is held beside the model, so a large
// selection costs little more than its entities. The file is walked twice:
// the first pass only counts what each list will receive, so that every list
// is allocated once at its final length (no reallocation copies, which would
// briefly double the memory of a large list); the second pass fills them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"
#include "exchange/Tokenizer.h"
#include "platform/Encoding.h"
#include "platform/InputFile.h"
#include "platform/Platform.h"
#include "support/MyFunc.h"

namespace {

// The first record of an attribute kind is the host's current setting of it.
void TakeFirst(bool& notSeenYet, Integer& current, Integer value) {
  if (!notSeenYet) return;
  current = value;
  notSeenYet = false;
}


using jwwtok::Tokens;
using std::u16string_view;

bool Begins(u16string_view s, u16string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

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

// Text kind code of a text record key, or -1.
int TextKind(u16string_view key) {
  static constexpr u16string_view kKeys[10] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                               u"cp", u"ct", u"ck", u"cz", u"c2"};
  for (int i = 0; i < 10; ++i) {
    if (key == kKeys[i]) return i;
  }
  return -1;
}

// What a line does: the row of the host's record table that applies. The rows
// are tried in the host's order; a row whose key matches but whose token
// count does not lets the later rows try. Texts and four-number lines depend
// on whether a dimension is open.
enum class Row {
  Ignore, FileName, Hk, Hs, Hzs, Hcw, Hch, Hcd, Hcc, Bz, Hn, Hrgb, LGrpName, LayName, LGrp, Lay,
  Col, Ltp, Wid, Font, TextType, Mbs, Attr, PtCol, PLine, Msg, Hash, Point, PointNo,
  Circle, Arc, Text, Dim, Pnt, Mark, Blk, Solid, SolidC, SolidE, SolidO, SolidG, Line, DimLine,
};

Row Classify(const Tokens& t, bool dimOpen) {
  if (t.n == 0) return Row::Ignore;
  const u16string_view key = t[0];
  const int n = t.n;
  // Most lines are bare numbers: no key begins with a digit, sign or point,
  // so only the "file=" test and the line row remain for them.
  const char16_t c0 = key.empty() ? u'\0' : key[0];
  if ((c0 >= u'0' && c0 <= u'9') || c0 == u'-' || c0 == u'+' || c0 == u'.') {
    if (key.find(u'=') != u16string_view::npos && key.find(u"file=") != u16string_view::npos) return Row::FileName;
    if (n == 4) return dimOpen ? Row::DimLine : Row::Line;
    return Row::Ignore;
  }
  if (key.find(u"file=") != u16string_view::npos) return Row::FileName;
  if (key == u"hk" && n >= 2) return Row::Hk;
  if (key == u"hs" && n >= 17) return Row::Hs;
  if (key == u"hzs" && n >= 3) return Row::Hzs;
  if (n >= 11) {
    if (key == u"hcw") return Row::Hcw;
    if (key == u"hch") return Row::Hch;
    if (key == u"hcd") return Row::Hcd;
    if (key == u"hcc") return Row::Hcc;
  }
  if (key == u"bz") return Row::Bz;
  if (key == u"hn" && n >= 5) return Row::Hn;
  if (key == u"hrgb" && n >= 9) return Row::Hrgb;
  if (Begins(key, u"lgn")) return Row::LGrpName;
  if (Begins(key, u"lyn")) return Row::LayName;
  if (Begins(key, u"lg")) return Row::LGrp;
  if (Begins(key, u"ly")) return Row::Lay;
  if (Begins(key, u"lc")) return Row::Col;
  if (Begins(key, u"lt")) return Row::Ltp;
  if (Begins(key, u"lw")) return Row::Wid;
  if (Begins(key, u"cn$")) return Row::Font;
  if (Begins(key, u"cn")) return Row::TextType;
  if (Begins(key, u"cc")) return Row::Mbs;
  if (key.size() == 2 && key[0] == u'z' && key[1] >= u'1' && key[1] <= u'5') return Row::Attr;
  if (Begins(key, u"pn")) return Row::PtCol;
  if (key == u"pl") return Row::PLine;
  if (key == u"msg") return Row::Msg;
  if (key == u"#") return Row::Hash;
  if (Begins(key, u"hp") && n >= 3) return Row::Point;
  if (Begins(key, u"hhp")) return Row::PointNo;
  if (key == u"ci" && n == 4) return Row::Circle;
  if (key == u"ci" && n >= 8) return Row::Arc;
  if (n >= 6) {
    const int kind = TextKind(key);
    if (kind >= 0) return (dimOpen && kind == 2) ? Row::Dim : Row::Text;
  }
  if (key == u"pt" && n == 3) return Row::Pnt;
  if (key == u"pt" && n >= 6) return Row::Mark;
  if (key == u"BL" && n >= 4) return Row::Blk;
  if (key == u"sl" && (n == 5 || n == 7 || n >= 9)) return Row::Solid;
  if (n >= 9) {
    if (key == u"sc") return Row::SolidC;
    if (key == u"se") return Row::SolidE;
    if (key == u"so") return Row::SolidO;
    if (key == u"sg") return Row::SolidG;
  }
  if (n == 4) return dimOpen ? Row::DimLine : Row::Line;
  return Row::Ignore;
}

// Counts what a file will add to each entity list, following the dimension
// state as the reader does, so that the lists can be given their final
// capacity before the real pass: no reallocation copies, no memory spike.
struct EntityCounts {
  std::array<std::size_t, 16> kind{};
  std::size_t total = 0;
  bool dimOpen = false;

  // The common bare-number record, counted from its bytes without building
  // tokens: a line that starts with a digit, sign or point and holds nothing
  // but plain ASCII and blanks is a line entity when it has four tokens, and
  // nothing otherwise (Classify's first test). False for any other line.
  bool CountNumbers(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
    if (i == bytes.size()) return false;
    const char c0 = bytes[i];
    if (!((c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '+' || c0 == '.')) return false;
    int tokens = 1;
    bool inToken = true;
    for (++i; i < bytes.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == ' ' || b == '\t') {
        if (inToken) {
          ++tokens;  // a separator after a token opens the next one
          inToken = false;
        }
      } else if (b < 0x21 || b > 0x7E || b == '"' || b == '=') {
        return false;  // controls, quotes, "=", non-ASCII: the full rules
      } else {
        inToken = true;
      }
    }
    if (tokens > jwwtok::kMaxTokens) return false;
    if (tokens == 4 && !dimOpen) {
      ++kind[kEntLine];
      ++total;
    }
    return true;
  }

  void Count(const Tokens& t) {
    const Row row = Classify(t, dimOpen);
    Integer yn = 0;
    switch (row) {
      case Row::PLine:
      case Row::Hash: dimOpen = false; return;
      case Row::Msg: dimOpen = true; return;
      case Row::Line: ++kind[kEntLine]; ++total; return;
      case Row::Circle: yn = kEntCircle; break;
      case Row::Arc: yn = kEntArc; break;
      case Row::Text: yn = kEntText; break;
      case Row::Dim: yn = kEntDim; break;
      case Row::Pnt: yn = kEntPnt; break;
      case Row::Mark: yn = kEntMark; break;
      case Row::Blk: yn = kEntBlk; break;
      case Row::SolidC: yn = kEntSldC; break;
      case Row::SolidE: yn = kEntSldE; break;
      case Row::SolidO: yn = kEntSldO; break;
      case Row::SolidG: yn = kEntSldG; break;
      case Row::Solid:
        // Its kind depends on its corners: room in each of the three lists.
        ++kind[kEntSld2];
        ++kind[kEntSld3];
        ++kind[kEntSld4];
        ++total;
        dimOpen = false;
        return;
      default: return;
    }
    ++kind[static_cast<std::size_t>(yn)];
    ++total;
    dimOpen = false;
  }
};

// Applies one tokenized line to the model.
class LineParser {
 public:
  explicit LineParser(TJGdata& m) : m_(m) {}

  void Apply(const Tokens& t) {
    const u16string_view key = t[0];
    const int n = t.n;
    switch (Classify(t, m_.w_DimFl)) {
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
        FillText(e, TextKind(key), t);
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
      case Row::DimLine: return Line(t);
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
  T& Append(Integer yn, std::vector<T>& list, Integer& count) {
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

  // The text settings in force: a numbered text type, or the free size.
  void FillText(TJwwEntText& e, int kind, const Tokens& t) {
    e.no = kind;
    e.cc = m_.w_Mbs;
    e.cn = m_.w_Mjs;
    if (e.cn >= 1 && e.cn <= 10) {
      const TJwwMojisyu& ms = m_.Mojisyu[e.cn];
      e.mw = ms.W;
      e.mh = ms.H;
      e.md = ms.D;
      e.att.Col = ms.C;
    } else {
      e.mw = m_.w_MjsW;
      e.mh = m_.w_MjsH;
      e.md = m_.w_MjsD;
      e.att.Col = m_.w_MjsC;
    }
    e.x1 = Real(t, 1);
    e.y1 = Real(t, 2);
    e.x2 = Real(t, 3);
    e.y2 = Real(t, 4);
    e.fo = m_.w_Font;
    e.st.assign(t[5]);
  }

  // The "cs" record that closes a dimension opened by "msg".
  void Dimension(const Tokens& t) {
    TJwwEntDim& e = Append(kEntDim, m_.EntDim, m_.EntDimN);
    e.lin = m_.EntSunLine;
    e.lin.CrvNo = 0;
    m_.SetEntAttr(e.txt.att);
    FillText(e.txt, 2, t);
  }

  void Line(const Tokens& t) {
    if (m_.w_DimFl) {
      // The line of an open dimension waits for its text.
      TJwwEntLine& e = m_.EntSunLine;
      m_.SetEntAttr(e.att);
      e.CrvNo = 0;
      e.x1 = Real(t, 0);
      e.y1 = Real(t, 1);
      e.x2 = Real(t, 2);
      e.y2 = Real(t, 3);
    } else {
      TJwwEntLine& e = Append(kEntLine, m_.EntLine, m_.EntLineN);
      e.CrvNo = m_.w_CrvFl ? m_.w_CrvNo : 0;
      e.x1 = Real(t, 0);
      e.y1 = Real(t, 1);
      e.x2 = Real(t, 2);
      e.y2 = Real(t, 3);
    }
    // A polyline group or an open dimension goes on after a line.
    m_.w_Attr = 0;
    m_.w_IPNo = 0;
  }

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

  void RoundSolid(Integer yn, std::vector<TJwwEntSldC>& list, Integer& count, const Tokens& t) {
    TJwwEntSldC& e = Append(yn, list, count);
    Round(e, t);
    e.fl = Int(t, 8);
    AfterEntity();
  }

  void RingSolid(Integer yn, std::vector<TJwwEntSldD>& list, Integer& count, const Tokens& t) {
    TJwwEntSldD& e = Append(yn, list, count);
    Round(e, t);
    e.ri = Real(t, 8);
    AfterEntity();
  }

  TJGdata& m_;
};

// Cuts a file's bytes into lines, chunk by chunk. Lines end at CR LF, LF or
// CR; the callback receives a line's raw bytes without its end.
class LineSplitter {
 public:
  LineSplitter(bool utf16, bool bigEndian) : utf16_(utf16), big_(bigEndian) {}

  template <class F>
  void Feed(const char* p, std::size_t size, F&& onLine) {
    if (utf16_) return FeedUtf16(p, size, onLine);
    const char* const end = p + size;
    if (skipLf_ && p < end) {
      skipLf_ = false;
      if (*p == '\n') ++p;
    }
    // The next CR and LF are looked up once each and reused until passed.
    const char* cr = nullptr;
    const char* lf = nullptr;
    while (p < end) {
      if (cr < p) cr = Find(p, end, '\r');
      if (lf < p) lf = Find(p, end, '\n');
      const char* brk = cr < lf ? cr : lf;
      if (brk == end) {
        pending_.append(p, static_cast<std::size_t>(end - p));
        return;
      }
      if (pending_.empty()) {
        onLine(std::string_view(p, static_cast<std::size_t>(brk - p)));
      } else {
        pending_.append(p, static_cast<std::size_t>(brk - p));
        onLine(std::string_view(pending_));
        pending_.clear();
      }
      if (*brk == '\r') {
        if (brk + 1 < end) {
          if (brk[1] == '\n') ++brk;
        } else {
          skipLf_ = true;
        }
      }
      p = brk + 1;
    }
  }

  template <class F>
  void Finish(F&& onLine) {
    if (!odd_.empty()) pending_ += odd_;  // an odd last byte of a UTF-16 file
    odd_.clear();
    if (!pending_.empty()) onLine(std::string_view(pending_));
    pending_.clear();
  }

 private:
  static const char* Find(const char* p, const char* end, char c) {
    const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
    return hit ? static_cast<const char*>(hit) : end;
  }

  template <class F>
  void FeedUtf16(const char* p, std::size_t size, F&& onLine) {
    std::size_t i = 0;
    if (!odd_.empty() && size > 0) {
      odd_.push_back(p[0]);
      i = 1;
      Unit(odd_[0], odd_[1], onLine);
      odd_.clear();
    }
    for (; i + 1 < size; i += 2) Unit(p[i], p[i + 1], onLine);
    if (i < size) odd_.push_back(p[i]);
  }

  template <class F>
  void Unit(char b0, char b1, F&& onLine) {
    const unsigned hi = static_cast<unsigned char>(big_ ? b0 : b1);
    const unsigned lo = static_cast<unsigned char>(big_ ? b1 : b0);
    const unsigned u = (hi << 8) | lo;
    if (skipLf_) {
      skipLf_ = false;
      if (u == 0x0A) return;
    }
    if (u == 0x0A || u == 0x0D) {
      onLine(std::string_view(pending_));
      pending_.clear();
      skipLf_ = u == 0x0D;
      return;
    }
    pending_.push_back(b0);
    pending_.push_back(b1);
  }

  bool utf16_;
  bool big_;
  bool skipLf_ = false;
  std::string pending_;  // the unfinished line
  std::string odd_;      // a byte of a UTF-16 code unit cut by a chunk boundary
};

// A read buffer that is not zero-filled: it is always written before it is read.
struct ReadBuffer {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
};

// Reads the file `fn` in chunks and hands every line, tokenized, to
// `onTokens`. `enc` receives the encoding its byte-order mark announces.
// False when the file cannot be opened or a read fails.
// `preview` sees a line's bytes first (except in UTF-16 files) and answers
// true when it has dealt with the line itself.
template <class F, class P>
bool ForEachLine(std::u16string_view fn, ReadBuffer& buf, platform::TextEncoding& enc, F&& onTokens,
                 P&& preview) {
  platform::InputFile in(fn);
  if (!in.IsOpen()) return false;
  if (!buf.data) {
    // No bigger than the file: small files cost no large allocation.
    constexpr std::int64_t kChunk = std::int64_t{1} << 20;
    std::int64_t size = in.Size();
    if (size < 0) size = kChunk;  // not seekable: read it in full chunks
    buf.size = static_cast<std::size_t>(std::clamp<std::int64_t>(size, 1, kChunk));
    buf.data = std::make_unique_for_overwrite<char[]>(buf.size);
  }
  char* const chunk = buf.data.get();

  std::size_t got = in.Read(chunk, buf.size);

  // The byte-order mark is judged on the first bytes only.
  std::size_t bom = 0;
  enc = platform::DetectBom(std::string_view(chunk, got), bom);
  const bool utf16 = enc == platform::TextEncoding::Utf16LE || enc == platform::TextEncoding::Utf16BE;
  const bool big = enc == platform::TextEncoding::Utf16BE;
  const bool utf8 = enc == platform::TextEncoding::Utf8;

  LineSplitter splitter(utf16, big);
  Tokens tokens;
  auto onLine = [&](std::string_view bytes) {
    if (utf16) {
      jwwtok::Tokenize(platform::DecodeUtf16(bytes, big), tokens);
    } else if (preview(bytes)) {
      return;
    } else if (!jwwtok::TokenizeAscii(bytes, tokens)) {
      // Only lines with non-ASCII bytes pay for decoding.
      jwwtok::Tokenize(utf8 ? platform::DecodeUtf8(bytes) : platform::AnsiToUtf16(bytes), tokens);
    }
    onTokens(tokens);
  };

  std::size_t from = bom;
  while (got > 0) {
    splitter.Feed(chunk + from, got - from, onLine);
    from = 0;
    if (got < buf.size) break;  // the end of the file, or a failed read
    got = in.Read(chunk, buf.size);
  }
  splitter.Finish(onLine);
  return !in.Failed();
}

// Gives every list the room the file will need; a failure only costs speed.
template <class T>
void Reserve(std::vector<T>& list, Integer count, std::size_t extra) {
  try {
    jwwlist::Reserve(list, count, extra);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

void ReserveFor(TJGdata& m, const EntityCounts& c) {
  Reserve(m.EntNo, m.EntN, c.total);
  Reserve(m.EntLine, m.EntLineN, c.kind[kEntLine]);
  Reserve(m.EntCirc, m.EntCircN, c.kind[kEntCircle]);
  Reserve(m.EntArc, m.EntArcN, c.kind[kEntArc]);
  Reserve(m.EntText, m.EntTextN, c.kind[kEntText]);
  Reserve(m.EntPnt, m.EntPntN, c.kind[kEntPnt]);
  Reserve(m.EntMark, m.EntMarkN, c.kind[kEntMark]);
  Reserve(m.EntDim, m.EntDimN, c.kind[kEntDim]);
  Reserve(m.EntBlk, m.EntBlkN, c.kind[kEntBlk]);
  Reserve(m.EntSld2, m.EntSld2N, c.kind[kEntSld2]);
  Reserve(m.EntSld3, m.EntSld3N, c.kind[kEntSld3]);
  Reserve(m.EntSld4, m.EntSld4N, c.kind[kEntSld4]);
  Reserve(m.EntSldC, m.EntSldCN, c.kind[kEntSldC]);
  Reserve(m.EntSldE, m.EntSldEN, c.kind[kEntSldE]);
  Reserve(m.EntSldO, m.EntSldON, c.kind[kEntSldO]);
  Reserve(m.EntSldG, m.EntSldGN, c.kind[kEntSldG]);
}

}  // namespace

void TJGdata::ParseTempLine(std::u16string_view line) {
  Tokens t;
  jwwtok::Tokenize(line, t);
  LineParser(*this).Apply(t);
}

bool TJGdata::OpenTempFile(std::u16string_view fn) {
  MojiCode = false;
  if (!FileExistsSafe(fn)) return false;
  try {
    // First pass: count the entities, so that the lists are allocated once.
    platform::TextEncoding enc = platform::TextEncoding::Ansi;
    ReadBuffer buf;
    EntityCounts counts;
    counts.dimOpen = w_DimFl;
    if (!ForEachLine(fn, buf, enc, [&](const Tokens& t) { counts.Count(t); },
                     [&](std::string_view bytes) { return counts.CountNumbers(bytes); })) {
      return false;
    }
    ReserveFor(*this, counts);

    // Second pass: the model.
    MojiCode = enc == platform::TextEncoding::Utf8;
    LineParser parser(*this);
    return ForEachLine(fn, buf, enc, [&](const Tokens& t) { parser.Apply(t); },
                       [](std::string_view) { return false; });
  } catch (...) {
    // Out of memory on a monstrous file: keep what was read; the model's
    // invariants hold after every line.
    return false;
  }
}
