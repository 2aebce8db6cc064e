// The output command buffer and the file written back to the host.
#include <algorithm>
#include <new>
#include <string>

#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"
#include "exchange/RecordTable.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"
#include "support/MyFunc.h"

void TJGdata::SendMem(std::u16string_view s) {
  // A record is one line of the file. A CR or LF inside it would let a text
  // end the record early and smuggle further records to the host, and a NUL
  // cuts the record short for a reader of C strings, so every control
  // character goes, here, once for every command. (The host's own records
  // never hold one: the reader drops them too.)
  std::u16string& rec = jwwlist::Append(t_Mem, t_MemN);
  rec.clear();
  std::size_t clean = 0;
  while (clean < s.size() && s[clean] >= 0x20) ++clean;
  if (clean == s.size()) {
    rec.assign(s);
    return;
  }
  rec.reserve(s.size());
  for (char16_t c : s) {
    if (c >= 0x20) rec.push_back(c);
  }
}

void TJGdata::S_Init() {
  // The writer's fields at their defaults (JwwGaibu.h); the reader's own
  // working fields (w_IPNo, w_Attr, w_CrvNo, w_CrvFl, w_DimFl) stay.
  const TJGfields d;
  w_FlgLGrp = d.w_FlgLGrp;
  w_FlgLay = d.w_FlgLay;
  w_FlgCol = d.w_FlgCol;
  w_FlgLtp = d.w_FlgLtp;
  w_FlgWid = d.w_FlgWid;
  w_FlgMjs = d.w_FlgMjs;
  w_FlgMbs = d.w_FlgMbs;
  w_FlgFont = d.w_FlgFont;
  w_FlgPCol = d.w_FlgPCol;
  w_FlgSCol = d.w_FlgSCol;
  w_LGrp = d.w_LGrp;
  w_Lay = d.w_Lay;
  w_Col = d.w_Col;
  w_Ltp = d.w_Ltp;
  w_Wid = d.w_Wid;
  w_Mjs = d.w_Mjs;
  w_MjsW = d.w_MjsW;
  w_MjsH = d.w_MjsH;
  w_MjsD = d.w_MjsD;
  w_MjsC = d.w_MjsC;
  w_Mbs = d.w_Mbs;
  w_Font = d.w_Font;
  w_PtCol = d.w_PtCol;
  w_SlCol = d.w_SlCol;
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  decltype(t_Mem)().swap(t_Mem);
}

void TJGdata::S_Comment(std::u16string_view s) {
  std::u16string rec(jwwrec::kComment);
  rec += s;
  SendMem(rec);
}

void TJGdata::S_Area() {
  std::u16string rec(jwwrec::Written(jwwrec::Row::Hn));
  for (double v : {AreaX1, AreaY1, AreaX2, AreaY2}) {
    rec += u' ';
    rec += FloatToText(v);
  }
  SendMem(rec);
}

namespace {

bool IsAscii(std::u16string_view s) {
  for (char16_t c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

// One record in the output encoding, followed by CR LF.
void AppendRecord(std::string& out, std::u16string_view rec, bool utf8) {
  if (IsAscii(rec)) {
    for (char16_t c : rec) out.push_back(static_cast<char>(c));
  } else if (utf8) {
    out += platform::EncodeUtf8(rec);
  } else {
    out += platform::Utf16ToAnsi(rec);
  }
  out += "\r\n";
}

}  // namespace

std::string TJGdata::EncodeTempFile() const {
  std::string out;
  if (MojiCode) out = "\xEF\xBB\xBF";
  const std::size_t n = std::min(static_cast<std::size_t>(t_MemN < 0 ? 0 : t_MemN), t_Mem.size());
  if (n == 0) {
    AppendRecord(out, jwwrec::kNothingToDo, MojiCode);
  } else {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < n; ++i) bytes += t_Mem[i].size() + 2;
    out.reserve(out.size() + bytes + bytes / 4);
    for (std::size_t i = 0; i < n; ++i) AppendRecord(out, t_Mem[i], MojiCode);
  }
  return out;
}

bool TJGdata::SaveTempFile(std::u16string_view fn) {
  // The host's file is replaced atomically: it holds either the complete
  // answer or exactly what the host wrote, never a torn or missing file.
  try {
    return platform::ReplaceFileAtomic(fn, EncodeTempFile());
  } catch (...) {
    return false;
  }
}
