// Classifying a line by the record table.
#include "exchange/RecordTable.h"

namespace jwwrec {

Row Classify(const jwwtok::Tokens& t, bool dimOpen) {
  if (t.n == 0) return Row::Ignore;
  const std::u16string_view key = t[0];
  const int n = t.n;
  // A key is tested in full only when its first character matches (every
  // key has one), so a bare number meets only the "contains" rows.
  const char16_t first = key.empty() ? u'\0' : key[0];
  for (const RecordKind& k : kRecordKinds) {
    if (k.test != KeyTest::Contains && k.key[0] != first) continue;
    if (!k.Accepts(key, n)) continue;
    if (k.row == Row::Text) return TextRow(TextKind(key), dimOpen);
    return k.row;
  }
  if (n == kLineTokens) return dimOpen ? Row::DimLine : Row::Line;
  return Row::Ignore;
}

Row ClassifyLine(std::u16string_view line) {
  jwwtok::Tokens t;
  jwwtok::Tokenize(line, t);
  return Classify(t, false);
}

}  // namespace jwwrec
