// Number texts over generated doubles.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "support/MyFunc.h"

namespace {

// A coordinate as the preview's legend writes it reads back as the very
// same double through the reader of --text-at: drawing coordinates of any
// size, and any finite double at all.
RC_GTEST_PROP(FloatTextRules, ShortestTextReadsBackExactly, ()) {
  const bool anyBits = *rc::gen::arbitrary<bool>();
  double v = 0;
  if (anyBits) {
    v = std::bit_cast<double>(*rc::gen::arbitrary<std::uint64_t>());
    RC_PRE(std::isfinite(v));
  } else {
    v = *rc::gen::inRange(-100000000, 100000001) / std::pow(10.0, *rc::gen::inRange(0, 12));
  }
  const std::u16string text = ShortestText(v);
  RC_ASSERT(text.size() <= 24u);
  RC_ASSERT(std::bit_cast<std::uint64_t>(StrToFloatSafe(text)) == std::bit_cast<std::uint64_t>(v));
}

}  // namespace
