// The output command buffer and the file written back to the host.
#include <algorithm>
#include <new>
#include <string>

#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"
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

void TJGdata::S_Init() { ResetWriterState(); }

void TJGdata::ResetWriterState() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = u"<ＭＳ ゴシック>";
  w_PtCol = 1;
  w_SlCol = 0;
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  std::vector<std::u16string>().swap(t_Mem);
}

void TJGdata::S_Comment(std::u16string_view s) {
  std::u16string rec = u"h#";
  rec += s;
  SendMem(rec);
}

void TJGdata::S_Area() {
  std::u16string rec = u"hn";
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

bool TJGdata::SaveTempFile(std::u16string_view fn) {
  // The host's file is replaced atomically: it holds either the complete
  // answer or exactly what the host wrote, never a torn or missing file.
  try {
    std::string out;
    if (MojiCode) out = "\xEF\xBB\xBF";
    const std::size_t n = std::min(static_cast<std::size_t>(t_MemN < 0 ? 0 : t_MemN), t_Mem.size());
    if (n == 0) {
      AppendRecord(out, u"hq", MojiCode);
    } else {
      std::size_t bytes = 0;
      for (std::size_t i = 0; i < n; ++i) bytes += t_Mem[i].size() + 2;
      out.reserve(out.size() + bytes + bytes / 4);
      for (std::size_t i = 0; i < n; ++i) AppendRecord(out, t_Mem[i], MojiCode);
    }
    return platform::ReplaceFileAtomic(fn, out);
  } catch (...) {
    return false;
  }
}
