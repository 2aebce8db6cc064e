// The preview against what OK writes: the same records, every one of them in
// the picture, nothing written by the preview; one golden SVG per example.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "runner/BatchCommandLine.h"
#include "runner/BatchRun.h"
#include "dialog/ExeDir.h"
#include "dialog/MemoryControls.h"
#include "runner/PreviewBatch.h"
#include "preview/PreviewFrame.h"
#include "preview/PreviewPage.h"
#include "preview/PreviewLegend.h"
#include "preview/PreviewModel.h"
#include "dialog/PreviewSettings.h"
#include "dialog/Unit1.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"
#include "TestUtil.h"

namespace fs = std::filesystem;

namespace {

fs::path Source() { return fs::path(KX52_SOURCE_DIR); }

// Every folder that OK runs on: the bundled examples and the scenario fixtures.
std::vector<fs::path> Folders() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(Source() / "examples")) {
    if (e.is_directory()) out.push_back(e.path());
  }
  for (const auto& e : fs::directory_iterator(testutil::DataDir() / "app")) {
    if (e.is_directory()) out.push_back(e.path() / "in");
  }
  std::sort(out.begin(), out.end());
  return out;
}

fs::path CopyOf(const fs::path& from, const std::string& name) {
  const fs::path to = testutil::ScratchDir("preview-" + name);
  for (const auto& e : fs::directory_iterator(from)) fs::copy(e.path(), to / e.path().filename());
  return to;
}

std::string Name(const fs::path& folder) {
  return folder.filename() == "in" ? folder.parent_path().filename().string()
                                   : folder.filename().string();
}

// The records of an exchange file as the tool writes it.
std::vector<std::u16string> Records(const std::string& bytes) {
  std::u16string text = bytes.starts_with("\xEF\xBB\xBF") ? platform::DecodeUtf8(bytes.substr(3))
                                                          : platform::AnsiToUtf16(bytes);
  std::vector<std::u16string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u"\r\n", start);
    if (end == std::u16string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

struct Previewed {
  kx52::Preview preview;
  std::string exchangeBefore, exchangeAfter, datBefore, datAfter;
};

Previewed PreviewOf(const fs::path& dir) {
  Previewed r;
  r.exchangeBefore = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
  r.datBefore = testutil::ReadBytes(dir / "g513.dat");
  kx52::MemoryForm form;
  TForm1 tool(form.Controls(), kx52::WithTrailingDelimiter(dir.u16string()));
  tool.FormShow();
  r.preview = kx52::PreviewForm(tool);
  r.preview = kx52::PreviewForm(tool);  // a second update sees the same model
  EXPECT_TRUE(form.Messages().empty()) << "the preview shows no message box";
  tool.FormClose();
  r.exchangeAfter = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
  r.datAfter = testutil::ReadBytes(dir / "g513.dat");
  return r;
}

TEST(Preview, RecordsAreWhatOkWritesAndAllOfThemAreDrawn) {
  for (const fs::path& folder : Folders()) {
    const std::string name = Name(folder);
    SCOPED_TRACE(name);
    const fs::path dir = CopyOf(folder, name);
    const Previewed p = PreviewOf(dir);
    EXPECT_EQ(p.exchangeAfter, p.exchangeBefore) << "the preview wrote the exchange file";
    EXPECT_EQ(p.datAfter, p.datBefore) << "the preview wrote the settings file";

    const kx52::BatchResult ok = kx52::RunBatch(dir.u16string());
    switch (p.preview.outcome) {
      case kx52::PreviewOutcome::Drawn: EXPECT_EQ(ok.exitCode, kx52::kBatchDrawn); break;
      case kx52::PreviewOutcome::Invalid: EXPECT_EQ(ok.exitCode, kx52::kBatchInvalid); break;
      case kx52::PreviewOutcome::Refused: EXPECT_EQ(ok.exitCode, kx52::kBatchRefused); break;
    }
    if (ok.exitCode != kx52::kBatchDrawn) {
      // The message instead of a drawing, in the words OK uses.
      ASSERT_FALSE(ok.log.empty());
      std::u16string shown;
      for (const kx52::FormEvent& e : ok.log) {
        if (e.kind == kx52::FormEvent::Kind::Message) shown = e.text;
      }
      EXPECT_EQ(p.preview.list.message, shown);
      continue;
    }
    const std::vector<std::u16string> written = Records(testutil::ReadBytes(dir / "JWC_TEMP.TXT"));
    EXPECT_EQ(p.preview.records, written);

    // Every item comes from a drawing record, and every drawing record has an item.
    std::set<int> drawn;
    const auto& dl = p.preview.list;
    for (const auto& s : dl.segments) {
      if (s.pen != kx52::preview::Pen::Point) drawn.insert(s.record);
    }
    for (const auto& x : dl.polygons) drawn.insert(x.record);
    for (const auto& x : dl.arcs) drawn.insert(x.record);
    for (const auto& x : dl.texts) drawn.insert(x.record);
    std::set<int> drawing;
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (kx52::preview::DrawsSomething(written[i])) drawing.insert(static_cast<int>(i));
    }
    EXPECT_EQ(drawn, drawing);
    EXPECT_EQ(dl.texts.size(), 1u) << "one value text";
  }
}

// The picked line is drawn as it comes back: lengthened to ExtOver beyond the
// dimension line when the dimension line lies past its end, else as it was.
TEST(Preview, PickedLineBeforeAndAfterLengthening) {
  const fs::path dir = CopyOf(Source() / "examples" / "outside-reversed", "picked");
  for (const auto& [hp3, topY] : {std::pair{std::string("hp3 1000 5000"), 5000.0 + 2 * 100},
                                  std::pair{std::string("hp3 1000 1000"), 3000.0}}) {
    std::string ex = testutil::ReadBytes(Source() / "examples" / "outside-reversed" / "JWC_TEMP.TXT");
    ex.replace(ex.find("hp3 1000 5000"), 13, hp3);
    testutil::WriteBytes(dir / "JWC_TEMP.TXT", ex);
    const Previewed p = PreviewOf(dir);
    ASSERT_EQ(p.preview.outcome, kx52::PreviewOutcome::Drawn) << hp3;
    int picked = 0;
    for (const auto& s : p.preview.list.segments) {
      if (s.pen != kx52::preview::Pen::Picked) continue;
      ++picked;
      EXPECT_DOUBLE_EQ(s.a.y, -1000) << hp3;
      EXPECT_DOUBLE_EQ(s.b.y, topY) << hp3;
    }
    EXPECT_EQ(picked, 1) << hp3;
  }
}

// A check that stops OK shows its message in the preview and moves no focus.
TEST(Preview, InvalidSettingShowsTheCheckMessage) {
  const fs::path dir = CopyOf(Source() / "examples" / "markers", "invalid");
  kx52::MemoryForm form;
  TForm1 tool(form.Controls(), kx52::WithTrailingDelimiter(dir.u16string()));
  tool.FormShow();
  const std::size_t shown = form.Log.size();
  form.Edit5.SetText(u"-1");
  const kx52::Preview p = kx52::PreviewForm(tool);
  EXPECT_EQ(p.outcome, kx52::PreviewOutcome::Invalid);
  EXPECT_EQ(p.list.message, u"計測点と寸法補助線の距離　を入力して下さい");
  EXPECT_EQ(form.Log.size(), shown) << "no message box, no focus move";
  form.Edit5.SetText(u"2");
  EXPECT_EQ(kx52::PreviewForm(tool).outcome, kx52::PreviewOutcome::Drawn);
}

// The preview window's legend: as many lines as the page lays out, the second
// saying what stands moved, what the drag snapped to and the zoom; none under
// a message.
TEST(Preview, LegendSaysWhatIsMovedAndSnapped) {
  kx52::Preview p;
  p.outcome = kx52::PreviewOutcome::Drawn;
  p.list.legend = u"寸法値 100";
  const struct { bool text, line; kx52::PlaceSnap snap; long percent; std::u16string_view said; } cases[] = {
      {false, false, kx52::PlaceSnap::None, 100, u"移動 なし    表示 100%"},
      {true, false, kx52::PlaceSnap::Centre, 250, u"移動 文字（中央に吸着）    表示 250%"},
      {false, true, kx52::PlaceSnap::HostLine, 80, u"移動 寸法線（元の位置に吸着）    表示 80%"},
      {true, true, kx52::PlaceSnap::EndOutside, 100, u"移動 文字・寸法線（終点の補助線に吸着）    表示 100%"},
  };
  for (const auto& c : cases) {
    p.textMoved = c.text;
    p.lineMoved = c.line;
    const std::vector<kx52::LegendLine> lines = kx52::PreviewLegend(p, c.snap, c.percent);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kx52::PreviewLegendLines(p)));
    ASSERT_EQ(lines[1].size(), 1u);
    EXPECT_EQ(lines[1][0].Text, c.said) << platform::EncodeUtf8(c.said);
  }
  p.list.message = u"寸法が「0」になりますので作図出来ません";
  p.list.legend.clear();
  EXPECT_TRUE(kx52::PreviewLegend(p, kx52::PlaceSnap::None, 100).empty());
}

// kx52-batch --svg: one golden picture per example; DIR stays as it was.
// KX52_UPDATE_GOLDEN=1 rewrites the pictures.
TEST(Preview, GoldenSvgPerExample) {
  const bool update = std::getenv("KX52_UPDATE_GOLDEN") != nullptr;
  for (const auto& e : fs::directory_iterator(Source() / "examples")) {
    if (!e.is_directory()) continue;
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    const fs::path dir = CopyOf(e.path(), "golden-" + name);
    const fs::path out = dir.parent_path() / (name + ".svg");
    std::string err;
    EXPECT_EQ(kx52::RunSvg(dir.u16string(), out.u16string(), err), kx52::kBatchDrawn) << err;
    for (const auto& f : fs::directory_iterator(e.path())) {
      EXPECT_EQ(testutil::ReadBytes(dir / f.path().filename()), testutil::ReadBytes(f.path()));
    }
    const fs::path golden = fs::path(KX52_GOLDEN_DIR) / (name + ".svg");
    if (update) testutil::WriteBytes(golden, testutil::ReadBytes(out));
    EXPECT_EQ(testutil::ReadBytes(out), testutil::ReadBytes(golden));
  }
}

// --size WxH: the picture's size, each way from 100 to 20000 pixels.
TEST(Preview, SvgSizeArgument) {
  const struct { std::u16string_view text; bool ok; int width, height; } cases[] = {
      {u"640x520", true, 640, 520}, {u"100x20000", true, 100, 20000}, {u"99x500", false, 0, 0},
      {u"500x20001", false, 0, 0},  {u"500", false, 0, 0},           {u"x500", false, 0, 0},
      {u"500x", false, 0, 0},       {u"5x0x500", false, 0, 0},       {u"-500x500", false, 0, 0},
      {u"99999999999x500", false, 0, 0},
  };
  for (const auto& c : cases) {
    kx52::SvgSize size{1, 1};
    EXPECT_EQ(kx52::ReadSvgSize(c.text, size), c.ok) << platform::EncodeUtf8(c.text);
    if (c.ok) {
      EXPECT_EQ(size.Width, c.width);
      EXPECT_EQ(size.Height, c.height);
    }
  }
  const fs::path dir = CopyOf(Source() / "examples" / "markers", "size");
  const fs::path out = dir.parent_path() / "size.svg";
  std::string sink;
  EXPECT_EQ(kx52::RunBatchCommandLine({u"--svg", out.u16string(), u"--size", u"800x600", dir.u16string()}, sink, sink),
            kx52::kBatchDrawn)
      << sink;
  EXPECT_NE(testutil::ReadBytes(out).find("width=\"800\" height=\"600\""), std::string::npos);
  EXPECT_EQ(kx52::RunBatchCommandLine({u"--svg", out.u16string(), u"--size", u"8x6", dir.u16string()}, sink, sink),
            kx52::kBatchUsage);
}

// On every folder OK runs on (and the window tests' fixtures), the picture at
// the window's default size shows the value text at least 14 pixels high,
// whole inside the drawing area, with no cross, label or overview on it,
// in the groups a stylesheet finds.
TEST(Preview, SvgShowsTheValueTextReadableInEveryFolder) {
  std::vector<fs::path> folders = Folders();
  for (const auto& e : fs::directory_iterator(Source() / "tests" / "wine" / "fixtures")) {
    if (e.is_directory()) folders.push_back(e.path());
  }
  folders.push_back(testutil::DataDir() / "preview" / "long-dimension");  // 30 m at 1:100, a 2.5 mm text
  int drawn = 0;
  for (const fs::path& folder : folders) {
    const std::string name = Name(folder);
    SCOPED_TRACE(name);
    const fs::path dir = CopyOf(folder, "readable-" + name);
    kx52::MemoryForm form;
    TForm1 tool(form.Controls(), kx52::WithTrailingDelimiter(dir.u16string()));
    tool.FormShow();
    const kx52::Preview p = kx52::PreviewForm(tool);
    tool.FormClose();
    if (p.outcome != kx52::PreviewOutcome::Drawn) continue;
    ++drawn;
    const kx52::preview::PagePlan plan = kx52::LayOutPreview(p, {});
    const kx52::preview::Quad& q = plan.text;
    const double height = std::hypot(q[2].x - q[1].x, q[2].y - q[1].y);
    EXPECT_GE(height, kx52::kFirstViewTextPixels - 1e-9);
    EXPECT_TRUE(plan.DrawingArea().Contains(kx52::preview::Bounds(q)));
    for (const kx52::preview::PointMark& m : plan.points) {
      EXPECT_FALSE(m.cross && kx52::preview::Overlaps(q, m.Cross(plan.crossHalf)));
      EXPECT_FALSE(!m.label.empty() && kx52::preview::Overlaps(q, m.labelBox));
    }
    EXPECT_FALSE(plan.overview.Shown() && kx52::preview::Overlaps(q, plan.overview.frame));
    const std::string svg = kx52::PreviewPicture(p);
    EXPECT_NE(svg.find("width=\"640\" height=\"520\""), std::string::npos);
    for (const char* group : {"<clipPath id=\"drawing-area\">", "<g class=\"drawing\" clip-path=\"url(#drawing-area)\">",
                              "<g class=\"points\"", "<g class=\"legend\""}) {
      EXPECT_NE(svg.find(group), std::string::npos) << group;
    }
    EXPECT_EQ(svg.find("<g class=\"overview\">") != std::string::npos, plan.overview.Shown());
    // The value text's own element, as drawn.
    const std::size_t at = svg.find(">" + platform::EncodeUtf8(p.plan.Value.Text) + "</text>");
    ASSERT_NE(at, std::string::npos);
    const std::size_t size = svg.rfind("font-size=\"", at);
    ASSERT_NE(size, std::string::npos);
    EXPECT_GE(std::stod(svg.substr(size + 11, 8)), kx52::kFirstViewTextPixels - 0.005);
  }
  EXPECT_GE(drawn, 10);
}

}  // namespace

namespace {

// The preview's lines after the 34 of the settings file: read when present,
// written only when the preview is not closed at its default size, so that
// a file without them stays byte for byte as it was.
TEST(PreviewSettings, LinesAfterTheSettingsRoundTrip) {
  const fs::path dir = CopyOf(Source() / "examples" / "markers", "settings");
  const std::string dat = testutil::ReadBytes(dir / "g513.dat");
  struct Case {
    std::string extra;  // appended to the 34 lines
    kx52::PreviewState want;
    std::string written;
  };
  const Case cases[] = {
      {"", {}, ""},
      {"1\r\n", {true, 0, 0}, "1\r\n0\r\n0\r\n"},
      {"1\r\n500\r\n400\r\n", {true, 500, 400}, "1\r\n500\r\n400\r\n"},
      {"0\r\n500\r\n400\r\n", {false, 500, 400}, "0\r\n500\r\n400\r\n"},
      {"0\r\n0\r\n0\r\n", {}, ""},
      {"1\r\n99999\r\n400\r\n", {true, 0, 0}, "1\r\n0\r\n0\r\n"},  // a size no window takes
  };
  std::string base;  // what OK saves from the file without the preview's lines
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    testutil::WriteBytes(dir / "g513.dat", dat + c.extra);
    testutil::WriteBytes(dir / "JWC_TEMP.TXT",
                         testutil::ReadBytes(Source() / "examples" / "markers" / "JWC_TEMP.TXT"));
    kx52::MemoryForm form;
    TForm1 tool(form.Controls(), kx52::WithTrailingDelimiter(dir.u16string()));
    tool.FormShow();
    EXPECT_EQ(tool.Preview, c.want);
    tool.Button1Click();
    tool.FormClose();
    const std::string saved = testutil::ReadBytes(dir / "g513.dat");
    if (base.empty()) base = saved;
    ASSERT_GE(saved.size(), base.size());
    EXPECT_EQ(saved.substr(0, base.size()), base) << "the first 34 lines";
    EXPECT_EQ(saved.substr(base.size()), c.written);
  }
}

// The sizes a window can take, 100 to 20000 pixels each way; a size outside
// them, in either direction, gives the default size.
TEST(PreviewSettings, SizesOutsideTheWindowsRangeReadAsTheDefault) {
  const struct { std::string_view width, height; int w, h; } cases[] = {
      {"100", "20000", 100, 20000}, {"20000", "100", 20000, 100},
      {"99", "500", 0, 0},          {"500", "99", 0, 0},
      {"20001", "500", 0, 0},       {"500", "20001", 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::u16string> lines(kx52::TrailingSettingsLines().front().Line - 1, u"0");
    lines.insert(lines.end(), {u"1", std::u16string(c.width.begin(), c.width.end()),
                               std::u16string(c.height.begin(), c.height.end())});
    EXPECT_EQ(kx52::ReadPreviewLines(lines), (kx52::PreviewState{true, c.w, c.h}))
        << c.width << " x " << c.height;
  }
}

}  // namespace
