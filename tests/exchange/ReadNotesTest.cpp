// The reasons kx52-batch --explain gives for a line (ReadNotes.h) against what
// the reader did with it, for every row of the record table: a line the
// reader takes is never called skipped, a line it skips is never silent, a
// blank at the end is named only where there is one, and a word is called
// "no number" exactly when the reader reads it as a number and finds none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExchangeTestUtil.h"
#include "exchange/ReadHook.h"
#include "exchange/ReadNotes.h"
#include "exchange/RecordTable.h"

namespace {

using jwwrec::KeyTest;
using jwwrec::RecordKind;

// The notes of the file's last line.
struct LastLine final : jwwread::ReadHook {
  std::vector<std::u16string> notes;
  void Line(const jwwread::ReadLine& line) override { notes = jwwrec::LineNotes(line); }
  void Finished(const TJGdata&) override {}
};

struct Read {
  std::unique_ptr<TJGdata> model = std::make_unique<TJGdata>();
  std::vector<std::u16string> notes;
};

// `context` then `line`, read from a UTF-8 file.
Read ReadWatched(const std::u16string& context, const std::u16string& line) {
  static const auto file = testutil::ScratchDir("exchange-notes") / "JWC_TEMP.TXT";
  testutil::WriteBytes(file, "\xEF\xBB\xBF" + xtest::Utf8(context + line + u"\r\n"));
  Read r;
  LastLine watch;
  r.model->OpenTempFile(xtest::U16(file), 64, ReadThreads::One, &watch);
  r.notes = std::move(watch.notes);
  return r;
}

bool Same(const Read& a, const Read& b) { return static_cast<bool>(xtest::SameModel(*a.model, *b.model)); }

bool Any(const std::vector<std::u16string>& notes, std::u16string_view part) {
  for (const auto& n : notes) {
    if (n.find(part) != std::u16string::npos) return true;
  }
  return false;
}

std::string Shown(const std::u16string& line, const std::vector<std::u16string>& notes) {
  std::string s = "\"" + xtest::Utf8(line) + "\":";
  for (const auto& n : notes) s += " [" + xtest::Utf8(n) + "]";
  return s;
}

// A key that the row's key test passes, with a number after it where the
// row reads one ("lc7", "hp7").
std::u16string SampleKey(const RecordKind& k) {
  switch (k.test) {
    case KeyTest::Is: return std::u16string(k.key);
    case KeyTest::Begins: return std::u16string(k.key) + u"7";
    case KeyTest::Contains: return u"a" + std::u16string(k.key) + u"7";
  }
  return {};
}

// The token counts around the row's bounds, 4 (a bare line) among them.
std::vector<int> SampleCounts(const RecordKind& k) {
  std::vector<int> counts = {k.minTokens - 1, k.minTokens, k.minTokens + 1, jwwrec::kLineTokens};
  if (k.maxTokens != jwwrec::kAnyCount) counts.insert(counts.end(), {k.maxTokens, k.maxTokens + 1});
  std::erase_if(counts, [](int n) { return n < 1 || n > jwwtok::kMaxTokens; });
  return counts;
}

// The row that takes a key with n tokens: the first that accepts it.
const RecordKind* Taking(std::u16string_view key, int n) {
  for (const RecordKind& k : jwwrec::kRecordKinds) {
    if (k.Accepts(key, n)) return &k;
  }
  return nullptr;
}

std::u16string Join(const std::vector<std::u16string>& words) {
  std::u16string s;
  for (const auto& w : words) s += (s.empty() ? u"" : u" ") + w;
  return s;
}

// Outside any group, in a polyline group and in an open dimension, so that a
// record whose only effect is to end one shows it in the model.
const std::u16string kContexts[] = {u"hq\r\n", u"hq\r\npl\r\n", u"hq\r\nmsg\r\n"};

}  // namespace

TEST(ReadNotes, TakenLinesAreNeverSkippedAndSkippedOnesNeverSilent) {
  std::vector<Read> before;
  for (const std::u16string& context : kContexts) before.push_back(ReadWatched(context, u""));
  for (const RecordKind& k : jwwrec::kRecordKinds) {
    const std::u16string key = SampleKey(k);
    for (const int n : SampleCounts(k)) {
      std::vector<std::u16string> words(static_cast<std::size_t>(n), u"7");
      words[0] = key;
      const std::u16string line = Join(words);
      // Taken when it changes the model after any of the contexts ("#" shows
      // only in a group, "msg" only outside a dimension).
      std::vector<Read> after;
      bool taken = false;
      for (std::size_t c = 0; c < std::size(kContexts); ++c) {
        after.push_back(ReadWatched(kContexts[c], line));
        taken = taken || !Same(after[c], before[c]);
      }
      const bool own = Taking(key, n) == &k;
      for (std::size_t c = 0; c < std::size(kContexts); ++c) {
        SCOPED_TRACE(Shown(line, after[c].notes) + " after " + xtest::Utf8(kContexts[c]));
        if (own) {
          // The record as the host writes it: taken, and nothing to say.
          EXPECT_TRUE(taken);
          EXPECT_TRUE(after[c].notes.empty());
        }
        EXPECT_FALSE(Any(after[c].notes, u"blank at the end")) << "no blank at its end";
        if (taken) {
          EXPECT_FALSE(Any(after[c].notes, u"skipped")) << "taken";
        } else {
          EXPECT_FALSE(after[c].notes.empty()) << "skipped in silence";
        }
      }
    }
  }
}

// A line of nothing but blanks is read as no line at all, and named as none.
TEST(ReadNotes, BlankLinesAreNeverNamed) {
  for (const std::u16string_view blank : {u"", u" ", u"\t", u"  \t "}) {
    for (const std::u16string& context : kContexts) {
      EXPECT_TRUE(ReadWatched(context, std::u16string(blank)).notes.empty())
          << blank.size() << " blanks after " << xtest::Utf8(context);
    }
  }
}

// Each word of a record in its own row (and the number in a key like "lc7"),
// written as 7, 0 and x: where x reads as 0 does and 7 does not, the reader
// read a number, so x is named and 0 is not; elsewhere no word is. A last
// word read as a number and left empty is named as the blank it is.
TEST(ReadNotes, NoNumberNamedExactlyWhereTheReaderReadsOne) {
  struct Line {
    std::u16string key;
    int n;
  };
  std::vector<Line> lines = {{u"7", jwwrec::kLineTokens}};  // the bare line of four numbers
  for (const RecordKind& k : jwwrec::kRecordKinds) {
    if (k.test == KeyTest::Contains) continue;  // its "=" makes the whole line one word
    const std::u16string key = SampleKey(k);
    for (const int n : SampleCounts(k)) {
      if (Taking(key, n) == &k) lines.push_back({key, n});
    }
  }
  for (const std::u16string& context : kContexts) {
    for (const Line& l : lines) {
      for (int word = 0; word < l.n; ++word) {
        const bool inKey = word == 0 && l.key != u"7";
        if (inKey && !l.key.ends_with(u"7")) continue;  // a key without a number
        auto written = [&](std::u16string_view as) {
          std::vector<std::u16string> words(static_cast<std::size_t>(l.n), u"7");
          words[0] = l.key;
          std::u16string& w = words[static_cast<std::size_t>(word)];
          w = w.substr(0, w.size() - 1) + std::u16string(as);
          return Join(words);
        };
        const Read seven = ReadWatched(context, written(u"7"));
        const Read zero = ReadWatched(context, written(u"0"));
        const Read none = ReadWatched(context, written(u"x"));
        const bool number = Same(none, zero) && !Same(seven, zero);
        SCOPED_TRACE(Shown(written(u"x"), none.notes) + " " + Shown(written(u"0"), zero.notes) + " after " +
                     xtest::Utf8(context));
        EXPECT_EQ(Any(none.notes, u"(read as 0)"), number);
        EXPECT_FALSE(Any(zero.notes, u"(read as 0)"));
        if (number && word == l.n - 1 && !inKey) {
          // The last word left empty: a blank at the line's end.
          const Read empty = ReadWatched(context, written(u""));
          EXPECT_TRUE(Same(empty, zero)) << "read as 0";
          EXPECT_TRUE(Any(empty.notes, u"blank at the end")) << Shown(written(u""), empty.notes);
        }
      }
    }
  }
}

// The numbers in keys at their bounds: the first and the last the reader
// takes are read without a note; one below and one above are named, and the
// model is the one the line reads as.
TEST(ReadNotes, NumbersAtTheirBounds) {
  const struct {
    std::u16string_view line;
    const char16_t* readsAs;  // null: a number the reader takes
  } cases[] = {
      {u"hp1 5 6", nullptr}, {u"hp99 5 6", nullptr}, {u"hp0 5 6", u""}, {u"hp100 5 6", u""},
      {u"cc1", nullptr},     {u"cc8", nullptr},      {u"cc9", u"cc0"},  {u"cc-1", u"cc0"},
      {u"lg1", nullptr},     {u"lgf", nullptr},      {u"lgg", u"lg0"},  {u"lg", u"lg0"},
      {u"lgx0", u"lg0"},     {u"ccx0", u"cc0"},  // only the first character after the key counts
      {u"hhp1", nullptr},    {u"hhp-1", nullptr},    {u"hhpx", u"hhp0"},
  };
  const Read nothing = ReadWatched(kContexts[0], u"");
  for (const auto& c : cases) {
    const Read r = ReadWatched(kContexts[0], std::u16string(c.line));
    SCOPED_TRACE(Shown(std::u16string(c.line), r.notes));
    if (c.readsAs == nullptr) {
      EXPECT_TRUE(r.notes.empty());
      EXPECT_FALSE(Same(r, nothing));
    } else {
      EXPECT_FALSE(r.notes.empty());
      EXPECT_TRUE(Same(r, ReadWatched(kContexts[0], c.readsAs)));
    }
  }
}
