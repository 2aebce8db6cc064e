#include "exchange/Tokenizer.h"

namespace jwwtok {

namespace {

inline bool IsHalfWidthUnit(char16_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
}
inline bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

template <class Unit>
void Split(const Unit* p, std::size_t size, Tokens& out) {
  out.chars.clear();
  if (out.chars.capacity() < size) out.chars.reserve(size);
  int cur = 0;
  out.start[0] = 0;
  bool outside = true;  // outside quotes; once false it stays false for the line
  for (std::size_t i = 0; i < size; ++i) {
    const char16_t c = static_cast<char16_t>(p[i]);
    if (c < 0x20 || IsHalfWidthUnit(c)) {
      if (outside) {
        if (c == u'"') {
          outside = false;
          continue;
        }
        if (c == u'=') {
          out.chars.push_back(c);
          outside = false;
          continue;
        }
        if (c == u' ' || c == u'\t') {
          if (out.chars.size() > out.start[cur]) {
            if (cur + 1 >= kMaxTokens) break;  // the rest of the line is ignored
            ++cur;
            out.start[cur] = static_cast<std::uint32_t>(out.chars.size());
          }
          continue;
        }
      }
      if (c >= 0x20) out.chars.push_back(c);
      continue;
    }
    out.chars.push_back(c);
    // A surrogate pair travels as one character.
    if (IsHigh(c) && i + 1 < size && IsLow(static_cast<char16_t>(p[i + 1]))) {
      out.chars.push_back(static_cast<char16_t>(p[++i]));
    }
  }
  out.n = cur + 1;
  out.start[out.n] = static_cast<std::uint32_t>(out.chars.size());
  if (out.n == 1 && out.chars.empty()) out.n = 0;  // nothing but separators
}

}  // namespace

void Tokenize(std::u16string_view line, Tokens& out) { Split(line.data(), line.size(), out); }

void TokenizeAscii(std::string_view line, Tokens& out) {
  Split(reinterpret_cast<const unsigned char*>(line.data()), line.size(), out);
}

}  // namespace jwwtok
