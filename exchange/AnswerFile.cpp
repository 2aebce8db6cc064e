/*
 * Decides from the first non-blank line of a file's opening chunk whether its first token is the
 * clear-selection key. Bytes go from the byte order mark check through the line splitter to the
 * tokenizer, and the callback ignores lines once a record is found.
 */
#include "exchange/AnswerFile.h"

#include <string>

#include "exchange/LineSource.h"
#include "exchange/LineSplitter.h"
#include "exchange/RecordTable.h"
#include "exchange/Tokenizer.h"
#include "platform/Encoding.h"
#include "platform/InputFile.h"

namespace jwwread {

bool HoldsAnswer(std::u16string_view fn) {
  platform::InputFile in(fn);
  if (!in.IsOpen()) return false;
  // The answer's records are short: its first one lies in the first bytes.
  char head[4096];
  const std::size_t got = in.Read(head, sizeof head);
  std::size_t bom = 0;
  const platform::TextEncoding enc = platform::DetectBom(std::string_view(head, got), bom);
  // The splitter must know this because a UTF-16 line break takes two bytes, in either order.
  const bool utf16 = enc == platform::TextEncoding::Utf16LE || enc == platform::TextEncoding::Utf16BE;
  LineSplitter splitter(utf16, enc == platform::TextEncoding::Utf16BE);
  jwwtok::Tokens tokens;
  bool found = false, answer = false;
  auto first = [&](std::string_view line) {
    if (found) return;
    TokenizeLine(line, enc, tokens);
    if (tokens.n == 0) return;  // blank lines before the first record
    found = true;
    answer = tokens[0] == jwwrec::kClearSelection;
  };
  splitter.Feed(std::string_view(head + bom, got - bom), first);
  // Hands over a last line that has no line break, so a file of one unterminated record is still
  // judged.
  splitter.Finish(first);
  return answer;
}

}  // namespace jwwread
