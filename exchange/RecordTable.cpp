// The record table: the host's rows in the host's order.
#include "exchange/RecordTable.h"

#include <array>
#include <cstdint>

#include "support/MyFunc.h"

namespace jwwrec {
namespace {

using std::u16string_view;

bool Begins(u16string_view s, u16string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

Row Classify(const jwwtok::Tokens& t, bool dimOpen) {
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
    if (kind >= 0) return (dimOpen && kind == kDimTextKind) ? Row::Dim : Row::Text;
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

namespace {

// Byte classes of a bare-number record.
enum NumberByte : std::uint8_t { kOther, kSeparator, kTokenByte };

constexpr std::array<std::uint8_t, 256> MakeNumberBytes() {
  std::array<std::uint8_t, 256> t{};
  for (int b = 0x21; b <= 0x7E; ++b) t[b] = kTokenByte;
  t['"'] = kOther;  // a quote or "=" joins the rest of the line into one token
  t['='] = kOther;
  t[' '] = kSeparator;
  t['\t'] = kSeparator;
  return t;
}
constexpr std::array<std::uint8_t, 256> kNumberBytes = MakeNumberBytes();

bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

// The token count of a bare-number record, -1 for a line that needs the full
// rules; with `first`, the first four tokens read as numbers on the way.
int ScanBareNumbers(std::string_view bytes, double* first) {
  const auto* const p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  int n = 0;
  for (;;) {
    const std::size_t blanks = i;
    while (i < size && kNumberBytes[p[i]] == kSeparator) ++i;
    if (i == size) {
      if (n > 0 && i > blanks) {  // a separator after a token opens one more, empty
        if (first && n < 4) first[n] = 0;
        ++n;
      }
      break;
    }
    if (n == 0 && !StartsNumber(bytes[i])) return -1;  // a record key: the full rules
    if (first && n < 4) {
      // The common plain number is read while its end is found.
      const std::size_t took = PlainDecimalPrefix(bytes.substr(i), first[n]);
      if (took > 0 && (i + took == size || kNumberBytes[p[i + took]] == kSeparator)) {
        i += took;
        ++n;
        continue;
      }
    }
    const std::size_t from = i;
    while (i < size && kNumberBytes[p[i]] == kTokenByte) ++i;
    if (i < size && kNumberBytes[p[i]] == kOther) return -1;  // controls, quotes, "=", non-ASCII
    if (first && n < 4) first[n] = StrToFloatSafe(bytes.substr(from, i - from));
    ++n;
  }
  // Past the tokenizer's limit the tokens it keeps decide; leave that to it.
  return (n == 0 || n > jwwtok::kMaxTokens) ? -1 : n;
}

}  // namespace

int BareNumberCount(std::string_view bytes) { return ScanBareNumbers(bytes, nullptr); }

int ReadBareNumbers(std::string_view bytes, double (&first)[4]) { return ScanBareNumbers(bytes, first); }

bool EntityCounts::CountNumbers(std::string_view bytes) {
  const int n = BareNumberCount(bytes);
  if (n < 0) return false;
  if (n == 4 && !dimOpen) {
    ++kind[kEntLine];
    ++total;
  }
  return true;
}

void EntityCounts::Count(const jwwtok::Tokens& t) {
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

}  // namespace jwwrec
