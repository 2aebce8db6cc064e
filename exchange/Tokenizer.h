// Splitting one line of the exchange file into tokens, as the host's records
// are laid out: blanks and TABs separate, the first double quote is dropped
// and turns the rest of the line into one token, the first "=" stays in its
// token and does the same. At most kMaxTokens tokens; the rest of a longer
// line is ignored.
//
// The tokens are kept back to back in one reused buffer, so that a line costs
// no allocation once the buffer has grown to the longest line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jwwtok {

inline constexpr int kMaxTokens = 400;

struct Tokens {
  std::u16string chars;  // every token's characters, in order (may be longer than used)
  std::array<std::uint32_t, kMaxTokens + 1> start{};  // token k is chars[start[k], start[k+1])
  int n = 0;  // the token count N; 0 for a line that holds no token at all
  // Set only while a read is watched (ReadHook.h): the reader notes here every
  // token it read as a number that gave 0 (RecordRead.h).
  std::vector<int>* zeroReads = nullptr;

  // Token k, or the empty text for a token the line does not have.
  std::u16string_view operator[](int k) const {
    if (k < 0 || k >= n) return {};
    return std::u16string_view(chars).substr(start[k], start[k + 1] - start[k]);
  }
};

// Tokenizes a line of UTF-16 code units.
void Tokenize(std::u16string_view line, Tokens& out);
// The same for a line of bytes, as long as every byte is below 0x80 (those
// read the same in UTF-8 and the ANSI code pages): spares decoding the common
// all-ASCII record. False, with `out` unusable, at the first byte that is not.
bool TokenizeAscii(std::string_view line, Tokens& out);

// Bytes to UTF-16 in an encoding where every byte below 0x80 is a character of
// its own (UTF-8, the ANSI code pages).
using Decoder = std::u16string (*)(std::string_view bytes);
// Tokenizes a line of such bytes. Only what must be decoded is: nothing of an
// all-ASCII line, only the one last token of a line that is ASCII up to its
// first quote or "=" (a text record's characters), else the whole line.
void TokenizeBytes(std::string_view line, Tokens& out, Decoder decode);

// The one token that the bytes after a line's first double quote or "=" make
// (a text record's characters), appended to `to`: every character but the
// control characters; only what is not ASCII is decoded, from its first byte
// on. False, with `to` unusable, for such a byte without `decode`.
bool AppendQuotedTail(std::string_view rest, std::u16string& to, Decoder decode);

}  // namespace jwwtok
