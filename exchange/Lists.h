// The block rule of the model's lists and small shared helpers of the exchange code.
// Internal to exchange/; not part of the model's interface.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "exchange/JwwGaibu.h"
#include "support/MyFunc.h"

namespace jwwlist {

// Degeneracy tests of the drawing commands and the list builder, made wholly
// in long double against the long double nearest 1e-10.
// Two points coincide when both coordinate differences are strictly below it.
inline bool Coincide(double xp, double yp, double xq, double yq) {
  return std::fabs(static_cast<long double>(xp) - static_cast<long double>(xq)) < kTol &&
         std::fabs(static_cast<long double>(yp) - static_cast<long double>(yq)) < kTol;
}
inline bool AtMostTol(double v) { return static_cast<long double>(v) <= kTol; }
inline bool AbsAtMostTol(double v) { return std::fabs(static_cast<long double>(v)) <= kTol; }

// What is left of a four-point solid whose points coincide, by the rules the
// writer and the list builder share (the reader keeps its own): nothing, the
// three points a, b, c (0-based), or all four. First rule that holds wins.
struct Solid4Reduction {
  enum Kind { Nothing, Three, Four } kind;
  int a, b, c;
};
inline Solid4Reduction ReduceSolid4(const double (&x)[4], const double (&y)[4]) {
  auto same = [&](int i, int j) { return Coincide(x[i], y[i], x[j], y[j]); };
  if (same(0, 1)) return {Solid4Reduction::Three, 0, 2, 3};
  if (same(2, 0)) return {Solid4Reduction::Nothing, 0, 0, 0};
  if (same(3, 0)) return {Solid4Reduction::Three, 0, 1, 2};
  if (same(2, 1)) return {Solid4Reduction::Three, 0, 1, 3};
  if (same(3, 1)) return {Solid4Reduction::Nothing, 0, 0, 0};
  if (same(3, 2)) return {Solid4Reduction::Three, 0, 1, 2};
  return {Solid4Reduction::Four, 0, 1, 2};
}

// Appends one entry by the host's block rule: the count grows by one and, when
// it reaches 1, 1001, 2001 ..., the list's length becomes count + 999. Returns
// the new entry (position count - 1). The count changes only after the list
// has grown, so an allocation failure leaves both as they were.
template <class T>
T& Append(TJwwList<T>& list, Integer& count) {
  if (count < 0) count = 0;  // a count set out of range by hand starts the list afresh
  const Integer n = count + 1;
  if (n % 1000 == 1 || static_cast<std::size_t>(n) > list.size()) {
    list.resize(static_cast<std::size_t>(n) + 999);
  }
  count = n;
  return list[static_cast<std::size_t>(n - 1)];
}

// Appends one entity to its kind's list and to the entity index (kind code
// `yn`, position count - 1). The kind's list grows first, so that the index
// never names an entry that does not exist, even when memory runs out.
template <class T>
T& AppendEntity(TJGdata& m, Integer yn, TJwwList<T>& list, Integer& count) {
  T& e = Append(list, count);
  try {
    m.SetEntNo(yn, count - 1);
  } catch (...) {
    e = T{};
    --count;
    throw;
  }
  return e;
}

// A text entity's settings from the text type, "cc" value and font in force
// (a numbered text type's sizes and colour, else the free size), with its kind
// code, points and characters: the reader's text records and the list
// builder's text commands fill a text alike.
void FillText(const TJGdata& m, TJwwEntText& t, Integer no, double x1, double y1, double x2, double y2,
              std::u16string st);

// Upper-case hexadecimal without leading zeros; negative values as their
// 32-bit pattern (-1 gives FFFFFFFF).
inline std::u16string Hex(Integer value) {
  uint32_t v = static_cast<uint32_t>(value);
  char16_t buf[8];
  int n = 0;
  do {
    buf[n++] = u"0123456789ABCDEF"[v & 15u];
    v >>= 4;
  } while (v != 0);
  std::u16string out;
  while (n > 0) out.push_back(buf[--n]);
  return out;
}

}  // namespace jwwlist
