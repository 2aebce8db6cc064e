// The reader's side of each record kind, internal to exchange/. Each kind is
// read beside the command that writes it: the attribute records in
// AttrCommands.cpp, the entity records in DrawCommands.cpp; the header,
// naming, point and framing records, which the tool never writes, and the
// dispatch by the record table's row are in RecordApply.cpp.
#pragma once

#include <cstddef>
#include <string>

#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"
#include "exchange/Tokenizer.h"
#include "support/MyFunc.h"

namespace jwwrec {

using jwwtok::Tokens;

// A number read as 0, told to a watched read (Tokens::zeroReads), which
// finds out whether the text was a zero or no number at all.
inline void NoteZero(const Tokens& t, int k) {
  if (t.zeroReads) t.zeroReads->push_back(k);
}

// Token k as a number; 0 for one that is not a number or is absent.
inline Integer Int(const Tokens& t, int k) {
  const Integer v = StrToIntSafe(t[k]);
  if (v == 0) NoteZero(t, k);
  return v;
}
inline double Real(const Tokens& t, int k) {
  const double v = StrToFloatSafe(t[k]);
  if (v == 0) NoteZero(t, k);
  return v;
}

// An attribute record ends a polyline group.
inline void EndPolyline(TJGdata& m) { m.w_CrvFl = false; }

// The attribute flags and the point number apply to one entity only; any
// entity but a line also closes a polyline group and a dimension.
inline void AfterEntity(TJGdata& m) {
  m.w_Attr = 0;
  m.w_IPNo = 0;
  m.w_CrvFl = false;
  m.w_DimFl = false;
}

// The first record of an attribute kind is the host's current setting of it.
inline void TakeFirst(bool& notSeenYet, Integer& current, Integer value) {
  if (!notSeenYet) return;
  current = value;
  notSeenYet = false;
}

// Index of layer `l` of the current group; -1 when the working state has
// been set out of range by someone other than the reader.
inline Integer LayerIndex(const TJGdata& m, Integer l) {
  if (m.w_LGrp < 0 || m.w_LGrp >= 16 || l < 0 || l >= 16) return -1;
  return m.w_LGrp * 16 + l;
}

// An entity read from a record, with the working attributes.
template <class T>
T& AppendRead(TJGdata& m, Integer yn, TJwwList<T>& list, Integer& count) {
  T& e = jwwlist::AppendEntity(m, yn, list, count);
  m.SetEntAttr(e.att);
  return e;
}

// Attribute records (AttrCommands.cpp).
void ReadLGrp(TJGdata& m, const Tokens& t);
void ReadLay(TJGdata& m, const Tokens& t);
void ReadCol(TJGdata& m, const Tokens& t);
void ReadLtp(TJGdata& m, const Tokens& t);
void ReadWid(TJGdata& m, const Tokens& t);
void ReadFont(TJGdata& m, const Tokens& t);
void ReadTextType(TJGdata& m, const Tokens& t);
void ReadMbs(TJGdata& m, const Tokens& t);
void ReadAttr(TJGdata& m, const Tokens& t);
void ReadPtCol(TJGdata& m, const Tokens& t);

// Entity records (DrawCommands.cpp).
void ReadLine(TJGdata& m, const double (&xy)[4]);
void ReadCircle(TJGdata& m, const Tokens& t);
void ReadArc(TJGdata& m, const Tokens& t);
void ReadText(TJGdata& m, const Tokens& t);
void ReadDim(TJGdata& m, const Tokens& t);
// The same from a text record's fields, however read.
void ReadText(TJGdata& m, Integer kind, const double (&xy)[4], std::u16string st);
void ReadDim(TJGdata& m, const double (&xy)[4], std::u16string st);
void ReadPnt(TJGdata& m, const Tokens& t);
void ReadMark(TJGdata& m, const Tokens& t);
void ReadBlk(TJGdata& m, const Tokens& t);
void ReadSolid(TJGdata& m, const Tokens& t);
void ReadSolidC(TJGdata& m, const Tokens& t);
void ReadSolidE(TJGdata& m, const Tokens& t);
void ReadSolidO(TJGdata& m, const Tokens& t);
void ReadSolidG(TJGdata& m, const Tokens& t);

}  // namespace jwwrec
