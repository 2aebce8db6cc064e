// The model's own operations: defaults, the entity index and attribute copies.
#include "exchange/JwwGaibu.h"
#include "exchange/Lists.h"

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  ResetWriterState();
  // The reader's own working fields, which S_Init leaves alone.
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  Mojisyu.fill(TJwwMojisyu{});
  // RGB keeps its values: it is zero from construction and DataInit leaves it.
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;

  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();

  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;

  LGrpStat.assign(16, 0);
  LGrpName.assign(16, std::u16string());
  LayStat.assign(256, 0);
  LayName.assign(256, std::u16string());

  EntN = 0;      EntNo.clear();
  EntLineN = 0;  EntLine.clear();
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;
  EntCircN = 0;  EntCirc.clear();
  EntArcN = 0;   EntArc.clear();
  EntTextN = 0;  EntText.clear();
  EntPntN = 0;   EntPnt.clear();
  EntMarkN = 0;  EntMark.clear();
  EntDimN = 0;   EntDim.clear();
  EntBlkN = 0;   EntBlk.clear();
  EntSld2N = 0;  EntSld2.clear();
  EntSld3N = 0;  EntSld3.clear();
  EntSld4N = 0;  EntSld4.clear();
  EntSldCN = 0;  EntSldC.clear();
  EntSldEN = 0;  EntSldE.clear();
  EntSldON = 0;  EntSldO.clear();
  EntSldGN = 0;  EntSldG.clear();

  t_MemN = 0;    t_Mem.clear();
  t_PLineN = 0;  t_PLine.clear();

  aCol = 0;
  aSCol = 0;
}

namespace {
template <class T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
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
