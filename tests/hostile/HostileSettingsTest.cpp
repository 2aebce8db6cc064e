// Hostile settings files (g513.dat) with an ordinary host file. A row ends in
// a drawn answer, a refusal of the construction (the settings still saved),
// or a validation message (nothing written at all).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestUtil.h"
#include "platform/Encoding.h"
#include "tests/hostile/HostileFlow.h"

namespace {

using namespace hostile;

enum class Expect {
  Written,  // drawn; a well-formed answer and a complete settings file
  Refused,  // the construction's message; host's file untouched, settings saved
  Stopped,  // the validation's message; both files untouched
};

struct SettingsCase {
  const char* name;
  std::string dat;  // the bytes of g513.dat
  Expect expect;
  std::u16string_view message{};
  bool hostUtf8 = false;
  int keptLine = 0;  // a line the saved file must hold unchanged (1-based), 0 for none
  std::u16string keptText{};
};

std::string Utf16LE(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

std::vector<SettingsCase> Cases() {
  const std::u16string megaA(1u << 20, u'A');
  const std::u16string mega9(1u << 20, u'9');
  std::u16string separators;
  for (int i = 0; i < 34; ++i) separators += u"  \t \r\n";
  std::u16string surrogates = u"50\r\n60\r\n0\r\n0\r\n0\r\n3\r\n2\r\n1\r\na\xD800" u"b\r\n\xDC00\r\n";
  for (const char16_t* rest : {u"0.5", u"2", u"2", u"3", u"15", u"2", u"0", u"0", u"0", u"0", u"0", u"0"}) {
    surrogates += std::u16string(rest) + u"\r\n";
  }

  std::vector<SettingsCase> cases;
  // A line of 1 MB: kept as typed in a text, read as infinity in a number.
  cases.push_back({"a 1 MB prefix", SettingsFile({{9, megaA}}), Expect::Written, {}, false, 9, megaA});
  cases.push_back({"a 1 MB number as the extension overshoot", SettingsFile({{13, mega9}}), Expect::Refused,
                   kNotFinite, false, 13, mega9});
  // Lines that hold nothing.
  cases.push_back({"lines of only separators", platform::EncodeUtf8(separators), Expect::Stopped,
                   u"端点（点マーカ）の倍率を指定して下さい"});
  cases.push_back({"a file of NUL bytes", std::string(1 << 20, '\0'), Expect::Stopped, kTextTypeMissing});
  // Ill-formed encodings in the texts, answered in both encodings.
  cases.push_back({"unpaired surrogates in a UTF-16 file, ANSI host", Utf16LE(surrogates), Expect::Written});
  cases.push_back({"unpaired surrogates in a UTF-16 file, UTF-8 host", Utf16LE(surrogates), Expect::Written, {},
                   true});
  cases.push_back({"invalid and overlong UTF-8 in the prefix",
                   SettingsFile().replace(SettingsFile().find("\r\n\r\n"), 2, "\r\n\xC0\xAF\xED\xA0\x80\xFF"),
                   Expect::Written, {}, true});
  // Control characters typed nowhere but found in the file: kept in the dialog,
  // never written into a host record (CheckAnswer: no NUL).
  cases.push_back({"control characters in the prefix and suffix",
                   SettingsFile({{9, std::u16string(u"a\0b\x03\t", 5)}, {10, std::u16string(u"\0\x1F", 2)}}),
                   Expect::Written, {}, true, 9, std::u16string(u"a\0b\x03\t", 5)});
  // List indices far outside their lists.
  cases.push_back({"list indices far out of range",
                   SettingsFile({{3, u"-2147483648"}, {4, u"2147483647"}, {5, u"2147483648"}}), Expect::Stopped,
                   u"終点側の端点・矢印を指定して下さい"});
  cases.push_back({"indices clamped or read as 0",
                   SettingsFile({{3, u"-2147483648"}, {4, u"11"}, {5, u"99999999999"}, {17, u"2147483647"},
                                 {18, u"2147483647"}}),
                   Expect::Written});
  // Text types: the list holds the current one and No1 to No10.
  cases.push_back({"text type 11 (past the list)", SettingsFile({{5, u"11"}}), Expect::Stopped, kTextTypeMissing});
  cases.push_back({"text type 10 (the last)", SettingsFile({{5, u"10"}}), Expect::Written});
  // Numbers that pass the validation but overflow the construction.
  cases.push_back({"an infinite marker scale", SettingsFile({{4, u"1"}, {8, u"1E5000"}}), Expect::Refused,
                   kNotFinite});
  cases.push_back({"a text gap of 1e308", SettingsFile({{11, u"1E308"}}), Expect::Refused, kNotFinite});
  cases.push_back({"an infinite arrow angle", SettingsFile({{15, u"1E5000"}}), Expect::Stopped,
                   u"矢印の角度を入力して下さい"});
  return cases;
}

TEST(HostileSettings, EveryRowEndsCompleteOrUntouched) {
  for (const SettingsCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto dir = testutil::ScratchDir("hostile-settings");
    const std::string host = c.hostUtf8 ? HostUtf8() : HostAnsi();
    testutil::WriteBytes(dir / "JWC_TEMP.TXT", host);
    testutil::WriteBytes(dir / "g513.dat", c.dat);
    RunResult r = RunTool(dir);

    std::string answer = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
    std::string saved = testutil::ReadBytes(dir / "g513.dat");
    switch (c.expect) {
      case Expect::Written:
        EXPECT_EQ(r.exit, kDrawn) << c.name;
        EXPECT_TRUE(r.messages.empty()) << c.name;
        EXPECT_EQ(CheckAnswer(answer, c.hostUtf8), "") << c.name;
        EXPECT_EQ(CheckSettings(saved), "") << c.name;
        break;
      case Expect::Refused:
        EXPECT_EQ(r.exit, kRefused) << c.name;
        EXPECT_EQ(r.messages, std::vector<std::u16string>{std::u16string(c.message)}) << c.name;
        EXPECT_TRUE(answer == host) << c.name << ": the host's file was changed";
        EXPECT_EQ(CheckSettings(saved), "") << c.name;
        break;
      case Expect::Stopped:
        EXPECT_EQ(r.exit, kStopped) << c.name;
        EXPECT_EQ(r.messages, std::vector<std::u16string>{std::u16string(c.message)}) << c.name;
        EXPECT_TRUE(answer == host) << c.name << ": the host's file was changed";
        EXPECT_TRUE(saved == c.dat) << c.name << ": the settings file was changed";
        break;
    }
    if (c.keptLine > 0) {
      auto lines = SettingsLines(saved);
      ASSERT_GE(lines.size(), static_cast<std::size_t>(c.keptLine)) << c.name;
      EXPECT_TRUE(lines[static_cast<std::size_t>(c.keptLine - 1)] == c.keptText) << c.name << ": line "
                                                                                  << c.keptLine << " not kept";
    }
    EXPECT_EQ(Leftovers(dir, {"JWC_TEMP.TXT", "g513.dat"}), std::vector<std::string>{}) << c.name;
  }
}

}  // namespace
