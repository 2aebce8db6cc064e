// Points 4 and 3 moved for one run (kx52-batch --text-at / --line-at, a drag
// in the preview): the run must write byte for byte what the run writes whose
// exchange file holds the moved point in place of the host's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolTestUtil.h"
#include "runner/BatchCommandLine.h"
#include "runner/BatchRun.h"
#include "dimension/MovedPoints.h"
#include "preview/PreviewModel.h"
#include "platform/Encoding.h"

namespace fs = std::filesystem;

namespace {

using apptest::Batch;
using apptest::Outcome;

std::u16string U(const std::string& s) { return platform::DecodeUtf8(s); }

// Every folder a user or a test runs the tool on: the bundled examples and
// the input folders of the scenario fixtures.
std::vector<fs::path> Folders() {
  std::vector<fs::path> out;
  const fs::path root = testutil::DataDir() / ".." / "..";
  for (const auto& e : fs::directory_iterator(root / "examples")) {
    if (e.is_directory()) out.push_back(e.path());
  }
  for (const auto& e : fs::directory_iterator(testutil::DataDir() / "app")) {
    if (e.is_directory()) out.push_back(e.path() / "in");
  }
  std::sort(out.begin(), out.end());
  return out;
}

fs::path CopyFolder(const fs::path& from, const std::string& name) {
  const fs::path dir = testutil::ScratchDir("app-moves-" + name);
  for (const auto& e : fs::directory_iterator(from)) fs::copy_file(e.path(), dir / e.path().filename());
  return dir;
}

// The "hpN x y" line of an exchange file (its numbers, as written), or empty.
std::string PointLine(const std::string& bytes, int n) {
  const std::string key = "\nhp" + std::to_string(n) + " ";
  const std::size_t at = bytes.find(key);
  if (at == std::string::npos) return {};
  return bytes.substr(at + 1, bytes.find('\r', at) - at - 1);
}

// "x,y" from a line "hpN x y".
std::string PointArgument(const std::string& line) {
  std::string xy = line.substr(line.find(' ') + 1);
  xy[xy.find(' ')] = ',';
  return xy;
}

// The exchange file with point n at "x,y", as the host would have written it.
std::string WithPoint(std::string bytes, int n, const std::string& xy) {
  const std::string old = PointLine(bytes, n);
  std::string now = "hp" + std::to_string(n) + " " + xy;
  now[now.find(',')] = ' ';
  bytes.replace(bytes.find("\n" + old + "\r") + 1, old.size(), now);
  return bytes;
}

struct Ran {
  Outcome o;
  std::string temp, dat, svg;
};

Ran RunIn(const fs::path& dir, std::vector<std::u16string> options, bool svg) {
  Ran r;
  const fs::path picture = dir.parent_path() / (dir.filename().string() + ".svg");
  if (svg) {
    options.insert(options.begin(), {u"--svg", picture.u16string()});
  }
  options.push_back(dir.u16string());
  r.o = Batch(options);
  r.temp = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
  r.dat = testutil::ReadBytes(dir / "g513.dat");
  if (svg) r.svg = testutil::ReadBytes(picture);
  return r;
}

// The picture without its legend line of what was moved, which a run with
// --text-at or --line-at says and the host's own points do not.
std::string WithoutMovedLine(std::string svg) {
  const std::size_t at = svg.find(">移動 ");
  if (at == std::string::npos) return svg;
  const std::size_t begin = svg.rfind('\n', at) + 1, end = svg.find('\n', at);
  return svg.erase(begin, end - begin);
}

}  // namespace

// For every folder, points taken from its own drawing (the other indicated
// points, so that each lands somewhere meaningful at the folder's scale:
// centred, on an extension line, outside) and a few of odd forms.
TEST(PointMoves, MovedPointWritesWhatTheHostsPointWrites) {
  int compared = 0;
  for (const fs::path& folder : Folders()) {
    const std::string bytes = testutil::ReadBytes(folder / "JWC_TEMP.TXT");
    const std::string hp2 = PointArgument(PointLine(bytes, 2));
    const std::string hp3 = PointArgument(PointLine(bytes, 3));
    const std::string hp4 = PointArgument(PointLine(bytes, 4));
    struct Move {
      std::string text, line;  // empty: the host's point
    };
    const std::vector<Move> moves = {
        {hp2, ""}, {hp3, ""}, {"-1.5E3,+0.25", ""}, {"987654.321e-3,-7", ""},
        {"", hp4}, {"", hp2}, {"", "0.125,-2e3"},
        {hp3, hp4}, {"12.5,.5", "-3.,1E2"},
    };
    for (const Move& m : moves) {
      for (const bool svg : {false, true}) {
        SCOPED_TRACE(folder.string() + " --text-at " + m.text + " --line-at " + m.line +
                     (svg ? " --svg" : ""));
        std::vector<std::u16string> options;
        std::string held = bytes;
        if (!m.text.empty()) {
          options.insert(options.end(), {u"--text-at", U(m.text)});
          held = WithPoint(held, 4, m.text);
        }
        if (!m.line.empty()) {
          options.insert(options.end(), {u"--line-at", U(m.line)});
          held = WithPoint(held, 3, m.line);
        }
        const fs::path moved = CopyFolder(folder, "moved");
        const fs::path host = CopyFolder(folder, "host");
        testutil::WriteBytes(host / "JWC_TEMP.TXT", held);
        const Ran a = RunIn(moved, options, svg);
        const Ran b = RunIn(host, {}, svg);
        EXPECT_EQ(a.o.code, b.o.code);
        EXPECT_EQ(a.o.err, b.o.err);
        EXPECT_EQ(a.o.out, b.o.out);
        EXPECT_EQ(a.dat, b.dat);
        EXPECT_EQ(WithoutMovedLine(a.svg), WithoutMovedLine(b.svg));
        EXPECT_FALSE(svg && a.o.code == 0 && a.svg.find(">移動 なし") != std::string::npos);
        // The written file, unless the run left the host's file as it was.
        if (a.temp != bytes || b.temp != held) {
          EXPECT_EQ(a.temp, b.temp);
        }
        ++compared;
      }
    }
  }
  EXPECT_GE(compared, 2 * 9 * 20);
}

// The host's point 4 given back is no change at all.
TEST(PointMoves, HostsOwnPointChangesNothing) {
  const fs::path folder = testutil::DataDir() / "app" / "outside-start" / "in";
  const std::string bytes = testutil::ReadBytes(folder / "JWC_TEMP.TXT");
  const fs::path a = CopyFolder(folder, "own-a");
  const fs::path b = CopyFolder(folder, "own-b");
  const Ran moved = RunIn(a, {u"--text-at", U(PointArgument(PointLine(bytes, 4))), u"--line-at",
                              U(PointArgument(PointLine(bytes, 3)))}, false);
  const Ran plain = RunIn(b, {}, false);
  EXPECT_EQ(moved.o.code, 0);
  EXPECT_EQ(moved.temp, plain.temp);
  EXPECT_EQ(moved.dat, plain.dat);
}

// A point the host did not send is put where its record would have put it.
TEST(PointMoves, PointTheHostDidNotSend) {
  TJGdata jg;
  jg.IPointN = 2;
  kx52::PutIndicatedPoint(jg, 4, {617.28, 450});
  EXPECT_TRUE(jg.IPoints[4].flg);
  EXPECT_EQ(jg.IPoints[4].x, 617.28);
  EXPECT_EQ(jg.IPoints[4].y, 450.0);
  EXPECT_EQ(jg.IPointN, 3);
  // Moving it again, or moving a point the host sent, adds no record.
  kx52::PutIndicatedPoint(jg, 4, {1, 2});
  EXPECT_EQ(jg.IPointN, 3);
  // Taking the moves back restores what was read.
  TJGdata read;
  read.IPoints[3] = {true, 5, 6, 1};
  read.IPointN = 1;
  const kx52::HostPoints host = kx52::TakeHostPoints(read);
  kx52::PointMoves moves;
  moves.Text = {true, {7, 8}};
  moves.Line = {true, {9, 10}};
  kx52::ApplyPointMoves(read, host, moves);
  EXPECT_EQ(read.IPointN, 2);
  EXPECT_EQ(read.IPoints[3].x, 9.0);
  kx52::ApplyPointMoves(read, host, {});
  EXPECT_EQ(read.IPointN, 1);
  EXPECT_EQ(read.IPoints[3], (TJwwIndPoint{true, 5, 6, 1}));
  EXPECT_FALSE(read.IPoints[4].flg);
}

// X and Y are read exactly as the exchange file's numbers are.
TEST(PointMoves, ArgumentReadAsTheExchangeFilesNumbers) {
  const char16_t* good[] = {u"617.28,450", u"-500,4000", u"+1.5E3,-2e-2", u".5,5.",
                            u"0.1,0.30000000000000004", u"1e308,-1E-400", u"12345678901234567890123,0"};
  for (const char16_t* text : good) {
    const std::u16string t(text);
    SCOPED_TRACE(platform::EncodeUtf8(t));
    kx52::Pt at{-1, -1};
    EXPECT_EQ(kx52::ReadPointArgument(t, at), u"");
    const std::size_t comma = t.find(u',');
    EXPECT_EQ(at.x, StrToFloatSafe(std::u16string_view(t).substr(0, comma)));
    EXPECT_EQ(at.y, StrToFloatSafe(std::u16string_view(t).substr(comma + 1)));
  }
}

// Bad values end the run with exit code 6 and a message naming the option and
// the value, before anything is read or written: even a folder without the
// host's file gives 6, and a folder with one is left byte for byte.
TEST(PointMoves, BadValuesStopBeforeAnythingIsRead) {
  const struct {
    std::vector<std::u16string> args;
    const char* says;
  } rows[] = {
      {{u"--text-at", u"617.28"}, "--text-at 617.28: X,Y needs a comma"},
      {{u"--text-at", u"617.28 450"}, "needs a comma"},
      {{u"--line-at", u"1,2,3"}, "--line-at 1,2,3: X,Y takes two numbers, not more"},
      {{u"--text-at", u"a,2"}, "X is not a number"},
      {{u"--text-at", u",2"}, "X is not a number"},
      {{u"--text-at", u"1,"}, "Y is not a number"},
      {{u"--text-at", u"1, 2"}, "Y is not a number"},
      {{u"--text-at", u"1,2mm"}, "Y is not a number"},
      {{u"--text-at", u"1.5.5,2"}, "X is not a number"},
      {{u"--text-at", u"1E,2"}, "X is not a number"},
      // One sign at most, before the number and before its exponent.
      {{u"--text-at", u"--1,2"}, "--text-at --1,2: X is not a number"},
      {{u"--text-at", u"+-1,2"}, "X is not a number"},
      {{u"--line-at", u"1,+-2"}, "Y is not a number"},
      {{u"--line-at", u"1E--3,2"}, "X is not a number"},
      {{u"--text-at", u".,2"}, "X is not a number"},
      {{u"--text-at", u"nan,2"}, "X is not a number"},
      {{u"--line-at", u"inf,2"}, "X is not a number"},
      {{u"--line-at", u"1E5000,2"}, "X is too large"},
      {{u"--line-at", u"1,-1e309"}, "Y is too large"},
      {{u"--text-at", u"1,2", u"--line-at"}, "--line-at: X,Y is missing"},
      {{u"--svg", u"out.svg", u"--text-at", u"x"}, "--text-at x:"},
  };
  for (const auto& row : rows) {
    for (const bool hostFile : {false, true}) {
      const fs::path dir = hostFile ? CopyFolder(testutil::DataDir() / "app" / "markers" / "in", "bad")
                                    : testutil::ScratchDir("app-moves-bad-empty");
      const auto before = testutil::Entries(dir);
      const std::string temp = hostFile ? testutil::ReadBytes(dir / "JWC_TEMP.TXT") : "";
      std::vector<std::u16string> args = {dir.u16string()};
      args.insert(args.end(), row.args.begin(), row.args.end());
      const Outcome o = Batch(args);
      SCOPED_TRACE(o.err);
      EXPECT_EQ(o.code, 6) << row.says;
      EXPECT_NE(o.err.find(row.says), std::string::npos);
      EXPECT_NE(o.err.find("two finite numbers"), std::string::npos);
      EXPECT_TRUE(o.out.empty());
      EXPECT_EQ(testutil::Entries(dir), before);
      if (hostFile) {
        EXPECT_EQ(testutil::ReadBytes(dir / "JWC_TEMP.TXT"), temp);
      }
    }
  }
}

// A drag in the preview: the moved point is in the model the preview and OK
// use; taking it back restores the host's; the next start knows nothing of it.
TEST(PointMoves, DragIsForThisRunOnly) {
  const fs::path dir = CopyFolder(testutil::DataDir() / "app" / "markers" / "in", "run-only");
  {
    apptest::Tool t(dir);
    t.tool.FormShow();
    const kx52::Preview host = kx52::PreviewForm(t.tool);
    ASSERT_EQ(host.outcome, kx52::PreviewOutcome::Drawn);
    t.tool.Moves.Text = {true, {-2000, 4000}};
    t.tool.ApplyMoves();
    const kx52::Preview moved = kx52::PreviewForm(t.tool);
    EXPECT_TRUE(moved.textMoved);
    EXPECT_FALSE(moved.lineMoved);
    EXPECT_EQ(moved.points[kx52::kTextPoint].x, -2000.0);
    EXPECT_EQ(host.plan.Placement.Mode, 0);
    EXPECT_NE(moved.plan.Placement.Mode, 0);  // outside now
    EXPECT_NE(moved.records, host.records);
    t.tool.Moves = {};
    t.tool.ApplyMoves();
    EXPECT_EQ(kx52::PreviewForm(t.tool).records, host.records);
    t.tool.Moves.Text = {true, {-2000, 4000}};
    t.tool.ApplyMoves();
    t.tool.Button1Click();
    t.tool.FormClose();
  }
  // The host's next run writes its exchange file afresh.
  fs::copy_file(testutil::DataDir() / "app" / "markers" / "in" / "JWC_TEMP.TXT", dir / "JWC_TEMP.TXT",
                fs::copy_options::overwrite_existing);
  apptest::Tool next(dir);
  next.tool.FormShow();
  EXPECT_FALSE(next.tool.Moves.Any());
  EXPECT_EQ(next.tool.JG->IPoints[4].x, 3200.0);
}
