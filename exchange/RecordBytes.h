// The shortcuts that read the two commonest records straight from their
// bytes, without the tokenizer: bare numbers (a line entity) and a text as the
// host writes it. Each gives exactly what the full rules (Tokenize, Classify)
// give for the lines it takes, and declines every other line.
#pragma once

#include <string_view>

namespace jwwrec {

// The common bare-number record read straight from its bytes (UTF-8 or ANSI):
// a line that starts with a digit, sign or point and holds nothing but
// printable ASCII other than quotes and "=", split at blanks and TABs. Such a
// line is a line entity (a dimension's line while one is open) when it has
// four tokens, and nothing at all otherwise. Returns its token count, with
// the first four tokens read as StrToFloatSafe reads them; -1 for a line that
// needs the full rules (jwwtok::Tokenize, Classify).
int ReadBareNumbers(std::string_view bytes, double (&first)[4]);

// A text record as the host writes it, read straight from its bytes (UTF-8 or
// ANSI): a text key, blanks, four plain numbers each followed by blanks, a
// double quote and the text. Its six tokens hold the key, the numbers and the
// text, so it is its key's text row (TextRow). True with its kind code, the
// numbers as StrToFloatSafe reads them and the bytes after the quote; false
// for any other line, which needs the full rules.
struct TextBytes {
  int kind = 0;
  double xy[4] = {};
  std::string_view text;
};
bool ReadTextBytes(std::string_view bytes, TextBytes& out);

}  // namespace jwwrec
