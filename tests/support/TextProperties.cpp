// Rules of the text routines over generated texts.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <string>

#include "support/MyFunc.h"

namespace {

bool High(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool Low(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// A cut keeps every pair whole and loses at most the one unit of a pair it
// would split; unpaired surrogates are cut like any unit.
RC_GTEST_PROP(WholeCharsPrefix, NeverSplitsAPairAndCutsAtMostOneUnitEarly, ()) {
  const auto text = *rc::gen::container<std::u16string>(
      rc::gen::element<char16_t>(u'a', u'\u3042', 0xD83D, 0xDE00, 0xDBFF, 0xDC00));
  auto splits = [&](std::size_t at) { return at > 0 && at < text.size() && High(text[at - 1]) && Low(text[at]); };
  for (std::size_t units = 0; units <= text.size() + 1; ++units) {
    const std::size_t kept = WholeCharsPrefix(text, units);
    const std::size_t most = std::min(units, text.size());
    RC_ASSERT(!splits(kept));
    RC_ASSERT(kept == most || (kept + 1 == most && splits(most)));
  }
}
