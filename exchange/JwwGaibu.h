// TJGdata: the model of one exchange with the host CAD program.
//
// It holds what the reader takes from JWC_TEMP.TXT (header settings, layer
// table, the host's current attributes, indicated points, the entities, one
// list per kind plus an index of all entities in file order) and the writer's
// state: the attribute values in force while commands are written and the
// output command buffer.
//
// A list's size() is its length; the separate count field (EntLineN, t_MemN,
// ...) says how many entries are valid. Code walks a list by its count, never
// by its length. The lists that grow by the host's block rule (EntNo, the
// entity lists, t_Mem) are TJwwLists (JwwList.h), which never move an entry;
// the fixed tables and t_PLine are std::vectors.
//
// The methods live in separate files by role:
//   Model.cpp        construction, DataInit, SetEntNo, SetEntAttr, CopyEntAttr
//   Reader.cpp       OpenTempFile, ParseTempLine: the pass over the file
//   ReadHook.h       a watcher told every line of the pass (kx52-batch --explain);
//                    ReadNotes.cpp says why a line was skipped
//   LineSource.cpp   the file's bytes to lines to tokens (LineSource.h); the
//                    cutting in LineSplitter.h, a large file's lines cut and
//                    read ahead on a second thread in ReadAhead.cpp
//   Tokenizer.cpp    one line of the file split into tokens (Tokenizer.h)
//   RecordTable.h    the record vocabulary: every kind's key, token count and
//                    written form; which row a line is (RecordTable.cpp)
//   RecordBytes.cpp  bare numbers and text records read straight from their
//                    bytes, without the tokenizer (RecordBytes.h)
//   AnswerFile.cpp   whether a file holds this tool's answer, not the host's
//                    request (AnswerFile.h)
//   RecordApply.cpp  what each row does to the model: the dispatch, and the
//                    records only the host sends (header, names, points, framing)
//   Writer.cpp       SendMem, S_Init, StopJwwGaibu, S_Comment, S_Area, SaveTempFile, EncodeTempFile
//   AttrCommands.cpp S_LGrp ... S_Attr, GetColorItems, GetLtypeItems; each
//                    attribute record's reading beside its command (RecordRead.h)
//   DrawCommands.cpp S_Line ... S_SolidG; each entity record's reading beside
//                    its command (RecordRead.h)
//   ReEmit.cpp       S_EntLine ... S_EntAllp
//   ListBuild.cpp    GetColorDisp, A_LGrp ... A_SolidG
//   JwwList.h        the lists' storage in blocks
//   Lists.h          the block rule of the lists' growth (internal)
//
// Every record compares field by field (operator==), for round trips and tests.
// Nothing here throws, except std::bad_alloc from a command that appends to a
// list when memory runs out; OpenTempFile and SaveTempFile absorb even that.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwList.h"

using Integer = int32_t;

namespace jwwread {
class ReadHook;
}

// The seven attributes every entity carries.
struct TJwwEntAttr {
  Integer IPNo = 0;  // indicated-point number from an "hhp" record; 0 = none
  Integer LGrp = 0;  // layer group 0..15
  Integer Lay = 0;   // layer 0..15
  Integer Col = 0;   // colour number
  Integer Ltp = 0;   // line type number
  Integer Wid = 0;   // line width
  Integer Attr = 0;  // flags 1, 2, 4, 8, 16 for "z1".."z5"; 4 is the dimension attribute

  bool operator==(const TJwwEntAttr&) const = default;
};

inline constexpr Integer kDimensionAttr = 4;

// The size of one read of the exchange file. A smaller file is read with a
// buffer of its own size, so that it costs no large allocation.
inline constexpr std::size_t kReadChunk = std::size_t{1} << 20;

// How many threads read the exchange file. Auto takes two for a file of
// several chunks on a machine with two processors or more; the model is the
// same either way.
enum class ReadThreads { Auto, One, Two };

struct TJwwIndPoint {
  bool flg = false;  // the host sent the point
  double x = 0.0;
  double y = 0.0;
  Integer sta = 0;   // suffix of its "hp" record: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"

  bool operator==(const TJwwIndPoint&) const = default;
};

struct TJwwEntNo {
  Integer yn = 0;  // entity kind code 1..15
  Integer no = 0;  // position in the list of its kind

  bool operator==(const TJwwEntNo&) const = default;
};

// Entity kind codes (TJwwEntNo::yn).
enum : Integer {
  kEntLine = 1, kEntCircle = 2, kEntArc = 3, kEntText = 4, kEntPnt = 5, kEntMark = 6,
  kEntDim = 7, kEntBlk = 8, kEntSld2 = 9, kEntSld3 = 10, kEntSld4 = 11,
  kEntSldC = 12, kEntSldE = 13, kEntSldO = 14, kEntSldG = 15,
};

struct TJwwEntLine {
  TJwwEntAttr att;
  Integer CrvNo = 0;  // polyline group number, 0 if none
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;

  bool operator==(const TJwwEntLine&) const = default;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;

  bool operator==(const TJwwEntCircle&) const = default;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
  double sa = 0.0, ea = 0.0;  // the two angle values, in record order
  double he = 0.0;            // axis ratio, 1 for a circular arc
  double ka = 0.0;            // tilt angle

  bool operator==(const TJwwEntArc&) const = default;
};

struct TJwwEntText {
  TJwwEntAttr att;
  Integer no = 0;  // text kind 0..9 from the record key
  Integer cc = 0;  // "cc" value in force, 0..8
  Integer cn = 0;  // text type in force: 0 free size, 1..10 an entry of Mojisyu
  double mw = 0.0, mh = 0.0, md = 0.0;  // character width, height, spacing
  double x1 = 0.0, y1 = 0.0;            // start point
  double x2 = 0.0, y2 = 0.0;            // direction vector
  std::u16string fo;                    // font name
  std::u16string st;                    // the text

  bool operator==(const TJwwEntText&) const = default;
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;

  bool operator==(const TJwwEntPnt&) const = default;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  double bai = 0.0;  // size factor
  double ang = 0.0;  // angle
  Integer cod = 0;   // marker code

  bool operator==(const TJwwEntMark&) const = default;
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;  // the dimension line
  TJwwEntText txt;  // the value text

  bool operator==(const TJwwEntDim&) const = default;
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  std::u16string nam;

  bool operator==(const TJwwEntBlk&) const = default;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  Integer Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;

  bool operator==(const TJwwEntSld2&) const = default;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  Integer Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;

  bool operator==(const TJwwEntSld3&) const = default;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  Integer Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;

  bool operator==(const TJwwEntSld4&) const = default;
};

struct TJwwEntSldC {
  TJwwEntAttr att;
  Integer Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  Integer fl = 0;

  bool operator==(const TJwwEntSldC&) const = default;
};

struct TJwwEntSldD {
  TJwwEntAttr att;
  Integer Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  double ri = 0.0;  // inner radius

  bool operator==(const TJwwEntSldD&) const = default;
};

struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;

  bool operator==(const TJwwPLine&) const = default;
};

struct TJwwMojisyu {
  double W = 3.0, H = 3.0, D = 0.0;
  Integer C = 2;

  bool operator==(const TJwwMojisyu&) const = default;
};

// The fields of TJGdata with their defaults: the one place the defaults are
// written. DataInit and S_Init take their values from a default-built set.
struct TJGfields {

  // Writer's change-tracking flags. While the file is read, the first six mean
  // that no record of their kind has been seen yet.
  bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true;
  bool w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;

  // Working attribute state: the file's state at the current line while
  // reading, the state last written while writing. (Public so that tests can
  // observe it; only the reader and writer change it.)
  Integer w_IPNo = 0;
  Integer w_LGrp = 0;
  Integer w_Lay = 0;
  Integer w_Col = 1;
  Integer w_Ltp = 1;
  Integer w_Wid = 0;
  Integer w_Mjs = 1;
  double w_MjsW = 2.0;
  double w_MjsH = 2.0;
  double w_MjsD = 0.0;
  Integer w_MjsC = 1;
  Integer w_Mbs = 0;
  std::u16string w_Font = u"<ＭＳ ゴシック>";
  Integer w_Attr = 0;
  Integer w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  Integer w_PtCol = 1;
  Integer w_SlCol = 0;

  // Header settings of the drawing.
  bool MojiCode = false;  // the input was UTF-8; answer in UTF-8 too
  std::uint64_t ReadDigest = 0;  // the bytes OpenTempFile read (platform::InputFile::Digest)
  double Jikukaku = 0.0;
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // index 0..15
  double ZumenXsize = 1189.0;
  double ZumenYsize = 841.0;
  std::array<TJwwMojisyu, 11> Mojisyu{};   // index 1..10 used; 0 unused; each W 3, H 3, D 0, C 2
  std::array<Integer, 357> RGB{};          // index 1..356 used; 0 unused; DataInit leaves it
  bool Zusun = false;
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;

  // The host's current settings: the first record of each kind in the file.
  Integer CurLGrp = 0;
  Integer CurLay = 0;
  Integer CurCol = 1;
  Integer CurLtp = 1;
  Integer CurWid = 0;
  Integer CurMjs = 1;
  double CurMjsW = 2.0, CurMjsH = 2.0, CurMjsD = 0.0;
  Integer CurMjsC = 1;
  std::u16string CurFont;

  // Indicated points 1..99 (entry 0 is never filled) and the width flag.
  std::vector<TJwwIndPoint> IPoints = std::vector<TJwwIndPoint>(100);
  Integer IPointN = 0;
  bool WidF = false;

  // Layer table: layer l of group g at index g * 16 + l.
  std::vector<Integer> LGrpStat = std::vector<Integer>(16);
  std::vector<std::u16string> LGrpName = std::vector<std::u16string>(16);
  std::vector<Integer> LayStat = std::vector<Integer>(256);
  std::vector<std::u16string> LayName = std::vector<std::u16string>(256);

  // Entities: the index of all of them, then one list per kind.
  Integer EntN = 0;       TJwwList<TJwwEntNo> EntNo;
  Integer EntLineN = 0;   TJwwList<TJwwEntLine> EntLine;
  // The line of a dimension being read; never in EntNo.
  TJwwEntLine EntSunLine{{0, 0, 0, 1, 1, 0, 0}, 0, 0.0, 0.0, 1.0, 0.0};
  Integer EntCircN = 0;   TJwwList<TJwwEntCircle> EntCirc;
  Integer EntArcN = 0;    TJwwList<TJwwEntArc> EntArc;
  Integer EntTextN = 0;   TJwwList<TJwwEntText> EntText;
  Integer EntPntN = 0;    TJwwList<TJwwEntPnt> EntPnt;
  Integer EntMarkN = 0;   TJwwList<TJwwEntMark> EntMark;
  Integer EntDimN = 0;    TJwwList<TJwwEntDim> EntDim;
  Integer EntBlkN = 0;    TJwwList<TJwwEntBlk> EntBlk;
  Integer EntSld2N = 0;   TJwwList<TJwwEntSld2> EntSld2;
  Integer EntSld3N = 0;   TJwwList<TJwwEntSld3> EntSld3;
  Integer EntSld4N = 0;   TJwwList<TJwwEntSld4> EntSld4;
  Integer EntSldCN = 0;   TJwwList<TJwwEntSldC> EntSldC;
  Integer EntSldEN = 0;   TJwwList<TJwwEntSldC> EntSldE;
  Integer EntSldON = 0;   TJwwList<TJwwEntSldD> EntSldO;
  Integer EntSldGN = 0;   TJwwList<TJwwEntSldD> EntSldG;

  // Output state: the command buffer and the pending polyline segments.
  Integer t_MemN = 0;     TJwwList<std::u16string> t_Mem;
  Integer t_PLineN = 0;   std::vector<TJwwPLine> t_PLine;

  // Display colours last set by the list builder's colour setters.
  Integer aCol = 0;
  Integer aSCol = 0;
};

class TJGdata : public TJGfields {
 public:
  TJGdata();           // runs DataInit
  virtual ~TJGdata();  // runs DataFree

  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // ---- Model (Model.cpp) ----
  void SetEntNo(Integer a_yn, Integer a_no);
  void SetEntAttr(TJwwEntAttr& at) const;
  static void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);

  // ---- Reader (Reader.cpp) ----
  // `chunk` is the size of one read (tests put chunk boundaries where they
  // want them) and `threads` how many threads read; the defaults suit every file.
  // `hook`, when given, is told every line and the model read (ReadHook.h).
  bool OpenTempFile(std::u16string_view fn, std::size_t chunk = kReadChunk,
                    ReadThreads threads = ReadThreads::Auto, jwwread::ReadHook* hook = nullptr);

  // ---- Command buffer and file (Writer.cpp) ----
  void StopJwwGaibu();
  bool SaveTempFile(std::u16string_view fn);
  // The bytes SaveTempFile writes, for a caller that saves them itself
  // (with other files). Throws std::bad_alloc when memory runs out.
  std::string EncodeTempFile() const;
  void S_Init();
  void SendMem(std::u16string_view s);
  void S_Comment(std::u16string_view s);
  void S_Area();

  // ---- Attribute commands (AttrCommands.cpp) ----
  Integer GetColorItems(Integer col) const;
  Integer GetLtypeItems(Integer ltp) const;
  void S_LGrp(Integer lgrp);
  void S_Lay(Integer lay);
  void S_Col(Integer col, Integer mode);
  void S_Ltp(Integer ltp, Integer mode);
  void S_Wid(Integer wid);
  void S_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode);
  void S_Mbs(Integer mbs);
  void S_Font(std::u16string_view fnt);
  void S_PCol(Integer col, Integer mode);
  void S_SCol(Integer col);
  void S_SColRGB(Integer r, Integer g, Integer b);
  void S_Attr(Integer att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(Integer at1, Integer at2, Integer at3, Integer at4, Integer at5);

  // ---- Drawing commands (DrawCommands.cpp) ----
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLine();
  void S_PLineReset();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, Integer cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(Integer no, double x1, double y1, double x2, double y2, std::u16string_view m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2,
             double tx1, double ty1, double tx2, double ty2, std::u16string_view m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, Integer cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, Integer cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // ---- Re-emission of stored entities (ReEmit.cpp) ----
  void S_EntLine(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  void S_EntLine(Integer i, Integer j, Integer& cn, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  void S_EntCircle(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  void S_EntArc(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  void S_EntTen(Integer i, Integer a1, Integer a2, Integer a3, Integer a5);
  void S_EntMark(Integer i, Integer a1, Integer a2, Integer a3, Integer a5);
  void S_EntText(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntDim(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6, Integer a7);
  void S_EntSolid2(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  void S_EntSolid3(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntSolid4(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntSolidC(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntSolidD(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  void S_EntSolidO(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntSolidG(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntAll(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6, Integer a7, Integer a8);
  void S_EntAllp(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6, Integer a7, Integer a8);

  // ---- Entity list building (ListBuild.cpp) ----
  static Integer GetColorDisp(Integer col);
  void A_LGrp(Integer lgrp);
  void A_Lay(Integer lay);
  void A_Col(Integer col, Integer mode);
  void A_Ltp(Integer ltp, Integer mode);
  void A_Wid(Integer wid);
  void A_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode);
  void A_Mbs(Integer mbs);
  void A_Font(std::u16string_view fnt);
  void A_PCol(Integer col, Integer mode);
  void A_SCol(Integer col);
  void A_SColRGB(Integer r, Integer g, Integer b);
  void A_Attr(Integer att);
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Ten(const TJwwEntAttr& at, double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, Integer acod);
  void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, Integer acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Text(Integer ano, double ax1, double ay1, double ax2, double ay2, std::u16string_view am);
  void A_Text(const TJwwEntAttr& at, Integer ano, double ax1, double ay1, double ax2, double ay2, std::u16string_view am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2, std::u16string_view m);
  void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2, std::u16string_view m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4, double ay4);
  void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada, Integer acod);
  void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa, double ada, Integer acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada, Integer acod);
  void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa, double ada, Integer acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
  void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
  void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);


 private:
  void DataInit();
  void DataFree();
  void ParseTempLine(std::u16string_view line);
  // The normalisations that S_Wid/A_Wid and S_Mjs/A_Mjs share.
  Integer NormaliseWidth(Integer wid) const;
  void NormaliseTextType(Integer& mjs, double& mw, double& mh, double& md, Integer& col, Integer mode) const;
};
