// Text slicing, space removal, character classes and the width estimate of a
// value text. A character is one UTF-16 code unit; positions are 0-based.
#include <climits>

#include "support/MyFunc.h"

namespace {

int ClampToInt(std::size_t n) { return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n); }

}  // namespace

int TextLength(std::u16string_view text) { return ClampToInt(text.size()); }

std::u16string CharAt(std::u16string_view text, int index) {
  // Callers pass a position inside the text; anything else gives nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= text.size()) return std::u16string();
  return std::u16string(1, text[static_cast<std::size_t>(index)]);
}

int TextPos(std::u16string_view part, std::u16string_view text) {
  if (part.empty()) return -1;
  const std::size_t pos = text.find(part);
  return pos == std::u16string_view::npos ? -1 : ClampToInt(pos);
}

std::u16string TextFrom(std::u16string_view text, int index) {
  if (index < 0) index = 0;
  if (static_cast<std::size_t>(index) >= text.size()) return std::u16string();
  return std::u16string(text.substr(static_cast<std::size_t>(index)));
}

std::u16string TextMid(std::u16string_view text, int index, int count) {
  if (index < 0) index = 0;  // the count stays as given
  if (count < 0 || static_cast<std::size_t>(index) >= text.size()) return std::u16string();
  return std::u16string(text.substr(static_cast<std::size_t>(index), static_cast<std::size_t>(count)));
}

std::u16string RemoveSpaces(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (const char16_t c : text) {
    if (c != u'\u3000' && c > u' ') result += c;
  }
  return result;
}

bool IsHalfWidth(std::u16string_view text) {
  // The whole text against one-character bounds, in code-unit order.
  return (text >= u" " && text <= u"~") || (text >= u"\uFF61" && text <= u"\uFF9F");
}

int SurrogateKind(std::u16string_view text) {
  if (text.empty()) return 0;
  const char16_t c = text[0];
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}

std::size_t WholeCharsPrefix(std::u16string_view text, std::size_t units) {
  if (units >= text.size()) return text.size();
  if (units > 0 && SurrogateKind(text.substr(units - 1)) == 1 && SurrogateKind(text.substr(units)) == 2) return units - 1;
  return units;
}

double EstimateTextWidth(std::u16string_view text, double charWidth, double charSpacing) {
  double sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::u16string_view c = text.substr(i, 1);
    if (IsHalfWidth(c)) {
      sum = sum + charWidth / 2;
      sum = sum + charSpacing / 2;
    } else {
      // A surrogate pair is one character.
      if (SurrogateKind(c) == 1 && i + 1 < text.size() && SurrogateKind(text.substr(i + 1, 1)) == 2) ++i;
      sum = sum + charWidth;
      sum = sum + charSpacing;
    }
  }
  return sum;
}
