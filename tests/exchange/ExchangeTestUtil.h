// Helpers of the exchange tests: files written from text, records read back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace xtest {

inline std::u16string U16(const std::filesystem::path& p) { return p.u16string(); }

inline std::string Utf8(std::u16string_view s) { return platform::EncodeUtf8(s); }
inline std::u16string FromUtf8(std::string_view s) { return platform::DecodeUtf8(s); }

// Writes `bytes` as a file in a scratch folder and reads it into `m`.
inline void ReadBytesInto(TJGdata& m, const std::string& bytes, const std::string& dir = "exchange-read") {
  const auto folder = testutil::ScratchDir(dir);
  const auto file = folder / "JWC_TEMP.TXT";
  testutil::WriteBytes(file, bytes);
  m.OpenTempFile(U16(file));
}

// The valid records of the output buffer, as UTF-8.
inline std::vector<std::string> Records(const TJGdata& m) {
  std::vector<std::string> out;
  for (Integer i = 0; i < m.t_MemN; ++i) out.push_back(Utf8(m.t_Mem[i]));
  return out;
}

// The entity index holds only valid positions, and every count fits its list.
inline ::testing::AssertionResult IndexConsistent(const TJGdata& m) {
  const Integer counts[16] = {0, m.EntLineN, m.EntCircN, m.EntArcN, m.EntTextN, m.EntPntN,
                              m.EntMarkN, m.EntDimN, m.EntBlkN, m.EntSld2N, m.EntSld3N,
                              m.EntSld4N, m.EntSldCN, m.EntSldEN, m.EntSldON, m.EntSldGN};
  const std::size_t sizes[16] = {0, m.EntLine.size(), m.EntCirc.size(), m.EntArc.size(),
                                 m.EntText.size(), m.EntPnt.size(), m.EntMark.size(),
                                 m.EntDim.size(), m.EntBlk.size(), m.EntSld2.size(),
                                 m.EntSld3.size(), m.EntSld4.size(), m.EntSldC.size(),
                                 m.EntSldE.size(), m.EntSldO.size(), m.EntSldG.size()};
  if (m.EntN < 0 || static_cast<std::size_t>(m.EntN) > m.EntNo.size())
    return ::testing::AssertionFailure() << "EntN " << m.EntN << " beyond EntNo";
  Integer total = 0;
  for (int k = 1; k <= 15; ++k) {
    if (counts[k] < 0 || static_cast<std::size_t>(counts[k]) > sizes[k])
      return ::testing::AssertionFailure() << "count of kind " << k << " beyond its list";
    total += counts[k];
  }
  if (total != m.EntN) return ::testing::AssertionFailure() << "counts sum to " << total << ", EntN " << m.EntN;
  for (Integer i = 0; i < m.EntN; ++i) {
    const TJwwEntNo& e = m.EntNo[i];
    if (e.yn < 1 || e.yn > 15 || e.no < 0 || e.no >= counts[e.yn])
      return ::testing::AssertionFailure() << "EntNo[" << i << "] = (" << e.yn << ", " << e.no << ")";
  }
  if (m.w_LGrp < 0 || m.w_LGrp > 15 || m.w_Lay < 0 || m.w_Lay > 15)
    return ::testing::AssertionFailure() << "layer state out of range";
  return ::testing::AssertionSuccess();
}

}  // namespace xtest
