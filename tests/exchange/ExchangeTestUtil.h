// Helpers of the exchange tests: files written from text, records read back.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace xtest {

// The model's file methods are called with UTF-16 paths in these tests.
inline std::u16string U16(const std::filesystem::path& p) { return p.u16string(); }

// Records and expected strings are compared as UTF-8, which also keeps failure messages readable.
inline std::string Utf8(std::u16string_view s) { return platform::EncodeUtf8(s); }
inline std::u16string FromUtf8(std::string_view s) { return platform::DecodeUtf8(s); }

// Every exchange file of the test data and the bundled examples.
inline std::vector<std::filesystem::path> EveryExchangeFile() {
  std::vector<std::filesystem::path> files;
  for (const auto& root : {testutil::DataDir(), testutil::DataDir() / ".." / ".." / "examples"}) {
    // This constructor throws if the root does not exist, so a missing folder ends the calling
    // test with an error instead of giving an empty list.
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = e.path().extension().string();
      // The comparison is case-sensitive: .TXT and .txt are taken, a mixed form such as .Txt is
      // not. The order of the result is whatever the directory iteration gives, so callers should
      // not depend on it.
      if (e.is_regular_file() && (ext == ".TXT" || ext == ".txt")) files.push_back(e.path());
    }
  }
  return files;
}

// Writes `bytes` as a file in a scratch folder and reads it into `m`.
inline void ReadBytesInto(TJGdata& m, const std::string& bytes, const std::string& dir = "exchange-read") {
  const auto folder = testutil::ScratchDir(dir);
  const auto file = folder / "JWC_TEMP.TXT";
  testutil::WriteBytes(file, bytes);
  // The return value is dropped on purpose of broken input: a test judges the model that results,
  // whether or not the reader reported success.
  m.OpenTempFile(U16(file));
}

// The valid part of a list: its first `count` entries.
template <class List>
std::vector<typename List::value_type> Valid(const List& list, Integer count) {
  // Clamped at both ends, so a wrong count cannot make the copy run past the list. With 4 entries,
  // a count of 3 gives 3, -1 gives 0 and 9 gives 4.
  const std::size_t n = std::min(list.size(), static_cast<std::size_t>(count < 0 ? 0 : count));
  return std::vector<typename List::value_type>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}

// Two models that a reader filled: every field the reader sets, and the valid
// entries of every list, equal. Names the first field that differs.
inline ::testing::AssertionResult SameModel(const TJGdata& a, const TJGdata& b) {
// Works only inside a function that has models a and b and returns an AssertionResult, because it
// returns from that function at the first difference. The macro argument doubles as the field name
// in the message. Values are compared with ==, so floating-point fields must match exactly.
#define KX52_SAME(expr)                                                          \
  if (!((a.expr) == (b.expr))) return ::testing::AssertionFailure() << #expr << " differs";
// Compares the count before the entries; entries stored beyond the count are ignored, so two
// models may differ in spare list elements and still be the same.
#define KX52_SAME_LIST(list, count)                                              \
  KX52_SAME(count)                                                               \
  if (Valid(a.list, a.count) != Valid(b.list, b.count))                          \
    return ::testing::AssertionFailure() << #list << " differs";
  KX52_SAME(MojiCode) KX52_SAME(Jikukaku) KX52_SAME(ZumenFile) KX52_SAME(LGrpScale)
  KX52_SAME(ZumenXsize) KX52_SAME(ZumenYsize) KX52_SAME(Mojisyu) KX52_SAME(RGB) KX52_SAME(Zusun)
  KX52_SAME(AreaX1) KX52_SAME(AreaY1) KX52_SAME(AreaX2) KX52_SAME(AreaY2)
  KX52_SAME(CurLGrp) KX52_SAME(CurLay) KX52_SAME(CurCol) KX52_SAME(CurLtp) KX52_SAME(CurWid)
  KX52_SAME(CurMjs) KX52_SAME(CurMjsW) KX52_SAME(CurMjsH) KX52_SAME(CurMjsD) KX52_SAME(CurMjsC)
  KX52_SAME(CurFont) KX52_SAME(IPoints) KX52_SAME(IPointN) KX52_SAME(WidF)
  KX52_SAME(LGrpStat) KX52_SAME(LGrpName) KX52_SAME(LayStat) KX52_SAME(LayName)
  KX52_SAME(w_IPNo) KX52_SAME(w_LGrp) KX52_SAME(w_Lay) KX52_SAME(w_Col) KX52_SAME(w_Ltp)
  KX52_SAME(w_Wid) KX52_SAME(w_Mjs) KX52_SAME(w_MjsW) KX52_SAME(w_MjsH) KX52_SAME(w_MjsD)
  KX52_SAME(w_MjsC) KX52_SAME(w_Mbs) KX52_SAME(w_Font) KX52_SAME(w_Attr) KX52_SAME(w_CrvNo)
  KX52_SAME(w_CrvFl) KX52_SAME(w_DimFl) KX52_SAME(w_PtCol) KX52_SAME(w_SlCol) KX52_SAME(EntSunLine)
  KX52_SAME_LIST(EntNo, EntN) KX52_SAME_LIST(EntLine, EntLineN) KX52_SAME_LIST(EntCirc, EntCircN)
  KX52_SAME_LIST(EntArc, EntArcN) KX52_SAME_LIST(EntText, EntTextN) KX52_SAME_LIST(EntPnt, EntPntN)
  KX52_SAME_LIST(EntMark, EntMarkN) KX52_SAME_LIST(EntDim, EntDimN) KX52_SAME_LIST(EntBlk, EntBlkN)
  KX52_SAME_LIST(EntSld2, EntSld2N) KX52_SAME_LIST(EntSld3, EntSld3N) KX52_SAME_LIST(EntSld4, EntSld4N)
  KX52_SAME_LIST(EntSldC, EntSldCN) KX52_SAME_LIST(EntSldE, EntSldEN) KX52_SAME_LIST(EntSldO, EntSldON)
  KX52_SAME_LIST(EntSldG, EntSldGN)
#undef KX52_SAME_LIST
#undef KX52_SAME
  return ::testing::AssertionSuccess();
}

// The valid records of the output buffer, as UTF-8.
inline std::vector<std::string> Records(const TJGdata& m) {
  std::vector<std::string> out;
  // Bounded by t_MemN and not by the size of t_Mem, because the count says which records are
  // valid.
  for (Integer i = 0; i < m.t_MemN; ++i) out.push_back(Utf8(m.t_Mem[i]));
  return out;
}

// The entity index holds only valid positions, and every count fits its list.
inline ::testing::AssertionResult IndexConsistent(const TJGdata& m) {
  // Indexed by the kind number in EntNo, with slot 0 as filler because kinds start at 1. The order
  // here and in sizes must match the kind numbers; a new kind needs an entry in both arrays and a
  // wider range in the checks below.
  const Integer counts[16] = {0, m.EntLineN, m.EntCircN, m.EntArcN, m.EntTextN, m.EntPntN,
                              m.EntMarkN, m.EntDimN, m.EntBlkN, m.EntSld2N, m.EntSld3N,
                              m.EntSld4N, m.EntSldCN, m.EntSldEN, m.EntSldON, m.EntSldGN};
  const std::size_t sizes[16] = {0, m.EntLine.size(), m.EntCirc.size(), m.EntArc.size(),
                                 m.EntText.size(), m.EntPnt.size(), m.EntMark.size(),
                                 m.EntDim.size(), m.EntBlk.size(), m.EntSld2.size(),
                                 m.EntSld3.size(), m.EntSld4.size(), m.EntSldC.size(),
                                 m.EntSldE.size(), m.EntSldO.size(), m.EntSldG.size()};
  // Checked first, since the loop over EntNo below relies on EntN lying within the vector.
  if (m.EntN < 0 || static_cast<std::size_t>(m.EntN) > m.EntNo.size())
    return ::testing::AssertionFailure() << "EntN " << m.EntN << " beyond EntNo";
  Integer total = 0;
  for (int k = 1; k <= 15; ++k) {
    if (counts[k] < 0 || static_cast<std::size_t>(counts[k]) > sizes[k])
      return ::testing::AssertionFailure() << "count of kind " << k << " beyond its list";
    total += counts[k];
  }
  // Every stored entity needs its index entry: with 2 lines and 1 arc, EntN must be 3.
  if (total != m.EntN) return ::testing::AssertionFailure() << "counts sum to " << total << ", EntN " << m.EntN;
  for (Integer i = 0; i < m.EntN; ++i) {
    const TJwwEntNo& e = m.EntNo[i];
    // The order matters: yn is known to be 1 to 15 before it is used as a subscript of counts. A
    // position equal to the count is already one too far.
    if (e.yn < 1 || e.yn > 15 || e.no < 0 || e.no >= counts[e.yn])
      return ::testing::AssertionFailure() << "EntNo[" << i << "] = (" << e.yn << ", " << e.no << ")";
  }
  // New entities take their group and layer from this state, so both must stay among the 16
  // numbers 0 to 15.
  if (m.w_LGrp < 0 || m.w_LGrp > 15 || m.w_Lay < 0 || m.w_Lay > 15)
    return ::testing::AssertionFailure() << "layer state out of range";
  return ::testing::AssertionSuccess();
}

}  // namespace xtest
