// Structural invariants of a TJGdata after reading, and of a written exchange
// file. Each check returns what is wrong, or the empty text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace modelcheck {

template <class List>
bool CountFits(Integer count, const List& list) {
  return count >= 0 && static_cast<std::size_t>(count) <= list.size();
}

// Every count within its list, every index entry naming an existing entity,
// the fixed tables at their sizes, the current layer group and layer in range.
inline std::string CheckModel(const TJGdata& m) {
  struct KindCount {
    Integer yn;
    Integer count;
    bool fits;
  };
  const KindCount kinds[] = {
      {kEntLine, m.EntLineN, CountFits(m.EntLineN, m.EntLine)},
      {kEntCircle, m.EntCircN, CountFits(m.EntCircN, m.EntCirc)},
      {kEntArc, m.EntArcN, CountFits(m.EntArcN, m.EntArc)},
      {kEntText, m.EntTextN, CountFits(m.EntTextN, m.EntText)},
      {kEntPnt, m.EntPntN, CountFits(m.EntPntN, m.EntPnt)},
      {kEntMark, m.EntMarkN, CountFits(m.EntMarkN, m.EntMark)},
      {kEntDim, m.EntDimN, CountFits(m.EntDimN, m.EntDim)},
      {kEntBlk, m.EntBlkN, CountFits(m.EntBlkN, m.EntBlk)},
      {kEntSld2, m.EntSld2N, CountFits(m.EntSld2N, m.EntSld2)},
      {kEntSld3, m.EntSld3N, CountFits(m.EntSld3N, m.EntSld3)},
      {kEntSld4, m.EntSld4N, CountFits(m.EntSld4N, m.EntSld4)},
      {kEntSldC, m.EntSldCN, CountFits(m.EntSldCN, m.EntSldC)},
      {kEntSldE, m.EntSldEN, CountFits(m.EntSldEN, m.EntSldE)},
      {kEntSldO, m.EntSldON, CountFits(m.EntSldON, m.EntSldO)},
      {kEntSldG, m.EntSldGN, CountFits(m.EntSldGN, m.EntSldG)},
  };
  Integer total = 0;
  for (const auto& k : kinds) {
    if (!k.fits) return "the count of entity kind " + std::to_string(k.yn) + " exceeds its list";
    total += k.count;
  }
  if (!CountFits(m.EntN, m.EntNo)) return "EntN exceeds the entity index";
  if (m.EntN != total) return "EntN " + std::to_string(m.EntN) + " differs from the sum of the kinds' counts";
  for (Integer i = 0; i < m.EntN; ++i) {
    const TJwwEntNo& e = m.EntNo[static_cast<std::size_t>(i)];
    if (e.yn < 1 || e.yn > 15) return "index entry " + std::to_string(i) + " has kind " + std::to_string(e.yn);
    if (e.no < 0 || e.no >= kinds[e.yn - 1].count) {
      return "index entry " + std::to_string(i) + " names entity " + std::to_string(e.no) + " of kind " +
             std::to_string(e.yn) + ", which does not exist";
    }
  }
  if (m.IPoints.size() != 100) return "IPoints does not hold 100 points";
  if (m.IPointN < 0) return "IPointN is negative";
  if (m.LGrpStat.size() != 16 || m.LGrpName.size() != 16) return "the layer-group table is not 16 long";
  if (m.LayStat.size() != 256 || m.LayName.size() != 256) return "the layer table is not 256 long";
  if (m.CurLGrp < 0 || m.CurLGrp > 15) return "CurLGrp out of 0..15";
  if (m.CurLay < 0 || m.CurLay > 15) return "CurLay out of 0..15";
  if (m.w_LGrp < 0 || m.w_LGrp > 15 || m.w_Lay < 0 || m.w_Lay > 15) return "the working layer is out of range";
  if (!CountFits(m.t_MemN, m.t_Mem)) return "t_MemN exceeds the command buffer";
  if (m.t_Mem.size() % 1000 != 0) return "the command buffer's length is no multiple of 1000";
  return {};
}

// A written exchange file: the byte-order mark exactly when `utf8`, then one
// record per CR LF-ended line, "hq" alone for an empty buffer, and no line
// break or NUL inside a record.
inline std::string CheckWrittenFile(std::string_view bytes, bool utf8, Integer records) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  bool hasBom = bytes.substr(0, 3) == kBom;
  if (hasBom != utf8) return utf8 ? "the UTF-8 answer lacks its byte-order mark" : "an ANSI answer has a byte-order mark";
  if (hasBom) bytes.remove_prefix(3);
  if (records == 0) return bytes == "hq\r\n" ? std::string() : "an empty buffer was not written as hq";
  Integer lines = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) return "the last line has no CR LF";
    std::string_view line = bytes.substr(start, end - start);
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
      return "record " + std::to_string(lines) + " holds a line break or NUL";
    }
    ++lines;
    start = end + 2;
  }
  if (lines != records) return std::to_string(lines) + " lines written for " + std::to_string(records) + " records";
  return {};
}

}  // namespace modelcheck
