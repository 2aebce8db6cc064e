// The preview: host records to a display list to SVG, and the preview of a
// whole exchange file and settings against what OK writes.
//
// The first byte's lowest bit picks the mode.
//
// Records: a header (the picture's layer group, the groups' scales, the text
// types' sizes, the picked record, the picture's size, a message instead of
// the drawing), then the records as a file's bytes: decoded by their
// byte-order mark (UTF-8, UTF-16 either way round) or as the ANSI code page,
// the way the exchange reader takes them, cut into lines at CR LF, LF or CR.
// Every picture must pass the SVG checks (SvgCheck.h).
//
// Against OK: two bytes give the length of g513.dat, which follows (or, with
// the second bit, the ordinary valid settings); the rest is JWC_TEMP.TXT. The
// preview of the dialog as it opens must leave both files as they were, show
// OK's own outcome (the same check message, the same refusal, or a drawing
// whose records are, record for record, the ones OK writes), and its SVG
// must pass the checks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "dialog/ExeDir.h"
#include "dialog/MemoryControls.h"
#include "preview/PreviewModel.h"
#include "dialog/Unit1.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/RunFlow.h"
#include "fuzz/SvgCheck.h"
#include "platform/Encoding.h"
#include "drawing/DisplayList.h"
#include "drawing/Svg.h"

namespace {

using kx52::preview::DisplayList;

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "INVARIANT BROKEN: %s\n", what.c_str());
  std::abort();
}

void CheckSvg(const DisplayList& list, int width, int height, std::size_t inputSize) {
  const std::string svg = kx52::preview::RenderSvg(list, width, height);
  if (auto e = svgcheck::Check(svg, list, inputSize); !e.empty()) Broken("SVG: " + e);
}

// The lines of a file's text, cut where the exchange reader cuts them.
std::vector<std::u16string> Lines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kScales[] = {1, 100, 50, 0.5, 0, -1, 1e-300, 1e300, kInf, kNan};
constexpr double kSizes[] = {2.5, 5, 0, -3, 1e-300, 1e300, kInf, kNan};
constexpr int kPictureSizes[][2] = {{800, 600}, {100, 100}, {20000, 20000}, {1, 1}, {0, 0}};

template <class T, std::size_t N>
const T& Pick(const T (&table)[N], std::uint8_t b) { return table[b % N]; }

void Records(fuzzcheck::Bytes in, std::size_t inputSize, std::uint8_t flags) {
  kx52::preview::RecordContext ctx;
  ctx.currentGroup = static_cast<std::int8_t>(in.Byte()) % 20;  // a few outside 0..15
  std::uint8_t scales[4];
  for (auto& s : scales) s = in.Byte();
  for (std::size_t g = 0; g < ctx.groupScale.size(); ++g) {
    ctx.groupScale[g] = Pick(kScales, static_cast<std::uint8_t>(scales[g % 4] >> (g / 4 * 2)));
  }
  const std::uint8_t sizes = in.Byte();
  for (std::size_t t = 1; t <= 10; ++t) {
    ctx.typeWidth[t] = Pick(kSizes, static_cast<std::uint8_t>(sizes + t));
    ctx.typeHeight[t] = Pick(kSizes, static_cast<std::uint8_t>(sizes + 2 * t));
    ctx.typeSpacing[t] = Pick(kSizes, static_cast<std::uint8_t>(sizes + 3 * t));
  }
  ctx.pickedRecord = static_cast<std::int8_t>(in.Byte());
  const auto& picture = Pick(kPictureSizes, in.Byte());

  platform::TextEncoding enc;
  const std::vector<std::u16string> records = Lines(platform::DecodeText(in.Rest(), enc));
  DisplayList list;
  kx52::preview::AddRecords(records, ctx, list);
  if (!records.empty()) {
    kx52::preview::AddCross(list, {0, 0});
    if (flags & 2) list.legend = records.front();
    if (flags & 4) list.message = records.back();  // a message instead of the drawing
  }
  for (const auto& s : list.segments) {
    if (s.record < -1 || s.record >= static_cast<int>(records.size())) Broken("a segment names no record");
  }
  CheckSvg(list, picture[0], picture[1], inputSize);
}

std::string Encoded(const std::vector<std::u16string>& records, bool utf8) {
  TJGdata jg;
  jg.MojiCode = utf8;
  jg.t_Mem.resize(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) jg.t_Mem[i] = records[i];
  jg.t_MemN = static_cast<Integer>(records.size());
  const std::u16string file = u"/fuzz/expected/JWC_TEMP.TXT";
  if (!jg.SaveTempFile(file)) Broken("the expected answer could not be written");
  std::string bytes = fuzzfiles::Read(file);
  platform::DeleteFile(file);
  return bytes;
}

void AgainstOk(fuzzcheck::Bytes in, std::size_t inputSize, std::uint8_t flags) {
  const std::size_t length = in.Byte() | (in.Byte() << 8);
  std::string settings(in.Rest().substr(0, length));
  in.data += settings.size();
  in.size -= settings.size();
  if (flags & 2) settings = fuzzflow::OrdinarySettings();
  const std::string host(in.Rest());

  const std::u16string dir = fuzzfiles::FreshFolder(u"preview");
  const std::u16string hostFile = fuzzfiles::Join(dir, u"JWC_TEMP.TXT");
  const std::u16string datFile = fuzzfiles::Join(dir, u"g513.dat");
  fuzzfiles::Write(hostFile, host);
  fuzzfiles::Write(datFile, settings);

  kx52::MemoryForm form;
  kx52::Preview preview;
  bool confirmed = false, utf8 = false;
  GaibuOutcome outcome = GaibuOutcome::NotRun;
  {
    TForm1 tool(form.Controls(), kx52::WithTrailingDelimiter(dir));
    tool.FormShow();
    if (!form.Messages().empty()) return;  // the tool stopped at start-up: nothing to preview
    preview = kx52::PreviewForm(tool);
    if (fuzzfiles::Read(hostFile) != host || fuzzfiles::Read(datFile) != settings) {
      Broken("the preview changed a file");
    }
    utf8 = tool.JG && tool.JG->MojiCode;
    tool.Button1Click();
    confirmed = form.Window.CloseRequested();
    tool.FormClose();
    outcome = tool.LastOutcome;
  }
  const auto messages = form.Messages();
  const std::u16string shown = messages.empty() ? std::u16string() : messages.back().text;
  switch (preview.outcome) {
    case kx52::PreviewOutcome::Invalid:
      if (confirmed) Broken("the preview showed a check's message, but OK went on");
      if (shown != preview.list.message) Broken("the preview shows another check's message");
      break;
    case kx52::PreviewOutcome::Refused:
      if (!confirmed || outcome != GaibuOutcome::Refused) Broken("the preview refused, OK did not");
      if (shown != preview.list.message) Broken("the preview refuses with another message");
      break;
    case kx52::PreviewOutcome::Drawn:
      if (!confirmed || outcome != GaibuOutcome::Drawn) Broken("the preview drew, OK did not");
      if (Encoded(preview.records, utf8) != fuzzfiles::Read(hostFile)) {
        Broken("the preview's records are not what OK wrote");
      }
      break;
  }
  CheckSvg(preview.list, 800, 600, inputSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::Bytes in{data, size};
  const std::uint8_t flags = in.Byte();
  if (flags & 1) {
    AgainstOk(in, size, flags);
  } else {
    Records(in, size, flags);
  }
  return 0;
}
