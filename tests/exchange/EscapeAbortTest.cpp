// The Escape key stops the loops that write every stored entity back: they
// look at the key before entity 0, 100, 200 ... (and before each polyline
// group of S_EntAllp's second pass) and then drop everything written so far.
// The key is injected through the platform layer, counted in queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExchangeTestUtil.h"

namespace {

using Records = std::vector<std::string>;

// The host's current group 3 and layer 4 come first; then `lines` lines, in
// group `group` and layer `layer`, the last `segments` of them one polyline
// segment each of groups 1, 2, 3 ... (two segments per group).
std::string HostFile(int group, int layer, int lines, int segments) {
  std::string f = "hq\r\nbz\r\nlg3\r\nly4\r\n";
  f += "lg" + std::to_string(group) + "\r\nly" + std::to_string(layer) + "\r\n";
  for (int i = 0; i < lines - segments; ++i) f += "0 " + std::to_string(i) + " 1 " + std::to_string(i) + "\r\n";
  for (int s = 0; s < segments; s += 2) {
    f += "pl\r\n";
    f += std::to_string(s) + " 0 " + std::to_string(s) + " 1\r\n";
    f += std::to_string(s) + " 1 " + std::to_string(s + 1) + " 1\r\n";
    f += "#\r\n";
  }
  return f;
}

void Run(TJGdata& m, bool grouped) {
  if (grouped) {
    m.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  } else {
    m.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
}

// Reads `file`, runs one loop with the key down from its `nth` query on (0:
// never), saves, and returns the saved bytes and the records.
std::string RunAndSave(const std::string& file, bool grouped, int nth, Records& records) {
  TJGdata m;
  xtest::ReadBytesInto(m, file, "exchange-escape");
  m.S_Init();
  platform::InjectEscapeDown(nth);
  Run(m, grouped);
  platform::InjectEscapeDown(0);
  records = xtest::Records(m);
  const auto out = testutil::ScratchDir("exchange-escape-out") / "JWC_TEMP.TXT";
  EXPECT_TRUE(m.SaveTempFile(xtest::U16(out)));
  return testutil::ReadBytes(out);
}

// How many times one loop asks for the key when it is never down: the key is
// set to go down far later, and the queries left over are counted afterwards.
int QueriesOf(const std::string& file, bool grouped) {
  TJGdata m;
  xtest::ReadBytesInto(m, file, "exchange-escape");
  m.S_Init();
  constexpr int kLater = 1000;
  platform::InjectEscapeDown(kLater);
  Run(m, grouped);
  int after = 1;
  while (!platform::EscapePressed() && after < kLater) ++after;
  platform::InjectEscapeDown(0);
  return kLater - after;
}

std::string Lines(const Records& r) {
  std::string s;
  for (const std::string& rec : r) s += rec + "\r\n";
  return s;
}

TEST(EscapeAbort, TheKeyIsReadOnlyEveryHundredEntities) {
  // 250 entities: the plain loop asks before entity 0, 100 and 200.
  EXPECT_EQ(QueriesOf(HostFile(5, 6, 250, 0), false), 3);
  EXPECT_EQ(QueriesOf(HostFile(5, 6, 201, 0), false), 3);
  EXPECT_EQ(QueriesOf(HostFile(5, 6, 200, 0), false), 2);
  EXPECT_EQ(QueriesOf(HostFile(5, 6, 101, 0), false), 2);
  EXPECT_EQ(QueriesOf(HostFile(5, 6, 100, 0), false), 1);
  EXPECT_EQ(QueriesOf(HostFile(5, 6, 0, 0), false), 0);
  // The grouped loop asks as often in its first pass, then once per group.
  EXPECT_EQ(QueriesOf(HostFile(5, 6, 250, 6), true), 3 + 3);
  EXPECT_EQ(QueriesOf(HostFile(5, 6, 100, 0), true), 1);
}

// What the saved file holds when the key is down from a given query on.
TEST(EscapeAbort, SavedFileHoldsOnlyWhatTheRulesLeave) {
  const std::string whole = [] {
    Records r;
    return RunAndSave(HostFile(5, 6, 250, 6), true, 0, r);
  }();
  ASSERT_EQ(whole.substr(0, 4), "bz\r\n");

  struct Case {
    const char* name;
    int group, layer;  // of the stored entities
    bool grouped;      // S_EntAllp
    int nth;           // the query from which the key reads down
    std::string saved;
  };
  const Case cases[] = {
      // Before entity 0: only "bz" was written. The writer's state is still
      // S_Init's group 0 and layer 0, so the host's group and layer follow.
      {"entity 0", 5, 6, false, 1, "lg3\r\nly4\r\n"},
      {"entity 0, grouped", 5, 6, true, 1, "lg3\r\nly4\r\n"},
      // Before entity 100: entities 0 to 99 went to group 5, layer 6 and are
      // dropped; the state they left differs from the host's: lg3, ly4.
      {"entity 100", 5, 6, false, 2, "lg3\r\nly4\r\n"},
      {"entity 100, grouped", 5, 6, true, 2, "lg3\r\nly4\r\n"},
      // The dropped entities lay in the host's own group and layer: the
      // closing records find nothing to change, and the empty answer is "hq".
      {"entity 100, host's layer", 3, 4, false, 2, "hq\r\n"},
      {"entity 200, host's layer", 3, 4, true, 3, "hq\r\n"},
      // Before the last polyline group of the second pass: all dropped.
      {"last group", 5, 6, true, 6, "lg3\r\nly4\r\n"},
      {"last group, host's layer", 3, 4, true, 6, "hq\r\n"},
      // Down only after the loops asked for the last time: nothing stops.
      {"past the last group", 5, 6, true, 7, whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Records r;
    EXPECT_EQ(RunAndSave(HostFile(c.group, c.layer, 250, 6), c.grouped, c.nth, r), c.saved);
  }
}

// Without the key, both loops write everything, "bz" first and the host's
// layer last; the file above compares against this.
TEST(EscapeAbort, WithoutTheKeyEverythingIsWritten) {
  Records r;
  RunAndSave(HostFile(5, 6, 250, 6), true, 0, r);
  ASSERT_EQ(r.size(), 1u + 4 + 244 + 3 * 4 + 2);
  EXPECT_EQ(r.front(), "bz");
  EXPECT_EQ(Records(r.end() - 2, r.end()), (Records{"lg3", "ly4"}));
  EXPECT_EQ(Lines(Records(r.end() - 6, r.end() - 2)), "pl\r\n4 0 4 1\r\n4 1 5 1\r\n#\r\n");
}

}  // namespace
