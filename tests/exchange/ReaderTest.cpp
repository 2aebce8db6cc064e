#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ExchangeTestUtil.h"
#include "exchange/LineSource.h"
#include "exchange/RecordApply.h"
#include "exchange/RecordBytes.h"
#include "exchange/RecordTable.h"
#include "exchange/Tokenizer.h"
#include "support/MyFunc.h"

namespace {

// Reads lines given as UTF-8 text (written with a byte-order mark, CR LF).
void Read(TJGdata& m, const std::string& lines) {
  std::string bytes = "\xEF\xBB\xBF";
  for (char c : lines) {
    if (c == '\n') bytes += "\r\n"; else bytes += c;
  }
  xtest::ReadBytesInto(m, bytes);
}

struct Case {
  const char* name;
  const char* lines;
  std::function<void(const TJGdata&)> check;
};

// The record table row by row, on the host's own examples.
TEST(Reader, AppliesEachRecordAsTheHostMeansIt) {
  const Case cases[] = {
      {"file name with blanks", "file=C:\\a b\\c.jww\n",
       [](const TJGdata& m) { EXPECT_EQ(m.ZumenFile, u"C:\\a b\\c.jww"); }},
      {"four numbers are a line", "10 20 30 40\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntLineN, 1);
         EXPECT_EQ(m.EntNo[0], (TJwwEntNo{kEntLine, 0}));
         EXPECT_EQ(m.EntLine[0].x1, 10.0);
         EXPECT_EQ(m.EntLine[0].y2, 40.0);
       }},
      {"trailing blank makes five tokens", "10 20 30 40 \n",
       [](const TJGdata& m) { EXPECT_EQ(m.EntN, 0); }},
      {"circle", "ci 0 0 5\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntCircN, 1);
         EXPECT_EQ(m.EntCirc[0].cr, 5.0);
       }},
      {"circle with trailing blank", "ci 0 0 5 \n", [](const TJGdata& m) { EXPECT_EQ(m.EntN, 0); }},
      {"arc", "ci 1 2 3 10 20 0.5 30\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntArcN, 1);
         const TJwwEntArc& a = m.EntArc[0];
         EXPECT_EQ(a.sa, 10.0);
         EXPECT_EQ(a.ea, 20.0);
         EXPECT_EQ(a.he, 0.5);
         EXPECT_EQ(a.ka, 30.0);
       }},
      {"z3 applies to the next entity only", "z3\n100 0 100 50\n0 0 10 0\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntLineN, 2);
         EXPECT_EQ(m.EntLine[0].att.Attr, kDimensionAttr);
         EXPECT_EQ(m.EntLine[1].att.Attr, 0);
       }},
      {"z1 twice sets the bit once", "z1\nz1\nz5\n0 0 1 1\n",
       [](const TJGdata& m) { EXPECT_EQ(m.EntLine[0].att.Attr, 17); }},
      {"polyline group", "pl\n0 0 1 0\n1 0 1 1\n1 1 0 1\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntLineN, 3);
         for (int i = 0; i < 3; ++i) EXPECT_EQ(m.EntLine[i].CrvNo, 1) << i;
       }},
      {"an attribute record ends the group", "pl\n0 0 1 0\nlc2\n1 0 1 1\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.EntLine[0].CrvNo, 1);
         EXPECT_EQ(m.EntLine[1].CrvNo, 0);
       }},
      {"groups are numbered", "pl\n0 0 1 0\npl\n1 0 1 1\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.EntLine[0].CrvNo, 1);
         EXPECT_EQ(m.EntLine[1].CrvNo, 2);
       }},
      {"dimension from msg, line, cs", "lc3\nmsg\n0 0 100 0\nlc4\ncs 50 1 10 0 \"100\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.EntN, 1);
         EXPECT_EQ(m.EntLineN, 0);
         ASSERT_EQ(m.EntDimN, 1);
         const TJwwEntDim& d = m.EntDim[0];
         EXPECT_EQ(d.lin.x2, 100.0);
         EXPECT_EQ(d.lin.att.Col, 3) << "the line keeps the colour in force at the line";
         EXPECT_EQ(d.att.Col, 4);
         EXPECT_EQ(d.txt.no, 2);
         EXPECT_EQ(d.txt.st, u"100");
         EXPECT_FALSE(m.w_DimFl);
       }},
      {"cs outside a dimension is a text", "cs 1 2 3 4 \"x\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntTextN, 1);
         EXPECT_EQ(m.EntText[0].no, 2);
       }},
      {"layer table", "lg1 2\nly3 1\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.LGrpStat[1], 2);
         EXPECT_EQ(m.LayStat[19], 1);
         EXPECT_EQ(m.CurLGrp, 1);
         EXPECT_EQ(m.CurLay, 3);
       }},
      {"the first lg is the current group", "lg1\nlg0\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.w_LGrp, 0);
         EXPECT_EQ(m.CurLGrp, 1);
       }},
      {"hexadecimal digits of either case, others give 0", "lgA\nlyf\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.CurLGrp, 10);
         EXPECT_EQ(m.CurLay, 15);
       }},
      {"not a digit", "lgZ\nly\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.CurLGrp, 0);
         EXPECT_EQ(m.CurLay, 0);
         EXPECT_FALSE(m.w_FlgLGrp);
       }},
      {"first records fix the current settings", "lc2\nlc3\nlt4\nlt5\nlw6\nlw7\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.CurCol, 2);
         EXPECT_EQ(m.w_Col, 3);
         EXPECT_EQ(m.CurLtp, 4);
         EXPECT_EQ(m.w_Ltp, 5);
         EXPECT_EQ(m.CurWid, 6);
         EXPECT_EQ(m.w_Wid, 7);
         EXPECT_TRUE(m.WidF);
       }},
      {"free text size", "cn0 2.5 2.5 0.5 3\nch 1 2 10 0 \"a\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntTextN, 1);
         const TJwwEntText& t = m.EntText[0];
         EXPECT_EQ(t.cn, 0);
         EXPECT_EQ(t.mw, 2.5);
         EXPECT_EQ(t.mh, 2.5);
         EXPECT_EQ(t.md, 0.5);
         EXPECT_EQ(t.att.Col, 3);
         EXPECT_EQ(m.CurMjs, 0);
         EXPECT_EQ(m.CurMjsC, 3);
       }},
      {"numbered text type", "hcw 1 2 3 4 5.5 6 7 8 9 10\nhcc 1 2 3 4 7 6 7 8 9 10\ncn5\nch 1 2 10 0 \"a\n",
       [](const TJGdata& m) {
         const TJwwEntText& t = m.EntText[0];
         EXPECT_EQ(t.cn, 5);
         EXPECT_EQ(t.mw, 5.5);
         EXPECT_EQ(t.mh, 3.0);
         EXPECT_EQ(t.att.Col, 7);
       }},
      {"font record with the quote", "cn\"$<ＭＳ ゴシック>\ncn\"$<other>\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.CurFont, u"<ＭＳ ゴシック>");
         EXPECT_EQ(m.w_Font, u"<other>");
       }},
      {"indicated points 1 to 99 only", "hp1 1 2\nhp100 3 4\nhp0 5 6\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.IPointN, 1);
         EXPECT_TRUE(m.IPoints[1].flg);
         EXPECT_EQ(m.IPoints[1].y, 2.0);
         EXPECT_FALSE(m.IPoints[0].flg);
       }},
      {"indicated point suffixes", "hp2- 10 20\nhp12ln 10 20\nhp3ch 10 20\nhp4ci 1 1\nhp5 7 8\nhp5 9 9\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.IPoints[2].sta, 1);
         EXPECT_EQ(m.IPoints[12].sta, 2);
         EXPECT_EQ(m.IPoints[3].sta, 4);
         EXPECT_EQ(m.IPoints[4].sta, 3);
         EXPECT_EQ(m.IPoints[5].x, 9.0) << "a number given twice overwrites";
         EXPECT_EQ(m.IPointN, 6) << "and counts twice";
       }},
      {"an hp record with two tokens is no point", "hp1 5\n", [](const TJGdata& m) { EXPECT_EQ(m.IPointN, 0); }},
      {"hhp numbers the next entity", "hhp5ln\n0 0 1 1\n0 0 2 2\nhhp7\nci 0 0 1\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.EntLine[0].att.IPNo, 5);
         EXPECT_EQ(m.EntLine[1].att.IPNo, 0);
         EXPECT_EQ(m.EntCirc[0].att.IPNo, 7);
       }},
      {"two-point solid from three corners", "sl 0 0 0 0 5 5\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntSld2N, 1);
         EXPECT_EQ(m.EntSld2[0].x2, 5.0);
       }},
      {"three-point solid from four corners", "sl 0 0 5 0 5 5 0 0\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntSld3N, 1);
         EXPECT_EQ(m.EntSld3[0].x2, 5.0);
         EXPECT_EQ(m.EntSld3[0].y3, 5.0);
       }},
      {"solid colour", "lc10 255\nsl 0 0 1 0 1 1\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntSld3N, 1);
         EXPECT_EQ(m.EntSld3[0].Color, 255);
         EXPECT_EQ(m.EntSld3[0].att.Col, 10);
       }},
      {"pt with four tokens is a line", "pt 1 2 3\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntLineN, 1);
         EXPECT_EQ(m.EntLine[0], (TJwwEntLine{{0, 0, 0, 1, 1, 0, 0}, 0, 0.0, 1.0, 2.0, 3.0}));
       }},
      {"points and markers take the point colour", "pn6\npt 1 2\npt 1 2 0 45 3\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntPntN, 1);
         ASSERT_EQ(m.EntMarkN, 1);
         EXPECT_EQ(m.EntPnt[0].att.Col, 6);
         EXPECT_EQ(m.EntMark[0].att.Col, 6);
         EXPECT_EQ(m.EntMark[0].cod, 3);
         EXPECT_EQ(m.EntMark[0].ang, 45.0);
       }},
      {"text keeps quotes and blanks after the first quote", "ch 1 2 3 4 \"a \"b\" c\nch 1 2 3 4 \"\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntTextN, 2);
         EXPECT_EQ(m.EntText[0].st, u"a \"b\" c");
         EXPECT_EQ(m.EntText[1].st, u"");
       }},
      {"names joined by single blanks", "lg2\nlgn  名前  A \nly3\nlyn壁\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.LGrpName[2], u" 名前 A ");
         EXPECT_EQ(m.LayName[2 * 16 + 3], u"壁");
       }},
      {"cc digit outside 0..8 gives 0", "cc5\ncc9\n", [](const TJGdata& m) { EXPECT_EQ(m.w_Mbs, 0); }},
      {"header values", "hk 30\nhs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\nhzs 420 297\nbz\nhn 1 2 3 4\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.Jikukaku, 30.0);
         EXPECT_EQ(m.LGrpScale[15], 16.0);
         EXPECT_EQ(m.ZumenXsize, 420.0);
         EXPECT_TRUE(m.Zusun);
         EXPECT_EQ(m.AreaY2, 4.0);
       }},
      {"a key whose count fails falls through to the line row", "hs 1 2 3\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.LGrpScale[0], 1.0);
         ASSERT_EQ(m.EntLineN, 1);
         EXPECT_EQ(m.EntLine[0].x1, 0.0);
         EXPECT_EQ(m.EntLine[0].y1, 1.0);
       }},
      {"block reference", "BL 1 2 door\n",
       [](const TJGdata& m) {
         ASSERT_EQ(m.EntBlkN, 1);
         EXPECT_EQ(m.EntBlk[0].nam, u"door");
       }},
      {"round solids", "sc 1 2 3 1 0 0 90 5\nse 1 2 3 1 0 0 90 0\nso 1 2 3 1 0 0 90 2\nsg 1 2 3 1 0 0 90 2\n",
       [](const TJGdata& m) {
         EXPECT_EQ(m.EntSldCN, 1);
         EXPECT_EQ(m.EntSldEN, 1);
         EXPECT_EQ(m.EntSldON, 1);
         EXPECT_EQ(m.EntSldGN, 1);
         EXPECT_EQ(m.EntSldC[0].fl, 5);
         EXPECT_EQ(m.EntSldO[0].ri, 2.0);
         EXPECT_EQ(m.EntSldO[0].da, 90.0);
       }},
      {"blank lines change nothing", "   \n\t\n\n", [](const TJGdata& m) { EXPECT_EQ(m.EntN, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata m;
    Read(m, c.lines);
    c.check(m);
    EXPECT_TRUE(xtest::IndexConsistent(m));
  }
}

// The reduction of "sl" records, rule by rule, with the 1e-12 corner tolerance.
TEST(Reader, ReducesSolidsWithCoincidentCorners) {
  struct Solid {
    const char* line;
    Integer kind;
    double x2, y2;  // the second corner stored
  } cases[] = {
      {"sl 0 0 5e-13 0 5 5", kEntSld2, 5, 5},           // P1 = P2 within 1e-12
      {"sl 0 0 2e-12 0 5 5", kEntSld3, 2e-12, 0},       // beyond the tolerance
      {"sl 0 0 5 0 5 0", kEntSld2, 5, 0},               // P2 = P3
      {"sl 0 0 0 0 0 0 5 5", kEntSld2, 5, 5},           // P1 = P2 = P3: P1, P4
      {"sl 0 0 5 5 5 5 5 5", kEntSld2, 5, 5},           // P2 = P3 = P4: P1, P2
      {"sl 0 0 0 0 5 5 5 5", kEntSld2, 5, 5},           // P1 = P2, P3 = P4: P1, P3
      {"sl 0 0 5 0 5 5 5 0", kEntSld3, 5, 0},           // P4 = P2: P1, P2, P3
      {"sl 0 0 5 0 0 0 5 5", kEntSld3, 5, 0},           // P3 = P1: P1, P2, P4
      {"sl 0 0 0 0 5 0 5 5", kEntSld3, 5, 0},           // P2 = P1: P1, P3, P4
      {"sl 0 0 5 0 5 5 0 5", kEntSld4, 5, 0},           // four distinct corners
  };
  for (const Solid& c : cases) {
    TJGdata m;
    Read(m, std::string(c.line) + "\n");
    ASSERT_EQ(m.EntN, 1) << c.line;
    EXPECT_EQ(m.EntNo[0].yn, c.kind) << c.line;
    double x2 = 0, y2 = 0;
    if (c.kind == kEntSld2) { x2 = m.EntSld2[0].x2; y2 = m.EntSld2[0].y2; }
    if (c.kind == kEntSld3) { x2 = m.EntSld3[0].x2; y2 = m.EntSld3[0].y2; }
    if (c.kind == kEntSld4) { x2 = m.EntSld4[0].x2; y2 = m.EntSld4[0].y2; }
    EXPECT_EQ(x2, c.x2) << c.line;
    EXPECT_EQ(y2, c.y2) << c.line;
  }
}

// "hrgb" fills RGB 1..356; further values are dropped.
TEST(Reader, RgbKeepsTheFirst356Values) {
  std::string line = "hrgb";
  for (int i = 1; i <= 399; ++i) line += " " + std::to_string(i * 10);
  TJGdata m;
  Read(m, line + "\n");
  EXPECT_EQ(m.RGB[1], 10);
  EXPECT_EQ(m.RGB[356], 3560);
  EXPECT_EQ(m.RGB[0], 0);
}

// The same records in every encoding and line end the host may use.
TEST(Reader, EncodingMatrix) {
  const std::u16string text = u"lc5\rch 1 2 10 0 \"日本語 ﾃｽﾄ\r0 0 3 4";
  struct Form {
    const char* name;
    std::string bytes;
    bool mojiCode;
  };
  auto withEnds = [](std::u16string s, std::u16string_view end) {
    std::u16string out;
    for (char16_t c : s) {
      if (c == u'\r') out += end; else out += c;
    }
    return out;
  };
  auto utf16 = [](std::u16string_view s, bool big) {
    std::string b = big ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : s) {
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      if (big) { b += hi; b += lo; } else { b += lo; b += hi; }
    }
    return b;
  };
  std::vector<Form> forms;
  for (std::u16string_view end : {std::u16string_view(u"\r\n"), std::u16string_view(u"\n"), std::u16string_view(u"\r")}) {
    const std::u16string s = withEnds(text, end);
    forms.push_back({"UTF-8 with BOM", "\xEF\xBB\xBF" + xtest::Utf8(s), true});
    forms.push_back({"CP932", platform::Utf16ToAnsi(s), false});
    forms.push_back({"UTF-16 LE", utf16(s, false), false});
    forms.push_back({"UTF-16 BE", utf16(s, true), false});
  }
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    TJGdata m;
    xtest::ReadBytesInto(m, f.bytes);
    EXPECT_EQ(m.MojiCode, f.mojiCode);
    EXPECT_EQ(m.CurCol, 5);
    ASSERT_EQ(m.EntTextN, 1);
    EXPECT_EQ(m.EntText[0].st, u"日本語 ﾃｽﾄ");
    ASSERT_EQ(m.EntLineN, 1);
    EXPECT_EQ(m.EntLine[0].y2, 4.0);
  }
}

// Without a byte-order mark, UTF-8 bytes are read as the ANSI code page.
TEST(Reader, NoMarkMeansAnsi) {
  TJGdata m;
  xtest::ReadBytesInto(m, "ch 1 2 10 0 \"\xE6\x97\xA5\r\n");
  EXPECT_FALSE(m.MojiCode);
  ASSERT_EQ(m.EntTextN, 1);
  EXPECT_NE(m.EntText[0].st, u"日");
}

// Files longer than one read chunk: lines and UTF-16 code units cut by a
// chunk boundary come out whole, with every line end style, on one thread and
// on two (many more batches than are in flight at once).
TEST(Reader, LinesAcrossReadChunks) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::u16string text;
    const int lines = 120000;  // about 1.7 MB of UTF-8, 3.4 MB of UTF-16
    for (int i = 0; i < lines; ++i) {
      text += u"1" + platform::DecodeUtf8(std::to_string(i)) + u" 2 3 4" + platform::DecodeUtf8(end);
    }
    std::string le = "\xFF\xFE";
    for (char16_t c : text) {
      le += static_cast<char>(c & 0xFF);
      le += static_cast<char>(c >> 8);
    }
    const auto file = testutil::ScratchDir("exchange-long") / "JWC_TEMP.TXT";
    for (const std::string& bytes : {xtest::Utf8(text), le}) {
      testutil::WriteBytes(file, bytes);
      for (ReadThreads threads : {ReadThreads::One, ReadThreads::Two}) {
        TJGdata m;
        m.OpenTempFile(xtest::U16(file), kReadChunk, threads);
        ASSERT_EQ(m.EntLineN, lines) << "line end " << (end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : "LF")
                                     << (threads == ReadThreads::Two ? ", two threads" : "");
        EXPECT_EQ(m.EntLine[lines - 1].x1, 1119999.0) << "last line";
        EXPECT_EQ(m.EntLine.size(), 120000u) << "the block rule holds in a list of many blocks";
      }
    }
  }
}

// Every read chunk size from the smallest up to the whole file, so that a
// chunk boundary falls at every byte: between CR and LF, inside each UTF-8
// and CP932 character, between the two bytes of a UTF-16 code unit (the odd
// byte carried to the next chunk) and inside a surrogate pair. The model is
// the same as with one read of the whole file, on one thread and on two.
TEST(Reader, ChunkBoundaryAtEveryByte) {
  const std::u16string text =
      u"lc5\r\nch 1 2 10 0 \"日本語 ﾃｽﾄ\n0 0 3 4\rmsg\r\n1 2 3 4\r\ncs 1 2 1 0 \"寸法\r\r\n"
      u"lg2\nlgn 名前 A\r\n5 6 7 8";
  const std::u16string pair = u"\r\nch 0 0 1 0 \"\U0002000B\r\n";  // not in CP932
  auto utf16 = [](std::u16string_view s, bool big) {
    std::string b = big ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : s) {
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      b += big ? hi : lo;
      b += big ? lo : hi;
    }
    return b;
  };
  const struct {
    const char* name;
    std::string bytes;
  } forms[] = {
      {"UTF-8", "\xEF\xBB\xBF" + xtest::Utf8(text + pair)},
      {"CP932", platform::Utf16ToAnsi(text)},
      {"UTF-16 LE", utf16(text + pair, false)},
      {"UTF-16 BE", utf16(text + pair, true)},
      {"UTF-16 LE with an odd last byte", utf16(text + pair, false) + "7"},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.name);
    const auto file = testutil::ScratchDir("exchange-chunks") / "JWC_TEMP.TXT";
    testutil::WriteBytes(file, f.bytes);
    TJGdata whole;
    whole.OpenTempFile(xtest::U16(file));
    ASSERT_EQ(whole.EntLineN, 2);
    ASSERT_EQ(whole.EntDimN, 1);
    EXPECT_EQ(whole.EntText[0].st, u"日本語 ﾃｽﾄ");
    EXPECT_EQ(whole.LGrpName[2], u" 名前 A");
    for (std::size_t chunk = 4; chunk <= f.bytes.size(); ++chunk) {
      for (ReadThreads threads : {ReadThreads::One, ReadThreads::Two}) {
        TJGdata m;
        m.OpenTempFile(xtest::U16(file), chunk, threads);
        ASSERT_TRUE(xtest::SameModel(m, whole))
            << "chunk of " << chunk << " bytes" << (threads == ReadThreads::Two ? ", two threads" : "");
      }
    }
  }
}

// What the lines do when each is decoded (UTF-8 or ANSI), tokenized and
// applied on its own: the reference for the reader's byte shortcuts.
void ApplyTokens(TJGdata& m, const std::vector<std::string>& lines, bool utf8) {
  m.MojiCode = utf8;
  jwwtok::Tokens t;
  for (const auto& line : lines) {
    jwwtok::Tokenize(utf8 ? platform::DecodeUtf8(line) : platform::AnsiToUtf16(line), t);
    jwwrec::ApplyRecord(m, t);
  }
}

// Most lines are read from their bytes without building tokens; every line,
// however odd, must still do exactly what its tokens do. Random lines of
// number characters, separators, stray bytes and record keys, in both byte
// encodings, against the same lines decoded and applied one by one.
TEST(Reader, ByteReadingAgreesWithTheTokens) {
  // Lines of zero to six tokens: numbers, with now and then a stray byte, a
  // record key first, separator runs between and around them.
  const char alphabet[] = "01234567890123456789..-+eE\"=x\x01\x85\x82\xA0";
  const char* const keys[] = {"ch", "cs", "msg", "pl", "ci", "#", "1.5e3", "-.5", "+7", "1=2"};
  const char* const separators[] = {" ", " ", " ", "\t", "  ", " \t"};
  unsigned x = 11;
  auto next = [&x] {
    x = x * 1103515245u + 12345u;
    return x >> 16;
  };
  std::vector<std::string> lines;
  for (int k = 0; k < 6000; ++k) {
    std::string line;
    if (next() % 4 == 0) line += separators[next() % 6];
    const unsigned tokens = next() % 7;
    for (unsigned t = 0; t < tokens; ++t) {
      if (t > 0) line += separators[next() % 6];
      if (t == 0 && next() % 5 == 0) {
        line += keys[next() % 10];
        continue;
      }
      if (next() % 2) line += next() % 2 ? "-" : "";
      const unsigned digits = 1 + next() % 8;
      for (unsigned d = 0; d < digits; ++d) line += static_cast<char>('0' + next() % 10);
      if (next() % 2) line += ".";
      if (next() % 8 == 0) line += alphabet[next() % (sizeof alphabet - 1)];
    }
    if (next() % 4 == 0) line += separators[next() % 6];
    lines.push_back(line);
  }
  lines.push_back("1 2 3 4");  // a last line without its line end
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "ANSI");
    std::string bytes = utf8 ? "\xEF\xBB\xBF" : "";
    for (std::size_t k = 0; k < lines.size(); ++k) bytes += lines[k] + (k + 1 < lines.size() ? "\r\n" : "");
    TJGdata read;
    xtest::ReadBytesInto(read, bytes, "exchange-bytes");
    TJGdata applied;
    ApplyTokens(applied, lines, utf8);
    ASSERT_GT(read.EntLineN, 100);
    EXPECT_TRUE(xtest::SameModel(read, applied));
  }
  // The token count the byte reading judges is the tokenizer's.
  for (const auto& line : lines) {
    double xy[4];
    const int read = jwwrec::ReadBareNumbers(line, xy);
    if (read < 0) continue;
    jwwtok::Tokens t;
    jwwtok::Tokenize(platform::DecodeUtf8(line), t);
    ASSERT_EQ(read, t.n) << "line [" << line << "]";
  }
}

// A number read from its bytes is the double StrToFloatSafe gives, bit for
// bit, also where that parser's long double quotient rounds to the point
// halfway between two doubles and then to the other side of the exact value.
// The decimals are made near such halfway points: digits / 10^k for the
// midpoint of two neighbouring doubles, and the integers beside it.
TEST(Reader, NumbersFromBytesMatchTheParserBitForBit) {
  std::uint64_t x = 0x9E3779B97F4A7C15u;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  int doubleRounded = 0;  // cases where the quotient rounded once would differ
  for (int sample = 0; sample < 150000; ++sample) {
    const int k = 1 + static_cast<int>(next() % 18);
    const std::uint64_t start = 1 + next() % ((std::uint64_t{1} << 53) - 1);
    long double p10 = 1.0L;
    for (int i = 0; i < k; ++i) p10 *= 10.0L;
    const double d = static_cast<double>(static_cast<long double>(start) / p10);
    const long double mid = (static_cast<long double>(d) + std::nextafter(d, 1e300)) / 2;
    const std::uint64_t centre = static_cast<std::uint64_t>(std::llroundl(mid * p10));
    for (std::uint64_t digits : {centre - 1, centre, centre + 1}) {
      if (digits == 0 || digits >= (std::uint64_t{1} << 53)) continue;
      std::string text = std::to_string(digits);
      if (text.size() <= static_cast<std::size_t>(k)) text.insert(0, static_cast<std::size_t>(k) + 1 - text.size(), '0');
      text.insert(text.size() - static_cast<std::size_t>(k), ".");
      if (next() % 2) text.insert(0, "-");
      const std::string line = text + " 1 " + text + " 2";
      double xy[4];
      ASSERT_EQ(jwwrec::ReadBareNumbers(line, xy), 4) << line;
      const double expected = StrToFloatSafe(xtest::FromUtf8(text));
      ASSERT_EQ(std::bit_cast<std::uint64_t>(xy[0]), std::bit_cast<std::uint64_t>(expected)) << text;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(xy[2]), std::bit_cast<std::uint64_t>(expected)) << text;
      const double once = static_cast<double>(digits) / static_cast<double>(p10);
      if (std::fabs(expected) != once) ++doubleRounded;
    }
  }
  EXPECT_GT(doubleRounded, 0) << "no sample where the two roundings part";
}

// ReadBareNumbers on a copy of `line` in a buffer of exactly its size (so
// that the address sanitizer sees any read past the line), held to the
// tokens and StrToFloatSafe: the same token count, the same bits. Returns
// the count, -1 where the line was left to the full rules.
int ExpectBareNumbersAsTokens(const std::string& line) {
  const auto exact = std::make_unique<char[]>(line.size() + (line.empty() ? 1 : 0));
  std::copy(line.begin(), line.end(), exact.get());
  double xy[4];
  const int read = jwwrec::ReadBareNumbers(std::string_view(exact.get(), line.size()), xy);
  if (read < 0) return read;
  jwwtok::Tokens t;
  jwwtok::Tokenize(platform::AnsiToUtf16(line), t);
  EXPECT_EQ(read, t.n) << "line [" << line << "]";
  for (int k = 0; k < std::min(read, 4); ++k) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(xy[k]), std::bit_cast<std::uint64_t>(StrToFloatSafe(t[k])))
        << "token " << k << " of line [" << line << "]";
  }
  return read;
}

// Digits are read eight at a time where the line holds eight bytes: runs of
// every length around the block's size, with the point anywhere, the number
// first, last or alone on the line (short lines too), and a stray byte at
// every place of a block.
TEST(Reader, BareNumbersOfEveryDigitCountAndPoint) {
  const std::string digits = "98765432109876543210";
  const std::pair<const char*, const char*> around[] = {
      {"", ""}, {"", " 1 2 3"}, {"1 2 3 ", ""}, {"1 ", "\t2"}, {"-", ""}, {"+", " 5"}, {"7\t-", "  "},
  };
  for (std::size_t count = 1; count <= digits.size(); ++count) {
    for (std::size_t point = 0; point <= count + 1; ++point) {
      std::string number = digits.substr(digits.size() - count);
      if (point <= count) number.insert(point, ".");  // past the end: no point
      for (const auto& [before, after] : around) {
        const std::string line = before + number + after;
        const int n = ExpectBareNumbersAsTokens(line);
        if (count <= 19) {
          EXPECT_GE(n, 1) << "line [" << line << "] left to the full rules";
        }
      }
    }
  }
  const char strays[] = {'/', ':', '.', 'e', 'x', ' ', '\t', '"', '=', '\x01', '\x80', '\xB0', '\xFF'};
  for (std::size_t place = 0; place < 17; ++place) {
    for (const char stray : strays) {
      std::string number = "1234567890123456";
      number.insert(place, 1, stray);
      for (const auto& [before, after] : around) ExpectBareNumbersAsTokens(before + number + after);
    }
  }
}

// Text records of the host's common form are read from their bytes, only the
// text decoded; each line, in both byte encodings, does what its tokens do.
// "@" stands for Japanese text in the file's encoding (its CP932 form has
// "{" as a trail byte); `shortcut` says whether the line has the common form.
TEST(Reader, TextRecordsFromBytesAgreeWithTheTokens) {
  struct TextCase {
    const char* before;  // lines first, each ended by "\n"
    const char* line;
    bool shortcut;
  };
  const TextCase cases[] = {
      {"", "ch 1 2 3 4 \"abc", true},
      {"", "cv -1.5 +2. .5 4\t\t\"", true},
      {"", "cr 1 2 3 4 \"@", true},
      {"cn3\n", "co 10 20 1 0 \"@ x @", true},
      {"", "cp 1 2 3 4 \"a\x01" "b\tc \"d\" =e", true},
      {"", "ct\t1 2 3 4 \" lead and trail \t", true},
      {"", "ck 1 2 3 4 \"\x93", true},  // a lone lead byte at the line's end
      {"", "cz 1 2 3 4 \"ab@\x01", true},
      {"", "c2 1 2 3 4 \"x", true},
      {"", "cs 1 2 3 4 \"@", true},
      {"msg\n0 0 10 0\n", "cs 5 1 1 0 \"10", true},
      {"msg\n0 0 10 0\n", "ch 5 1 1 0 \"@", true},
      {"pl\n", "ch 1 2 3 4 \"x", true},
      {"", "ch 1 2 3 4\"abc", false},
      {"", "ch 1 2 3 \"abc", false},
      {"", "ch 1 2 3 4 5 \"abc", false},
      {"", "ch 1e3 2 3 4 \"abc", false},
      {"", "ch 12345678901234567890 2 3 4 \"x", false},
      {"", "ch 1 2 3 4 abc def", false},
      {"", "ch 1 2 3 4 =x", false},
      {"", "ch 1 2 3 4 \x01\"x", false},
      {"", "ch 1 2 @ 4 \"x", false},
      {"", "chx 1 2 3 4 \"x", false},
      {"", "ch1 2 3 4 \"x", false},
      {"", "c 1 2 3 4 \"x", false},
      {"", "ch", false},
  };
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "ANSI");
    const std::string japanese = utf8 ? "\xE6\x97\xA5\xE6\x9C\xAC" : "\x93\xFA\x96\x7B\xB1";
    auto encode = [&japanese](std::string text) {
      for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, japanese);
      return text;
    };
    for (const TextCase& c : cases) {
      const std::string line = encode(c.line);
      jwwrec::TextBytes fields;
      EXPECT_EQ(jwwrec::ReadTextBytes(line, fields), c.shortcut) << "line [" << line << "]";
      std::vector<std::string> lines;
      std::string before = c.before;
      for (std::size_t at; (at = before.find('\n')) != std::string::npos; before.erase(0, at + 1)) {
        lines.push_back(before.substr(0, at));
      }
      lines.push_back(line);
      std::string bytes = utf8 ? "\xEF\xBB\xBF" : "";
      for (const auto& l : lines) bytes += l + "\r\n";
      TJGdata read;
      xtest::ReadBytesInto(read, bytes, "exchange-text-bytes");
      TJGdata applied;
      ApplyTokens(applied, lines, utf8);
      if (c.shortcut) {
        EXPECT_EQ(read.EntTextN + read.EntDimN, 1) << "line [" << line << "]";
      }
      EXPECT_TRUE(xtest::SameModel(read, applied)) << "line [" << line << "]";
    }
  }
}

// Every exchange file of the examples and the fixtures, read on two threads,
// fills the model exactly as on one.
TEST(Reader, TwoThreadsReadEveryFixtureAsOne) {
  const auto files = xtest::EveryExchangeFile();
  for (const auto& file : files) {
    TJGdata one, two;
    one.OpenTempFile(xtest::U16(file), 64, ReadThreads::One);
    two.OpenTempFile(xtest::U16(file), 64, ReadThreads::Two);
    EXPECT_TRUE(xtest::SameModel(one, two)) << file;
  }
  EXPECT_GT(files.size(), 30u);
}

// A sink that throws half-way (the model out of memory) stops the reading
// thread: the exception reaches the caller, nothing waits for ever, and the
// next read starts afresh.
TEST(Reader, SinkThatThrowsStopsTheReadingThread) {
  std::string bytes;
  for (int i = 0; i < 50000; ++i) bytes += std::to_string(i) + " 2 3 4\r\nlc" + std::to_string(i % 9) + "\r\n";
  const auto file = testutil::ScratchDir("exchange-throw") / "JWC_TEMP.TXT";
  testutil::WriteBytes(file, bytes);
  struct Sink final : jwwread::LineSink {
    int lines = 0;
    int throwAt = 0;
    bool Prepare(std::string_view b, platform::TextEncoding, jwwread::BareNumbers& out) const override {
      out.count = jwwrec::ReadBareNumbers(b, out.xy);
      return out.count >= 0;
    }
    void Numbers(const jwwread::BareNumbers&) override { Count(); }
    void Line(std::string_view) override { Count(); }
    void Count() {
      if (++lines == throwAt) throw std::bad_alloc();
    }
  };
  for (int throwAt : {1, 2047, 30000, 99999}) {
    jwwread::FileLines lines(4096, ReadThreads::Two);
    Sink sink;
    sink.throwAt = throwAt;
    EXPECT_THROW(lines.Read(xtest::U16(file), sink), std::bad_alloc) << "at line " << throwAt;
    EXPECT_EQ(sink.lines, throwAt);
    sink.throwAt = 0;
    sink.lines = 0;
    EXPECT_TRUE(lines.Read(xtest::U16(file), sink));
    EXPECT_EQ(sink.lines, 100000) << "after a throw at line " << throwAt;
  }
}

TEST(Reader, MissingFileLeavesTheDefaults) {
  TJGdata m;
  const auto dir = testutil::ScratchDir("exchange-missing");
  EXPECT_FALSE(m.OpenTempFile(xtest::U16(dir / "JWC_TEMP.TXT")));
  EXPECT_FALSE(m.OpenTempFile(xtest::U16(dir)));  // a folder
  EXPECT_FALSE(m.OpenTempFile(u""));
  EXPECT_EQ(m.EntN, 0);
  EXPECT_FALSE(m.MojiCode);
  EXPECT_EQ(m.CurCol, 1);
}

}  // namespace
