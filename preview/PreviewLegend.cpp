#include "preview/PreviewLegend.h"

#include "drawing/Style.h"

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

std::u16string Number(long n) {
  std::u16string s;
  for (char c : std::to_string(n)) s += static_cast<char16_t>(c);
  return s;
}

}  // namespace

int PreviewLegendLines(const Preview& p) { return p.list.legend.empty() ? 0 : kPreviewLegendLines; }

std::vector<LegendLine> PreviewLegend(const Preview& p, PlaceSnap snap, long zoomPercent, ViewRule rule) {
  if (PreviewLegendLines(p) == 0) return {};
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
  return {
      {{first, ink}},
      {{moved, ink}},
      {{u"━ 指示線   ", preview::PenColour(Pen::Picked)},
       {u"━ 作図   ", preview::PenColour(Pen::New)},
       {u"× 指示点 2・3・4", preview::PenColour(Pen::Point)}},
      {{u"文字・寸法線をドラッグで移動   Shift 吸着なし   Esc 中止", ink}},
      {{u"F5 文字を戻す   F6 寸法線を戻す   F7 標準／全体表示" + std::u16string(kArrowKeyWords), ink}},
  };
}

}  // namespace kx52
