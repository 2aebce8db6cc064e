// The model's own operations: defaults, the entity index and attribute copies.
#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  // Every field from its default in the header, except RGB, which is zero
  // from construction and which DataInit leaves as it is.
  const std::array<Integer, 357> rgb = RGB;
  static_cast<TJGfields&>(*this) = TJGfields{};
  RGB = rgb;
}

namespace {
template <class List>
void Release(List& v) {
  List().swap(v);
}
}  // namespace

void TJGdata::DataFree() {
  // Counts stay as they are; only the storage goes.
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  Release(EntNo);
  Release(EntLine);
  Release(EntCirc);
  Release(EntArc);
  Release(EntText);
  Release(EntPnt);
  Release(EntMark);
  Release(EntDim);
  Release(EntBlk);
  Release(EntSld2);
  Release(EntSld3);
  Release(EntSld4);
  Release(EntSldC);
  Release(EntSldE);
  Release(EntSldO);
  Release(EntSldG);
  Release(t_Mem);
  Release(t_PLine);
}

void TJGdata::SetEntNo(Integer a_yn, Integer a_no) {
  TJwwEntNo& e = jwwlist::Append(EntNo, EntN);
  e.yn = a_yn;
  e.no = a_no;
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }
