// kx52-batch --explain: each reason it gives, on the smallest exchange file
// that shows it, and a run's output unchanged by it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ToolTestUtil.h"

namespace fs = std::filesystem;

namespace {

using apptest::Batch;
using apptest::Outcome;

fs::path Folder(const std::string& name, const std::string& exchange, const std::string* dat = nullptr) {
  const fs::path dir = testutil::ScratchDir("app-explain-" + name);
  fs::create_directories(dir);
  testutil::WriteBytes(dir / "JWC_TEMP.TXT", exchange);
  if (dat) testutil::WriteBytes(dir / "g513.dat", *dat);
  return dir;
}

std::string Utf16Le(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (const char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

struct ReasonCase {
  const char* name;
  std::string exchange;   // the whole JWC_TEMP.TXT
  std::string expected;   // the line the explanation holds for it
};

}  // namespace

// One folder per reason: the line number, the line as quoted and the reason.
TEST(Explain, NamesEachSkippedOrUnusualLine) {
  const std::vector<ReasonCase> cases = {
      {"unknown-key", "hq\nhx 1\n", "JWC_TEMP.TXT line 2 \"hx 1\": skipped: unknown key \"hx\"\n"},
      {"trailing-blank", "hq\n0 0 100 0 \n",
       "JWC_TEMP.TXT line 2 \"0 0 100 0 \": skipped: 5 words, a line needs 4 numbers (a blank at the end "
       "of the line counts as a word)\n"},
      {"too-few-numbers", "hq\n0 0 100\n", "JWC_TEMP.TXT line 2 \"0 0 100\": skipped: 3 words, a line needs 4 numbers\n"},
      {"too-few-words", "hq\r\nhp2 10\r\n", "JWC_TEMP.TXT line 2 \"hp2 10\": skipped: 2 words, \"hp2\" needs at least 3\n"},
      {"between-counts", "hq\nci 0 0 5 1 2\n",
       "JWC_TEMP.TXT line 2 \"ci 0 0 5 1 2\": skipped: 6 words, \"ci\" needs 4 or at least 8\n"},
      {"short-hs", "hq\nhs 50\n", "JWC_TEMP.TXT line 2 \"hs 50\": skipped: an hs needs 16 scales, this one has 1\n"},
      {"no-number", "hq\nhk 0\nhp2 10 abc\n", "JWC_TEMP.TXT line 3 \"hp2 10 abc\": word 3 \"abc\" is no number (read as 0)\n"},
      {"no-number-in-line", "0 0 1O0 0\n", "JWC_TEMP.TXT line 1 \"0 0 1O0 0\": word 3 \"1O0\" is no number (read as 0)\n"},
      {"no-number-in-key", "hq\nlcx\n", "JWC_TEMP.TXT line 2 \"lcx\": the number in \"lcx\" is no number (read as 0)\n"},
      {"empty-last-word", "hq\nhp2 10 \n",
       "JWC_TEMP.TXT line 2 \"hp2 10 \": word 3 is empty and read as 0 (a blank at the end of the line counts as a word)\n"},
      {"four-words-no-key", "hq\nhx 1 2 3\n",
       "JWC_TEMP.TXT line 2 \"hx 1 2 3\": no record takes \"hx\" with 4 words: read as a line of four numbers; "
       "word 1 \"hx\" is no number (read as 0)\n"},
      {"point-number", "hq\nhp0 1 2\n", "JWC_TEMP.TXT line 2 \"hp0 1 2\": no point number from 1 to 99 after hp: nothing set\n"},
      {"answer", "hd\n", "JWC_TEMP.TXT line 1 \"hd\": \"hd\" is a record this tool writes, never the host: the file holds an answer\n"},
      {"code-page", Utf16Le(u"hq\r\ncn$<한국 font>\r\n"),
       "JWC_TEMP.TXT line 2 \"cn$<한국 font>\": the host's code page (932) cannot hold some of its characters: they "
       "become \"?\" in the answer\n"},
      {"code-page-only", Utf16Le(u"hq\r\n한국\r\n"),
       "JWC_TEMP.TXT line 2 \"한국\": skipped: unknown key \"한국\"; the host's code page (932) cannot hold some of "
       "its characters: they become \"?\" in the answer\n"},
  };
  for (const ReasonCase& c : cases) {
    const fs::path dir = Folder(c.name, c.exchange);
    const Outcome o = Batch({u"--explain", apptest::U16(dir)});
    EXPECT_NE(o.err.find(c.expected), std::string::npos) << c.name << ":\n" << o.err;
    // Only that line is named.
    EXPECT_EQ(o.err.find("JWC_TEMP.TXT line "), o.err.find(c.expected)) << c.name << ":\n" << o.err;
  }
}

// A long line is quoted cut after at most 40 code units, between two
// characters: a character of two units (U+1F600) is never split.
TEST(Explain, QuotesALongLineCutBetweenCharacters) {
  const std::string emoji = "\xF0\x9F\x98\x80";
  auto as = [](int n) { return std::string(static_cast<std::size_t>(n), 'a'); };
  const struct {
    const char* name;
    std::string line;    // after "hq"
    std::string quoted;  // as the explanation quotes it
  } cases[] = {
      {"pair-at-40-41", "hx " + as(36) + emoji + "bc", "hx " + as(36) + "..."},
      {"pair-at-39-40", "hx " + as(35) + emoji + "bc", "hx " + as(35) + emoji + "..."},
      {"pair-at-41-42", "hx " + as(37) + emoji, "hx " + as(37) + "..."},
      {"pair-ends-the-line-at-40", "hx " + as(35) + emoji, "hx " + as(35) + emoji},
      {"41-units", "hx " + as(38), "hx " + as(37) + "..."},
  };
  for (const auto& c : cases) {
    const fs::path dir = Folder(std::string("cut-") + c.name, "\xEF\xBB\xBFhq\r\n" + c.line + "\r\n");
    const Outcome o = Batch({u"--explain", apptest::U16(dir)});
    const std::string expected = "JWC_TEMP.TXT line 2 \"" + c.quoted + "\": skipped: unknown key \"hx\"\n";
    EXPECT_NE(o.err.find(expected), std::string::npos) << c.name << ":\n" << o.err;
  }
}

// A file as the host writes it gives no reason, and the values the run takes
// come with the lines they came from, or the default that stood in.
TEST(Explain, SaysWhatTheRunTookFromTheFile) {
  const fs::path host = Folder("taken", "hq\nhs 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\nlg1\ncn3\n"
                                        "0 0 0 100\n5 5 6 6\nhp2 10 0\nhp3 5 50\nhp2 20 0\n");
  Outcome o = Batch({u"--explain", apptest::U16(host)});
  EXPECT_NE(o.err.find("JWC_TEMP.TXT: every line read as the host writes it\n"
                       "JWC_TEMP.TXT gave this run:\n"
                       "  current layer group 1 (line 3), its scale 50 (line 2)\n"
                       "  current text type 3 (line 4)\n"
                       "  picked line 0 0 0 100 (line 5; the first of 2 lines)\n"
                       "  point 2 20 0 (line 9)\n"
                       "  point 3 5 50 (line 8)\n"
                       "  point 4: none (no hp4 record)\n"),
            std::string::npos)
      << o.err;

  const fs::path bare = Folder("defaults", "hq\nhs 50\n");
  o = Batch({u"--explain", apptest::U16(bare)});
  EXPECT_NE(o.err.find("  current layer group 0 (no lg record: the default), its scale 1 (no hs record: the default)\n"
                       "  current text type 1 (no cn record: the default)\n"
                       "  picked line: none (the file holds no line)\n"),
            std::string::npos)
      << o.err;
}

// Text types at both ends, in the host's file and in g513.dat: the
// explanation names the type the value text takes, which the answer writes.
TEST(Explain, TextTypesAtTheirBounds) {
  const std::string host = "hq\nhcw 1 2 3 4 5 6 7 8 9 10\nhch 1 2 3 4 5 6 7 8 9 10\nlg0\nz3\n0 300 0 -600\n"
                           "hp2 1234 -600\nhp3 600 400\nhp4 617 450\n";
  const struct {
    const char* cn;       // the host's current text type; g513.dat takes it (0)
    std::string current;  // what the explanation says of it
    const char* written;  // the value text's text type in the answer
  } current[] = {
      {"cn-1", "current text type -1: none of 1 to 10, taken as text type 1 (line 10)", "cn1"},
      {"cn0 2 3 0.5 4", "current text type 0: free size, width 2, height 3, spacing 0.5, colour 4 (line 10)", "cn0 2 3 0.5 4"},
      {"cn1", "current text type 1 (line 10)", "cn1"},
      {"cn10", "current text type 10 (line 10)", "cn10"},
      {"cn11", "current text type 11: none of 1 to 10, taken as text type 1 (line 10)", "cn1"},
  };
  std::vector<std::string> lines = apptest::ValidDatLines();
  std::string dat = apptest::DatBytes(lines);
  for (const auto& c : current) {
    const fs::path dir = Folder(std::string("type-") + c.cn, host + c.cn + "\n", &dat);
    const Outcome o = Batch({u"--explain", apptest::U16(dir)});
    EXPECT_EQ(o.code, 0) << c.cn << ":\n" << o.err;
    EXPECT_NE(o.err.find("\n  " + c.current + "\n"), std::string::npos) << c.cn << ":\n" << o.err;
    const std::string answer = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
    EXPECT_NE(answer.find(std::string("\n") + c.written + "\r\n"), std::string::npos) << c.cn << ":\n" << answer;
  }
  // The dialog's list: 0 (the host's current type) to 10.
  const struct {
    const char* line5;
    std::string explained;
    int code;
  } chosen[] = {
      {"-1", "\"-1\", taken as \"0\": below 0 reads as 0", 0},
      {"0", "\"0\"\n", 0},
      {"10", "\"10\"\n", 0},
      {"11", "\"11\", taken as \"-1\": past the list's items: nothing chosen", 3},
  };
  for (const auto& c : chosen) {
    lines[apptest::DatLine("ComboBox3")] = c.line5;
    dat = apptest::DatBytes(lines);
    const fs::path dir = Folder(std::string("list-") + c.line5, host + "cn3\n", &dat);
    const Outcome o = Batch({u"--explain", apptest::U16(dir)});
    EXPECT_EQ(o.code, c.code) << c.line5 << ":\n" << o.err;
    EXPECT_NE(o.err.find("g513.dat line 5 (text type: 0 the host's current one, n text type n): " + c.explained),
              std::string::npos)
        << c.line5 << ":\n" << o.err;
  }
}

// Each g513.dat line: as it stands, what the dialog took instead and why, or
// the default that stood in and why.
TEST(Explain, SaysWhatEachSettingsLineGave) {
  std::vector<std::string> lines = apptest::ValidDatLines();
  lines[apptest::DatLine("Edit1")] = "2,5";
  lines[apptest::DatLine("ComboBox4")] = "12";
  lines[apptest::DatLine("RadioGroup2")] = "7";
  lines[apptest::DatLine("CheckBox1")] = "x";
  lines[apptest::DatLine("ComboBox5")] = "1.5";  // digits, but no integer
  lines.resize(apptest::DatLine("CheckBox3"));  // lines 21 and 22 missing
  const std::string dat = apptest::DatBytes(lines);
  const fs::path dir = Folder("settings", "hq\n", &dat);
  Outcome o = Batch({u"--explain", apptest::U16(dir)});
  for (const char* expected : {
           "g513.dat line 2 (window top edge, screen pixels): \"60\"\n",
           "g513.dat line 6 (precision: number of decimals): \"12\", taken as \"-1\": past the list's items: nothing chosen\n",
           "g513.dat line 8 (point-marker scale): \"2,5\", taken as \"2.5\": a decimal comma reads as a point\n",
           "g513.dat line 18 (unit of the value: 0 mm, 1 m): \"7\", taken as \"1\": past the last item: the last\n",
           "g513.dat line 19 (group digits by three): \"x\", taken as \"0\": no integer, read as 0\n",
           "\"1.5\", taken as \"0\": no integer, read as 0\n",
           "g513.dat line 21 (full-width digits): default \"0\" (no line 21 in g513.dat)\n",
           "g513.dat lines 23 to 34: not read (the drawing of the last run)\n",
           "g513.dat line 35 (preview window open): default \"0\" (no line 35 in g513.dat)\n",
       }) {
    EXPECT_NE(o.err.find(expected), std::string::npos) << expected << o.err;
  }
  const fs::path none = Folder("no-settings", "hq\n");
  o = Batch({u"--explain", apptest::U16(none)});
  EXPECT_NE(o.err.find("g513.dat line 5 (text type: 0 the host's current one, n text type n): default \"-1\" (no g513.dat)\n"),
            std::string::npos)
      << o.err;
}

// The reason given for a g513.dat line taken as another text, by the kind of
// setting: only where the reason holds.
TEST(Explain, SettingsReasonByKind) {
  const struct {
    const char* field;
    const char* line;
    std::string explained;  // after the line's number and meaning
  } cases[] = {
      {"Fmy", "+60", "\"+60\", taken as \"60\"\n"},
      {"Fmy", "x", "\"x\", taken as \"0\": no integer, read as 0\n"},
      {"CheckBox1", "5", "\"5\", taken as \"1\": any integer but 0 checks it\n"},
      {"CheckBox1", "00", "\"00\", taken as \"0\"\n"},
      {"RadioGroup2", "01", "\"01\", taken as \"1\"\n"},
      {"RadioGroup2", "7", "\"7\", taken as \"1\": past the last item: the last\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = apptest::ValidDatLines();
    const std::size_t index = apptest::DatLine(c.field);
    lines[index] = c.line;
    const std::string dat = apptest::DatBytes(lines);
    const fs::path dir = Folder(std::string("reason-") + c.field + "-" + c.line, "hq\n", &dat);
    const Outcome o = Batch({u"--explain", apptest::U16(dir)});
    const std::string head = "g513.dat line " + std::to_string(index + 1) + " (";
    const std::size_t at = o.err.find(head);
    ASSERT_NE(at, std::string::npos) << o.err;
    const std::size_t end = o.err.find('\n', at);
    EXPECT_TRUE(o.err.substr(at, end + 1 - at).ends_with("): " + c.explained)) << o.err.substr(at, end - at);
  }
}

// Every line of g513.dat is named once, in order, with or without the file.
TEST(Explain, NamesEachSettingsLineOnce) {
  static const std::regex named(R"(^g513\.dat (?:line (\d+) \(|lines (\d+) to (\d+): ))");
  const std::string dat = apptest::DatBytes(apptest::ValidDatLines());
  for (const std::string* with : {&dat, static_cast<const std::string*>(nullptr)}) {
    const fs::path dir = Folder(with ? "once-with" : "once-without", "hq\n", with);
    std::istringstream err(Batch({u"--explain", apptest::U16(dir)}).err);
    std::size_t next = 1;
    std::smatch m;
    for (std::string line; std::getline(err, line);) {
      if (!std::regex_search(line, m, named)) continue;
      const std::size_t first = std::stoul(m[1].matched ? m[1] : m[2]);
      EXPECT_EQ(first, next) << line;
      next = m[3].matched ? std::stoul(m[3]) + 1 : first + 1;
    }
    EXPECT_EQ(next - 1, static_cast<std::size_t>(kx52::TrailingSettingsLines().back().Line)) << (with ? "with" : "without");
  }
}

// Every bundled example and fixture: the same exit code, messages and files,
// byte for byte, with and without --explain, also with --svg.
TEST(Explain, ChangesNoOutputByte) {
  std::vector<fs::path> folders;
  const fs::path root = testutil::DataDir() / ".." / "..";
  for (const auto& e : fs::directory_iterator(root / "examples")) {
    if (e.is_directory()) folders.push_back(e.path());
  }
  for (const auto& e : fs::directory_iterator(testutil::DataDir() / "app")) {
    if (fs::is_directory(e.path() / "in")) folders.push_back(e.path() / "in");
  }
  ASSERT_GE(folders.size(), 20u);
  for (const fs::path& from : folders) {
    const std::string name = from.parent_path().filename().string() + "-" + from.filename().string();
    std::map<std::string, std::string> files[2];
    std::string svg[2];
    Outcome plain[2];  // --svg, then the plain run, without --explain
    for (int explain = 0; explain < 2; ++explain) {
      const fs::path dir = testutil::ScratchDir("app-explain-same-" + name + std::to_string(explain));
      fs::create_directories(dir);
      for (const auto& f : fs::directory_iterator(from)) fs::copy_file(f.path(), dir / f.path().filename());
      const fs::path picture = dir.parent_path() / (name + std::to_string(explain) + ".svg");
      std::vector<std::u16string> args = {u"--svg", apptest::U16(picture), apptest::U16(dir)};
      if (explain) args.insert(args.begin(), u"--explain");
      const Outcome drawn = Batch(args);
      svg[explain] = testutil::ReadBytes(picture);
      args = {u"--verbose", apptest::U16(dir)};
      if (explain) args.insert(args.begin(), u"--explain");
      const Outcome run = Batch(args);
      for (const auto& f : fs::directory_iterator(dir)) {
        files[explain][f.path().filename().string()] = testutil::ReadBytes(f.path());
      }
      if (!explain) {
        plain[0] = drawn;
        plain[1] = run;
        continue;
      }
      // The explanation follows what the plain run prints.
      EXPECT_EQ(drawn.code, plain[0].code) << name;
      EXPECT_EQ(drawn.err.rfind(plain[0].err, 0), 0u) << name;
      EXPECT_EQ(run.code, plain[1].code) << name;
      EXPECT_EQ(run.err.rfind(plain[1].err, 0), 0u) << name;
      EXPECT_NE(run.err.find("JWC_TEMP.TXT gave this run:"), std::string::npos) << name;
    }
    EXPECT_EQ(svg[0], svg[1]) << name;
    EXPECT_EQ(files[0], files[1]) << name;
  }
}

// A second run on a folder reads the first run's answer: the runner says so
// after its usual message, with the usual exit code.
TEST(Explain, RunOnAnAnswerSaysSo) {
  const fs::path dir = testutil::ScratchDir("app-answer") / "centred-value";
  fs::create_directories(dir);
  for (const auto& f : fs::directory_iterator(testutil::DataDir() / ".." / ".." / "examples" / "centred-value")) {
    fs::copy_file(f.path(), dir / f.path().filename());
  }
  const std::string line =
      "kx52-batch: JWC_TEMP.TXT holds this tool's answer of an earlier run (its first record is \"hd\"), not "
      "the host's file: a run needs the file the host writes\n";
  const Outcome first = Batch({apptest::U16(dir)});
  EXPECT_EQ(first.code, 0);
  EXPECT_EQ(first.err.find("answer"), std::string::npos) << first.err;
  const Outcome second = Batch({apptest::U16(dir)});
  EXPECT_EQ(second.code, 4);
  EXPECT_EQ(second.err, "寸法が「0」になりますので作図出来ません\n" + line);
  const Outcome svg = Batch({u"--svg", apptest::U16(dir.parent_path() / "answer.svg"), apptest::U16(dir)});
  EXPECT_EQ(svg.code, 4);
  EXPECT_NE(svg.err.find(line), std::string::npos) << svg.err;
}

// The word on an answer comes exactly when the file holds an answer and the
// run fails as a run on one does: a failed check (no g513.dat) or a refused
// construction; never on a host's file, never on a run that draws.
TEST(Explain, AnswerNamedOnlyWhenARunOnItFails) {
  const fs::path example = testutil::DataDir() / ".." / ".." / "examples" / "centred-value";
  const std::string host = testutil::ReadBytes(example / "JWC_TEMP.TXT"), dat = testutil::ReadBytes(example / "g513.dat");
  const fs::path answered = testutil::ScratchDir("app-answer-rows") / "answered";
  fs::create_directories(answered);
  testutil::WriteBytes(answered / "JWC_TEMP.TXT", host);
  testutil::WriteBytes(answered / "g513.dat", dat);
  ASSERT_EQ(Batch({apptest::U16(answered)}).code, 0);
  const std::string answer = testutil::ReadBytes(answered / "JWC_TEMP.TXT");
  const struct {
    const char* name;
    std::string exchange;
    bool withDat;
    int code;
    bool named;
  } cases[] = {
      {"answer-without-settings", answer, false, 3, true},
      {"answer-with-settings", answer, true, 4, true},
      {"host-without-settings", host, false, 3, false},
      {"host-refused", "hq\n0 0 0 100\n", true, 4, false},
      {"hd-before-a-whole-request", "hd\n" + host, true, 0, false},
  };
  for (const auto& c : cases) {
    const fs::path dir = Folder(std::string("answer-") + c.name, c.exchange, c.withDat ? &dat : nullptr);
    const Outcome o = Batch({apptest::U16(dir)});
    EXPECT_EQ(o.code, c.code) << c.name << ":\n" << o.err;
    EXPECT_EQ(o.err.find("holds this tool's answer") != std::string::npos, c.named) << c.name << ":\n" << o.err;
  }
}
