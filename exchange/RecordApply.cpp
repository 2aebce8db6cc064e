// What each row of the record table does to the model. The records the tool
// also writes are read beside their commands (RecordRead.h); here are the
// ones only the host sends: header values, the layer table's names,
// indicated points and the framing of polylines and dimensions, and the
// dispatch of a line by its row.
//
// It knows the model's fields and the reader's working state. It does not
// know files, encodings or line ends (LineSource.h), nor how a line's row is
// found (RecordTable.h).
#include "exchange/RecordApply.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "exchange/RecordRead.h"
#include "exchange/RecordBytes.h"
#include "exchange/RecordTable.h"
#include "support/MyFunc.h"

namespace jwwrec {
namespace {

using std::u16string_view;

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

void SetTypes(TJGdata& m, const Tokens& t, double TJwwMojisyu::*field) {
  for (int k = 1; k <= 10; ++k) m.Mojisyu[k].*field = Real(t, k);
}

// "hp" with the point's number and an optional state suffix, then x and y.
void IndicatedPoint(TJGdata& m, const Tokens& t) {
  Integer sta = 0;
  const Integer no = IndicatedPointNumber(t[0], sta);
  if (no == 0) NoteZero(t, 0);
  if (!IsIndicatedPointNumber(no)) return;
  TJwwIndPoint& pt = m.IPoints[no];
  pt.flg = true;
  pt.x = Real(t, 1);
  pt.y = Real(t, 2);
  pt.sta = sta;
  if (m.IPointN < std::numeric_limits<Integer>::max()) ++m.IPointN;
}

void NextPointNumber(TJGdata& m, const Tokens& t) {
  m.w_IPNo = StrToIntSafe(KeyNumberText(Row::PointNo, t[0]));
  if (m.w_IPNo == 0) NoteZero(t, 0);
}

// "hp", the point's number, then an optional state suffix: the number's
// characters, and the suffix's state in `sta`.
u16string_view PointDigits(u16string_view key, Integer& sta) {
  u16string_view s = key.substr(std::min<std::size_t>(2, key.size()));
  sta = 0;
  static constexpr u16string_view kSuffix[4] = {u"-", u"ln", u"ci", u"ch"};
  for (int i = 0; i < 4; ++i) {
    const std::size_t p = key.find(kSuffix[i]);
    if (p != u16string_view::npos && p >= 2) {
      s = key.substr(2, p - 2);
      sta = i + 1;
    }
  }
  return s;
}

// "hhp", the number, then an optional suffix.
u16string_view NextPointDigits(u16string_view key) {
  std::size_t len = key.size();
  for (u16string_view suffix : {u16string_view(u"ln"), u16string_view(u"ci"), u16string_view(u"ch")}) {
    const std::size_t p = key.find(suffix);
    if (p != u16string_view::npos && p >= 3) len = p - 3;
  }
  return key.substr(std::min<std::size_t>(3, key.size()), len);
}

// The rows only the host sends.
void ApplyHostRecord(TJGdata& m, Row row, const Tokens& t) {
  const u16string_view key = t[0];
  const int n = t.n;
  switch (row) {
    case Row::FileName: m.ZumenFile.assign(key.substr(std::min<std::size_t>(5, key.size()))); return;
    case Row::Hk: m.Jikukaku = Real(t, 1); return;
    case Row::Hs:
      for (int k = 0; k < 16; ++k) m.LGrpScale[k] = Real(t, k + 1);
      return;
    case Row::Hzs:
      m.ZumenXsize = Real(t, 1);
      m.ZumenYsize = Real(t, 2);
      return;
    case Row::Hcw: return SetTypes(m, t, &TJwwMojisyu::W);
    case Row::Hch: return SetTypes(m, t, &TJwwMojisyu::H);
    case Row::Hcd: return SetTypes(m, t, &TJwwMojisyu::D);
    case Row::Hcc:
      for (int k = 1; k <= 10; ++k) m.Mojisyu[k].C = Int(t, k);
      return;
    case Row::Bz: m.Zusun = true; return;
    case Row::Hn:
      m.AreaX1 = Real(t, 1);
      m.AreaY1 = Real(t, 2);
      m.AreaX2 = Real(t, 3);
      m.AreaY2 = Real(t, 4);
      return;
    case Row::Hrgb: {
      // Values past the 356th have no place and are dropped.
      const int last = std::min(n - 1, 356);
      for (int k = 1; k <= last; ++k) m.RGB[k] = Int(t, k);
      return;
    }
    case Row::LGrpName:
      if (m.w_LGrp >= 0 && m.w_LGrp < 16) m.LGrpName[m.w_LGrp] = JoinedName(t);
      return;
    case Row::LayName: {
      const Integer idx = LayerIndex(m, m.w_Lay);
      if (idx >= 0) m.LayName[idx] = JoinedName(t);
      return;
    }
    case Row::PLine:
      if (m.w_CrvNo < std::numeric_limits<Integer>::max()) ++m.w_CrvNo;
      m.w_CrvFl = true;
      m.w_DimFl = false;
      return;
    case Row::Msg:
      m.w_DimFl = true;
      return EndPolyline(m);
    case Row::Hash:
      m.w_CrvFl = false;
      m.w_DimFl = false;
      return;
    case Row::Point: return IndicatedPoint(m, t);
    case Row::PointNo: return NextPointNumber(m, t);
    default: return;
  }
}

}  // namespace

Integer IndicatedPointNumber(std::u16string_view key, Integer& sta) { return StrToIntSafe(PointDigits(key, sta)); }

std::u16string_view KeyNumberText(Row row, std::u16string_view key) {
  const u16string_view tail = key.substr(std::min<std::size_t>(2, key.size()));
  Integer sta = 0;
  switch (row) {
    case Row::LGrp:
    case Row::Lay:
    case Row::Mbs: return tail.substr(0, 1);  // one digit: the rest of the key is not read
    case Row::Col:
    case Row::Ltp:
    case Row::Wid:
    case Row::TextType:
    case Row::PtCol: return tail;
    case Row::Point: return PointDigits(key, sta);
    case Row::PointNo: return NextPointDigits(key);
    default: return {};
  }
}

void ApplyRecord(TJGdata& m, const Tokens& t) {
  const Row row = Classify(t, m.w_DimFl);
  switch (row) {
    case Row::Ignore: return;
    case Row::LGrp: return ReadLGrp(m, t);
    case Row::Lay: return ReadLay(m, t);
    case Row::Col: return ReadCol(m, t);
    case Row::Ltp: return ReadLtp(m, t);
    case Row::Wid: return ReadWid(m, t);
    case Row::Font: return ReadFont(m, t);
    case Row::TextType: return ReadTextType(m, t);
    case Row::Mbs: return ReadMbs(m, t);
    case Row::Attr: return ReadAttr(m, t);
    case Row::PtCol: return ReadPtCol(m, t);
    case Row::Circle: return ReadCircle(m, t);
    case Row::Arc: return ReadArc(m, t);
    case Row::Text: return ReadText(m, t);
    case Row::Dim: return ReadDim(m, t);
    case Row::Pnt: return ReadPnt(m, t);
    case Row::Mark: return ReadMark(m, t);
    case Row::Blk: return ReadBlk(m, t);
    case Row::Solid: return ReadSolid(m, t);
    case Row::SolidC: return ReadSolidC(m, t);
    case Row::SolidE: return ReadSolidE(m, t);
    case Row::SolidO: return ReadSolidO(m, t);
    case Row::SolidG: return ReadSolidG(m, t);
    case Row::Line:
    case Row::DimLine: {
      const double xy[4] = {Real(t, 0), Real(t, 1), Real(t, 2), Real(t, 3)};
      return ReadLine(m, xy);
    }
    default: return ApplyHostRecord(m, row, t);
  }
}

void ApplyLine(TJGdata& m, const double (&xy)[4]) { ReadLine(m, xy); }

bool ApplyTextBytes(TJGdata& m, std::string_view bytes, jwwtok::Decoder decode) {
  TextBytes f;
  if (!ReadTextBytes(bytes, f)) return false;
  std::u16string decoded;
  jwwtok::AppendQuotedTail(f.text, decoded, decode);
  // The entity keeps a copy of exactly the text's size: the decoder's string
  // may hold spare room, which a selection of many texts would keep in memory.
  std::u16string st(decoded);
  if (TextRow(f.kind, m.w_DimFl) == Row::Dim) {
    ReadDim(m, f.xy, std::move(st));
  } else {
    ReadText(m, f.kind, f.xy, std::move(st));
  }
  return true;
}

}  // namespace jwwrec
