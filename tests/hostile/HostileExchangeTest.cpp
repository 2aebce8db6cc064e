// Hostile contents of JWC_TEMP.TXT, run through the whole tool with valid
// settings. Each row says what must come out: the answer of the ordinary run
// (the hostile part changes nothing the construction uses), a refusal that
// leaves the host's file as it was, or a well-formed answer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"
#include "tests/hostile/HostileFlow.h"

namespace {

using namespace hostile;

enum class Expect {
  SameAsOrdinary,  // drawn, byte for byte the answer of the ordinary run
  Written,         // drawn, a well-formed answer
  Refused,         // the given message; the host's file untouched
  WrittenOrRefused,  // either of the two above, with the message for non-finite numbers
};

// An ordinary host file with `line` inserted before the picked line's "z3".
std::string InsertBeforePick(std::string host, std::string_view line) {
  host.insert(host.find("z3\r\n"), line);
  return host;
}

std::string Repeat(std::string_view piece, int n) {
  std::string s;
  s.reserve(piece.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

std::string Replace(std::string s, std::string_view from, std::string_view to) {
  std::size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

struct ExchangeCase {
  const char* name;
  std::string host;  // the bytes of JWC_TEMP.TXT
  Expect expect;
  bool utf8 = false;              // the answer is UTF-8 (the host wrote UTF-8)
  std::u16string_view refusal{};  // for Expect::Refused
};

std::vector<ExchangeCase> Cases() {
  const std::string ansi = HostAnsi();
  const std::string hs = "hs" + Repeat(" 100", 16) + "\r\n";
  std::vector<ExchangeCase> cases;

  // Bytes that are no text at all.
  cases.push_back({"a file of NUL bytes", std::string(1 << 20, '\0'), Expect::Refused, false, kNoLine});

  // Ill-formed encodings in records the construction does not use.
  cases.push_back({"invalid and overlong UTF-8",
                   HostUtf8() + "lyn\xC0\xAF\xE0\x80\xAF\xED\xA0\x80\xF8\x88\x80\x80\x80\xFF\r\n"
                                "ch 0 0 1 0 \"\xF4\x90\x80\x80\xE3\x81\r\n"
                                "\x80\x80 \xC1\xBF 1 2\r\n"
                                "\xE3\x81\r\n"
                                "\xF0\x9F\x98",
                   Expect::SameAsOrdinary, true});
  const std::u16string strays = u"ch 0 0 1 0 \"a\xD800" u"b\r\nlyn\xDC00\xDC00\xD800\r\n\xD800\r\n";
  cases.push_back({"unpaired surrogates in UTF-16LE, odd last byte", Utf16(HostText() + strays, false) + "A",
                   Expect::SameAsOrdinary});
  cases.push_back({"unpaired surrogates in UTF-16BE", Utf16(HostText() + strays, true), Expect::SameAsOrdinary});

  // Long and crowded lines.
  cases.push_back({"10,000 tokens on a line",
                   InsertBeforePick(ansi, "hs" + Repeat(" 100", 10000) + "\r\n" + "7" + Repeat(" 7", 9999) +
                                              "\r\nch 0 0 1 0 a" + Repeat(" b", 10000) + "\r\n"),
                   Expect::SameAsOrdinary});
  cases.push_back({"hrgb with 5,000 values", InsertBeforePick(ansi, "hrgb" + Repeat(" 7", 5000) + "\r\n"),
                   Expect::SameAsOrdinary});
  cases.push_back({"lines of only separators and control characters",
                   InsertBeforePick(ansi, Repeat(" \t \t\r\n\r\n\t\r\n\x01\x02\x1F\r\n", 2500)),
                   Expect::SameAsOrdinary});
  cases.push_back({"lone LF line ends", ReplaceAll(ansi, "\r\n", "\n"),
                   Expect::SameAsOrdinary});
  cases.push_back({"lone CR line ends", ReplaceAll(ansi, "\r\n", "\r"), Expect::SameAsOrdinary});

  // Indicated-point numbers outside 1..99, after the real points: none may land.
  cases.push_back({"indicated points numbered 0, 100, -1, 2147483648 and beyond",
                   ansi + "hp0 1 1\r\nhp100 2 2\r\nhp-1 3 3\r\nhp2147483648 4 4\r\nhp4294967298 5 5\r\n"
                          "hp-2147483648 6 6\r\nhp99999999999999999999 7 7\r\nhp 8 8\r\nhp2ln\r\n",
                   Expect::SameAsOrdinary});

  // Coordinates whose differences and products overflow.
  cases.push_back({"picked line at +-1e308",
                   Replace(Replace(Replace(ansi, "0 0 0 100\r\n", "1E308 -1E308 -1E308 1E308\r\n"),
                                   "hp2 100 0", "hp2 -1E308 1E308"),
                           "hp3 50 120", "hp3 1E308 1E308"),
                   Expect::Refused, false, kNotFinite});
  cases.push_back({"indicated points at +-1e308",
                   Replace(Replace(ansi, "hp2 100 0", "hp2 1E308 -1E308"), "hp3 50 120", "hp3 -1E308 1E308"),
                   Expect::Refused, false, kNotFinite});
  cases.push_back({"text position at 1e308", Replace(ansi, "hp4 50 125", "hp4 1E308 -1E308"),
                   Expect::WrittenOrRefused, false, kNotFinite});

  // Layer-group scales.
  cases.push_back({"scale 0", Replace(ansi, hs, "hs" + Repeat(" 0", 16) + "\r\n"), Expect::Refused, false,
                   kNotFinite});
  cases.push_back({"scale 0 of the picked line's group only",
                   InsertBeforePick(Replace(ansi, hs, "hs 100 0" + Repeat(" 100", 14) + "\r\n"), "lg1\r\n"),
                   Expect::Refused, false, kNotFinite});
  cases.push_back({"scale 1E5000 (infinite)", Replace(ansi, hs, "hs" + Repeat(" 1E5000", 16) + "\r\n"),
                   Expect::Refused, false, kNotFinite});
  cases.push_back({"negative scale", Replace(ansi, hs, "hs" + Repeat(" -100", 16) + "\r\n"), Expect::Written});
  cases.push_back({"huge scale 1E300", Replace(ansi, hs, "hs" + Repeat(" 1E300", 16) + "\r\n"),
                   Expect::WrittenOrRefused, false, kNotFinite});

  // Text types and character sets out of range.
  cases.push_back({"current text type 99", Replace(ansi, "cn3\r\n", "cn99\r\ncc99\r\n"), Expect::Written});
  cases.push_back({"current text type -5", Replace(ansi, "cn3\r\n", "cn-5\r\n"), Expect::Written});
  cases.push_back({"current text type 2147483648 (reads as 0, free size, no sizes)",
                   Replace(ansi, "cn3\r\n", "cn2147483648\r\n"), Expect::Written});
  cases.push_back({"free text type of infinite size", Replace(ansi, "cn3\r\n", "cn0 1E5000 1E5000 -1E5000 99\r\n"),
                   Expect::Refused, false, kNotFinite});
  return cases;
}

class HostileExchange : public testing::Test {
 protected:
  // The answers of the ordinary run, ANSI and UTF-8.
  static void SetUpTestSuite() {
    for (bool utf8 : {false, true}) {
      auto dir = testutil::ScratchDir(utf8 ? "hostile-ordinary-utf8" : "hostile-ordinary-ansi");
      testutil::WriteBytes(dir / "JWC_TEMP.TXT", utf8 ? HostUtf8() : HostAnsi());
      testutil::WriteBytes(dir / "g513.dat", SettingsFile());
      RunResult r = RunTool(dir);
      ASSERT_EQ(r.exit, kDrawn);
      ordinary_[utf8] = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
      ASSERT_EQ(ordinary_[utf8].substr(utf8 ? 3 : 0, 4), "hd\r\n");
    }
  }

  // Runs one case in its own folder and checks what every case shares.
  void RunCase(const ExchangeCase& c) {
    auto dir = testutil::ScratchDir("hostile-exchange");
    testutil::WriteBytes(dir / "JWC_TEMP.TXT", c.host);
    RunIn(dir, c);
  }

  // The same, with JWC_TEMP.TXT already written into `dir`.
  void RunIn(const fs::path& dir, const ExchangeCase& c) {
    SCOPED_TRACE(c.name);
    testutil::WriteBytes(dir / "g513.dat", SettingsFile());
    RunResult r = RunTool(dir);

    ASSERT_NE(r.exit, kStopped) << c.name << ": the valid settings did not pass";
    std::string answer = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
    switch (c.expect) {
      case Expect::SameAsOrdinary:
        EXPECT_EQ(r.exit, kDrawn) << c.name;
        EXPECT_TRUE(r.messages.empty()) << c.name;
        EXPECT_TRUE(answer == ordinary_[c.utf8]) << c.name << ": the answer differs from the ordinary run's";
        break;
      case Expect::Written:
        EXPECT_EQ(r.exit, kDrawn) << c.name;
        EXPECT_TRUE(r.messages.empty()) << c.name;
        EXPECT_EQ(CheckAnswer(answer, c.utf8), "") << c.name;
        break;
      case Expect::WrittenOrRefused:
        if (r.exit == kDrawn) {
          EXPECT_TRUE(r.messages.empty()) << c.name;
          EXPECT_EQ(CheckAnswer(answer, c.utf8), "") << c.name;
          break;
        }
        [[fallthrough]];
      case Expect::Refused:
        EXPECT_EQ(r.exit, kRefused) << c.name;
        EXPECT_EQ(r.messages, std::vector<std::u16string>{std::u16string(c.refusal)}) << c.name;
        EXPECT_TRUE(answer == c.host) << c.name << ": the host's file was changed";
        break;
    }
    // The settings are saved after every confirmed run, refused or not.
    EXPECT_EQ(CheckSettings(testutil::ReadBytes(dir / "g513.dat")), "") << c.name;
    EXPECT_EQ(Leftovers(dir, {"JWC_TEMP.TXT", "g513.dat"}), std::vector<std::string>{}) << c.name;
  }

  static inline std::string ordinary_[2];
};

TEST_F(HostileExchange, EveryRowEndsCompleteOrUntouched) {
  for (const ExchangeCase& c : Cases()) RunCase(c);
}

// One line of 100 MB (fifty million one-character tokens) between the host's
// records: read past without changing anything. Written in blocks, so that the
// test holds no copy of it.
TEST_F(HostileExchange, HundredMegabyteLine) {
  auto dir = testutil::ScratchDir("hostile-100mb");
  const std::string host = HostAnsi();
  const std::size_t pick = host.find("z3\r\n");
  const std::string block = Repeat("1 ", 32 * 1024);  // 64 KB
  {
    std::ofstream f(dir / "JWC_TEMP.TXT", std::ios::binary);
    f.write(host.data(), static_cast<std::streamsize>(pick));
    for (int i = 0; i < 1600; ++i) f.write(block.data(), static_cast<std::streamsize>(block.size()));
    f << "\r\n" << host.substr(pick);
  }
  ASSERT_GT(fs::file_size(dir / "JWC_TEMP.TXT"), 100'000'000u);
  RunIn(dir, {"a 100 MB line", {}, Expect::SameAsOrdinary});
  std::error_code ec;
  fs::remove_all(dir, ec);  // not 100 MB left in the temporary folder after every run
}

// The reader keeps the first 400 tokens of a line and the first 356 colours.
TEST(HostileReader, CrowdedRecordsKeepTheirFirstValues) {
  auto dir = testutil::ScratchDir("hostile-reader");
  std::string hrgb = "hrgb";
  for (int k = 1; k <= 5000; ++k) hrgb += " " + std::to_string(k);
  testutil::WriteBytes(dir / "JWC_TEMP.TXT", hrgb + "\r\nhs" + Repeat(" 5", 16) + Repeat(" 9", 10000) + "\r\n");
  TJGdata jg;
  jg.OpenTempFile(platform::DecodeUtf8((dir / "JWC_TEMP.TXT").string()));
  EXPECT_EQ(jg.RGB[1], 1);
  EXPECT_EQ(jg.RGB[356], 356);
  EXPECT_EQ(jg.LGrpScale[15], 5.0);
  EXPECT_EQ(jg.EntN, 0);
}

}  // namespace
