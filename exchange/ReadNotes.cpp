// The reasons of kx52-batch --explain for one line, from the record table.
#include "exchange/ReadNotes.h"

#include <algorithm>
#include <string_view>

#include "exchange/RecordApply.h"
#include "platform/Platform.h"
#include "support/MyFunc.h"

namespace jwwrec {
namespace {

using std::u16string;
using std::u16string_view;

u16string Count(int n) { return IntToText(n); }

u16string Quoted(u16string_view s) { return u"\"" + u16string(s) + u"\""; }

// What the rows that take this key need, in words counted with the key:
// "6", "at least 8", "4 or at least 8".
u16string NeededWords(u16string_view key) {
  u16string out;
  for (const RecordKind& k : kRecordKinds) {
    if (!k.KeyMatches(key)) continue;
    u16string one = k.maxTokens == kAnyCount  ? u"at least " + Count(k.minTokens)
                    : k.minTokens == k.maxTokens ? Count(k.minTokens)
                                                 : Count(k.minTokens) + u" to " + Count(k.maxTokens);
    if (out.find(one) != u16string::npos) continue;
    if (!out.empty()) out += u" or ";
    out += one;
  }
  return out;
}

bool AnyRowTakesKey(u16string_view key) {
  return std::ranges::any_of(kRecordKinds, [&](const RecordKind& k) { return k.KeyMatches(key); });
}

// The tokens without the last, empty one that a blank at the line's end makes.
bool EndsInBlank(const jwwtok::Tokens& t) { return t.n >= 2 && t[t.n - 1].empty(); }

// The line would have been taken, or taken as something else, without the
// blank at its end.
bool BlankDecides(const jwwtok::Tokens& t, bool dimOpen, Row row) {
  if (!EndsInBlank(t)) return false;
  jwwtok::Tokens shorter = t;
  --shorter.n;
  return Classify(shorter, dimOpen) != row;
}

constexpr u16string_view kBlankWord = u"a blank at the end of the line counts as a word";

// Characters the ANSI code page cannot hold, which the answer writes as "?".
bool LosesCharacters(u16string_view text) {
  if (std::ranges::all_of(text, [](char16_t c) { return c < 0x80; })) return false;
  return platform::AnsiToUtf16(platform::Utf16ToAnsi(text)) != text;
}

void SkippedNotes(const jwwread::ReadLine& line, std::vector<u16string>& notes) {
  const jwwtok::Tokens& t = *line.tokens;
  const u16string_view key = t[0];
  if (key == kNothingToDo && t.n == 1) return;  // the host's first line
  if (key == kClearSelection || key == kNothingToDo || key.starts_with(kComment)) {
    notes.push_back(Quoted(key) + u" is a record this tool writes, never the host: the file holds an answer");
    return;
  }
  u16string why;
  if (AnyRowTakesKey(key)) {
    if (KindOf(Row::Hs).KeyMatches(key) && t.n < KindOf(Row::Hs).minTokens) {
      why = u"skipped: an hs needs " + Count(KindOf(Row::Hs).minTokens - 1) + u" scales, this one has " + Count(t.n - 1);
    } else {
      why = u"skipped: " + Count(t.n) + u" words, " + Quoted(key) + u" needs " + NeededWords(key);
    }
  } else if (!key.empty() && StartsNumber(key[0])) {
    why = u"skipped: " + Count(t.n) + u" words, a line needs " + Count(kLineTokens) + u" numbers";
  } else {
    why = u"skipped: unknown key " + Quoted(key);
  }
  if (BlankDecides(t, line.dimOpen, line.row)) {
    why += u" (";
    why += kBlankWord;
    why += u")";
  }
  notes.push_back(why);
}

void NumberNotes(const jwwread::ReadLine& line, std::vector<u16string>& notes) {
  const jwwtok::Tokens& t = *line.tokens;
  const bool bareLine = line.row == Row::Line || line.row == Row::DimLine;
  if (bareLine && !t[0].empty() && !StartsNumber(t[0][0])) {
    notes.push_back(u"no record takes " + Quoted(t[0]) + u" with 4 words: read as a line of four numbers");
  }
  if (line.row == Row::Point) {
    Integer sta = 0;
    if (!IsIndicatedPointNumber(IndicatedPointNumber(t[0], sta))) {
      notes.push_back(u"no point number from 1 to 99 after hp: nothing set");
    }
  }
  if (line.zeroReads == nullptr) return;
  std::vector<int> seen;
  for (const int k : *line.zeroReads) {
    if (k < 0 || k >= t.n || std::ranges::find(seen, k) != seen.end()) continue;
    seen.push_back(k);
    const bool inKey = k == 0 && !bareLine;
    const u16string_view text = inKey ? KeyNumberText(line.row, t[0]) : t[k];
    if (WrittenZero(text)) continue;
    if (text.empty() && k == t.n - 1 && EndsInBlank(t)) {
      notes.push_back(u"word " + Count(k + 1) + u" is empty and read as 0 (" + u16string(kBlankWord) + u")");
    } else if (inKey && text.empty()) {
      notes.push_back(Quoted(t[0]) + u" holds no number (read as 0)");
    } else if (inKey && StrToIntSafe(text) != 0) {
      // A number the record has no use for ("cc9").
      notes.push_back(u"the number in " + Quoted(t[0]) + u" is out of range (read as 0)");
    } else if (inKey) {
      notes.push_back(u"the number in " + Quoted(t[0]) + u" is no number (read as 0)");
    } else {
      notes.push_back(u"word " + Count(k + 1) + u" " + Quoted(text) + u" is no number (read as 0)");
    }
  }
}

}  // namespace

std::vector<u16string> LineNotes(const jwwread::ReadLine& line) {
  std::vector<u16string> notes;
  if (line.tokens == nullptr || line.tokens->n == 0) return notes;
  if (line.row == Row::Ignore) {
    SkippedNotes(line, notes);
  } else {
    NumberNotes(line, notes);
  }
  if (line.answerInAnsi && LosesCharacters(line.text)) {
    notes.push_back(u"the host's code page (" + IntToText(platform::AnsiCodePage()) +
                    u") cannot hold some of its characters: they become \"?\" in the answer");
  }
  return notes;
}

}  // namespace jwwrec
