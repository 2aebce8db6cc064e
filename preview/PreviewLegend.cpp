/*
 * Builds the legend under the preview as rows of coloured text runs: the drawing's own legend,
 * what was moved with the snap and zoom, where the text and line points stand, a key to the pens,
 * and two rows of mouse and key help. An empty legend in the display list switches all of it off.
 * The small word helpers turn states into phrases, and PreviewLegend joins them in a fixed order.
 */
#include "preview/PreviewLegend.h"

#include <cmath>

#include "dimension/IndicatedPoints.h"
#include "drawing/Style.h"
#include "support/MyFunc.h"

namespace kx52 {
namespace {

// The arrow keys of the preview after a click in it (the window's
// PreviewKeys.cpp), at the end of the keys' line.
constexpr std::u16string_view kArrowKeyWords = u"   矢印 移動（Ctrl 吸着）  Tab 切替";

std::u16string MovedWords(const Preview& p) {
  if (p.textMoved && p.lineMoved) return u"文字・寸法線";
  if (p.textMoved) return u"文字";
  if (p.lineMoved) return u"寸法線";
  return u"なし";
}

std::u16string_view SnapWords(PlaceSnap snap) {
  switch (snap) {
    case PlaceSnap::Centre: return u"（中央に吸着）";
    case PlaceSnap::StartOutside: return u"（始点の補助線に吸着）";
    case PlaceSnap::EndOutside: return u"（終点の補助線に吸着）";
    case PlaceSnap::HostLine: return u"（元の位置に吸着）";
    case PlaceSnap::None: break;
  }
  return u"";
}

std::u16string_view RuleWords(ViewRule rule) {
  switch (rule) {
    case ViewRule::First: return u"（標準）";
    case ViewRule::Whole: return u"（全体）";
    case ViewRule::Free: break;
  }
  return u"";
}

// Widening char by char works because std::to_string gives only ASCII digits and a minus sign.
std::u16string Number(long n) {
  std::u16string s;
  for (char c : std::to_string(n)) s += static_cast<char16_t>(c);
  return s;
}

// Where a moved point stands, as --text-at and --line-at take it.
std::u16string Place(std::u16string_view what, Pt at) {
  return std::u16string(what) + u" " + ShortestText(at.x) + u"," + ShortestText(at.y);
}

// "× 指示点 2・3・4" for the crosses drawn.
std::u16string CrossWords(const std::vector<int>& crosses) {
  std::u16string s = u"× 指示点 ";
  for (std::size_t i = 0; i < crosses.size(); ++i) {
    if (i > 0) s += u"・";
    s += Number(crosses[i]);
  }
  return s;
}

}  // namespace

int PreviewLegendLines(const Preview& p) { return p.list.legend.empty() ? 0 : kPreviewLegendLines; }

// Compares the pixels one paper millimetre takes in the view with those it takes at 100 %. At 96
// DPI that is about 3.78, so 0.0378 pixels per unit at paper scale 100 gives 100. A result that is
// not finite, or is 1e15 or more in size, becomes 0, and a dpi of zero or less falls back to
// kDesignDpi.
long ZoomPercent(double pixelsPerUnit, double paperScale, int dpi) {
  const double paperPixels = (dpi > 0 ? dpi : kDesignDpi) / 25.4;  // one paper millimetre at 100 %
  const double percent = pixelsPerUnit * paperScale / paperPixels * 100;
  return std::isfinite(percent) && std::fabs(percent) < 1e15 ? std::lround(percent) : 0;
}

std::vector<LegendLine> PreviewLegend(const Preview& p, PlaceSnap snap, long zoomPercent, ViewRule rule,
                                      const LegendMarks& marks, int lines) {
  const int all = PreviewLegendLines(p);
  if (all == 0) return {};
  const std::uint32_t ink = preview::kLegendInk;
  std::u16string first = p.list.legend;
  if (p.outcome == PreviewOutcome::Drawn) {
    first += u"    文字 ";
    first += TextStandsWords(p.plan.Placement.Mode);
  }
  std::u16string moved = u"移動 " + MovedWords(p);
  moved += SnapWords(snap);
  moved += u"    表示 " + Number(zoomPercent) + u"%";
  moved += RuleWords(rule);
  using preview::Pen;
  // Where points 4 and 3 stand, moved or the host's, as the runner takes them.
  std::u16string at;
  if (p.outcome == PreviewOutcome::Drawn) {
    at = Place(u"文字", p.points[kTextPoint]) + u"    " + Place(u"寸法線", p.points[kLinePoint]);
  }
  // The position row is added even when nothing was drawn and its text is empty, so the rows below
  // keep their places.
  std::vector<LegendLine> out = {{{first, ink}}, {{moved, ink}}, {{at, ink}}};
  LegendLine pens;
  if (marks.picked) pens.push_back({u"━ 指示線   ", preview::PenColour(Pen::Picked)});
  pens.push_back({u"━ 作図   ", preview::PenColour(Pen::New)});
  if (!marks.crosses.empty()) {
    // The trailing gap is added only when the off-view run follows in the same row.
    pens.push_back({CrossWords(marks.crosses) + (marks.offview ? u"   " : u""), preview::PenColour(Pen::Point)});
  }
  if (marks.offview) pens.push_back({u"▶ 画面外の指示点", preview::PenColour(Pen::Point)});
  out.push_back(std::move(pens));
  out.push_back({{u"文字・寸法線をドラッグで移動   Shift 吸着なし   Esc 中止", ink}});
  out.push_back({{u"F5 文字を戻す   F6 寸法線を戻す   F7 標準／全体表示" + std::u16string(kArrowKeyWords), ink}});
  // Rows are cut from the end, so the help goes first: 4 keeps everything down to the pen key. A
  // negative count keeps all six, and a larger one adds no blank rows.
  if (lines >= 0 && static_cast<std::size_t>(lines) < out.size()) out.resize(static_cast<std::size_t>(lines));
  return out;
}

}  // namespace kx52
