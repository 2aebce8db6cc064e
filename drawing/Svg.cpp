/*
 * Writes a placed page as SVG text by appending elements to one string. RenderSvg sets the order,
 * and since SVG paints in document order, later groups cover earlier ones: paper, records, point
 * marks, arrows, guides, overview, legend. Records are in drawing units and go through a View on
 * the way out, while marks, guides and labels arrive from the plan already in pixels. Numbers pass
 * through Num and texts through Escape, so the output is the same for the same input and stays
 * well-formed XML.
 */
#include "drawing/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/Encoding.h"
#include "drawing/Page.h"
#include "drawing/Style.h"

namespace kx52::preview {
namespace {

// Two decimals, rounded the same way on every build (no printf rounding).
std::string Num(double v) {
  // Infinities, NaN and huge values become 0, because llround has no defined result once the
  // hundredths overflow a long long.
  if (!std::isfinite(v) || std::fabs(v) > 1e12) v = 0;
  // Works in whole hundredths: -3.456 becomes -346 and is written as -3.46. The sign is kept apart
  // because -0.50 has a whole part of 0 that would lose it, and -0.001 rounds to 0 and gets no
  // minus.
  const long long c = std::llround(v * 100);
  const long long a = c < 0 ? -c : c;
  std::string s = c < 0 ? "-" : "";
  s += std::to_string(a / 100);
  s += '.';
  s += static_cast<char>('0' + a % 100 / 10);
  s += static_cast<char>('0' + a % 10);
  return s;
}

std::string Colour(std::uint32_t rgb) {
  // Exactly enough for the hash, six digits and the terminator; the mask below keeps the number to
  // six digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buf;
}

// The text as XML character data. What XML cannot hold at all, escaped or
// not, becomes a stand-in: a control character a blank, the non-characters
// U+FFFE and U+FFFF the replacement character (as an unpaired surrogate does).
std::string Escape(std::u16string_view text) {
  std::u16string held(text);
  for (char16_t& c : held) {
    if (c < 0x20) c = u' ';
    if (c == 0xFFFE || c == 0xFFFF) c = 0xFFFD;
  }
  std::string out;
  // Escaping byte by byte is sound after encoding: in UTF-8 the bytes of a multi-byte character
  // are all above the ASCII range, so none can look like a markup character.
  for (char c : platform::EncodeUtf8(held)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // Needed because the result also goes into double-quoted attributes such as font-family.
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Returns the paint attributes with a leading blank, to be put straight after an element's other
// attributes. A line type without a dash pattern gets no dash attribute and so is drawn solid.
std::string Stroke(std::uint32_t ink, double width, int ltp, const DisplayList& list, const View& v) {
  std::string s = " fill=\"none\" stroke=\"" + Colour(ink) + "\" stroke-width=\"" + Num(width) + "\"";
  const std::vector<double> dash = DashPattern(ltp);
  if (!dash.empty()) {
    s += " stroke-dasharray=\"";
    for (std::size_t i = 0; i < dash.size(); ++i) {
      if (i) s += ' ';
      // The pattern is scaled to drawing units by paperScale, then to pixels by the view. Lengths
      // under a pixel are raised to 1, so dashes do not vanish when a large drawing is shown
      // small.
      s += Num(std::max(dash[i] * list.paperScale * v.scale, 1.0));
    }
    s += '"';
  }
  return s;
}

std::string Points(const std::vector<P>& pts, const View& v) {
  std::string s;
  for (const P& p : pts) {
    const P q = v.ToPixel(p);
    if (!s.empty()) s += ' ';
    s += Num(q.x) + "," + Num(q.y);
  }
  return s;
}

std::string Line(P a, P b, const std::string& stroke) {
  return "<line x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" + Num(b.y) +
         "\"" + stroke + "/>\n";
}

std::string RectElement(const Rect& r, const std::string& paint) {
  return "<rect x=\"" + Num(r.x1) + "\" y=\"" + Num(r.y1) + "\" width=\"" + Num(r.Width()) + "\" height=\"" +
         Num(r.Height()) + "\"" + paint + "/>\n";
}

// The records' shapes through view `v`, each in its pen's ink; the points'
// crosses only when asked.
void Shapes(std::string& out, const DisplayList& list, const View& v, double width, bool crosses) {
  auto colour = [](Pen pen) { return PenColour(pen); };
  for (const Polygon& p : list.polygons) {
    const std::string c = Colour(colour(p.pen));
    out += "<polygon points=\"" + Points(p.pts, v) + "\"";
    // A filled polygon is stroked in its own colour too, so that a very thin one still shows. An
    // open one has its outline in line type 1.
    out += p.filled ? " fill=\"" + c + "\" stroke=\"" + c + "\" stroke-width=\"" + Num(width) + "\""
                    : Stroke(colour(p.pen), width, 1, list, v);
    out += "/>\n";
  }
  for (const Arc& a : list.arcs) {
    // Only a full turn with equal axes can be a circle element, which has a single radius. Partial
    // arcs and ellipses, full ones included, are written as polylines of computed points.
    if (a.ratio == 1.0 && a.sweep >= 360.0) {
      const P c = v.ToPixel(a.c);
      out += "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(a.r * v.scale) + "\"" +
             Stroke(colour(a.pen), width, a.ltp, list, v) + "/>\n";
      continue;
    }
    out += "<polyline points=\"" + Points(ArcPoints(a, 64), v) + "\"" + Stroke(colour(a.pen), width, a.ltp, list, v) +
           "/>\n";
  }
  for (const Segment& s : list.segments) {
    // The caller passes false when PointMarks draws the crosses from the plan; otherwise each
    // would appear twice.
    if (s.pen == Pen::Point && !crosses) continue;
    out += Line(v.ToPixel(s.a), v.ToPixel(s.b), Stroke(colour(s.pen), width, s.ltp, list, v));
  }
}

void Texts(std::string& out, const DisplayList& list, const View& v) {
  for (const Text& t : list.texts) {
    const P at = v.ToPixel(t.at);
    const std::string x = Num(at.x), y = Num(at.y);
    // The record's own font is tried first, quoted because a family name may hold blanks, then the
    // shared fallbacks. A record without a font starts at the fallbacks.
    std::u16string family = t.font.empty() ? std::u16string() : u"'" + t.font + u"', ";
    family += kFallbackFonts;
    // textLength with spacingAndGlyphs makes the viewer stretch or squeeze the glyphs to the
    // record's width, so the text fills the same room whichever font is found.
    out += "<text x=\"" + x + "\" y=\"" + y + "\" font-family=\"" + Escape(family) +
           "\" font-size=\"" + Num(t.height * v.scale) + "\" textLength=\"" +
           Num(t.width * v.scale) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    if (t.anchor == Anchor::BottomCentre) out += " text-anchor=\"middle\"";
    // The angle changes sign because drawing y runs up and SVG y runs down: a text at 30 degrees
    // gets rotate(-30.00 ...). The turn is about the anchor point, which therefore stays in place.
    if (t.angle != 0) out += " transform=\"rotate(" + Num(-t.angle) + " " + x + " " + y + ")\"";
    out += " fill=\"" + Colour(PenColour(t.pen)) + "\">" + Escape(t.text) + "</text>\n";
  }
}

// Takes a baseline position already in pixels, unlike Texts, and leaves the width to the viewer's
// font.
std::string LabelText(P at, double size, std::u16string_view text, std::uint32_t ink) {
  return "<text x=\"" + Num(at.x) + "\" y=\"" + Num(at.y) + "\" font-family=\"" + Escape(kFallbackFonts) +
         "\" font-size=\"" + Num(size) + "\" fill=\"" + Colour(ink) + "\">" + Escape(text) + "</text>\n";
}

// Each of points 2, 3 and 4 as <g class="point" data-point="N" data-x="…"
// data-y="…"> at its page position, holding its cross (of `half` pixels) and
// label when they are drawn, empty when they are left out.
void PointMarks(std::string& out, const std::vector<PointMark>& points, double half, double labelSize) {
  const std::string stroke = " stroke=\"" + Colour(PenColour(Pen::Point)) + "\" stroke-width=\"1.00\"";
  for (const PointMark& m : points) {
    // The group is written even for a point without a cross, so that a script can still find its
    // number and position.
    out += "<g class=\"point\" data-point=\"" + std::to_string(m.number) + "\" data-x=\"" + Num(m.at.x) +
           "\" data-y=\"" + Num(m.at.y) + "\">\n";
    if (m.cross) {
      out += Line({m.at.x - half, m.at.y - half}, {m.at.x + half, m.at.y + half}, stroke);
      out += Line({m.at.x - half, m.at.y + half}, {m.at.x + half, m.at.y - half}, stroke);
      // A label appears only together with its cross.
      if (!m.label.empty()) {
        // The baseline lies a little above the box's bottom to leave room for descenders: with
        // size 11 and the bottom at 100 it is at 98.68.
        out += LabelText({m.labelBox.x1, m.labelBox.y2 - labelSize * 0.12}, labelSize, m.label, PenColour(Pen::Point));
      }
    }
    out += "</g>\n";
  }
}

// The markers of the points out of sight, each an arrow and its words.
void OffviewMarks(std::string& out, const PagePlan& plan) {
  for (const OffviewMark& m : plan.offview) {
    const std::string ink = Colour(PenColour(Pen::Point));
    out += "<g class=\"marker\" data-point=\"" + std::to_string(m.number) + "\">\n";
    out += "<polygon points=\"" + Num(m.arrow[0].x) + "," + Num(m.arrow[0].y) + " " + Num(m.arrow[1].x) + "," +
           Num(m.arrow[1].y) + " " + Num(m.arrow[2].x) + "," + Num(m.arrow[2].y) + "\" fill=\"" + ink + "\"/>\n";
    out += LabelText({m.labelBox.x1, m.labelBox.y2 - plan.labelSize * 0.12}, plan.labelSize, m.label,
                     PenColour(Pen::Point));
    out += "</g>\n";
  }
}

// The whole drawing in the overview's frame, each record in its pen (the
// picked line told from the new ones), the crosses of points 2 and 3, the
// value text's box and the part the view shows.
void OverviewPicture(std::string& out, const DisplayList& list, const PagePlan& plan) {
  const Overview& o = plan.overview;
  // The opaque paper hides the part of the main drawing that lies under the frame.
  out += RectElement(o.frame, " fill=\"" + Colour(kPaper) + "\" stroke=\"" + Colour(kOverviewInk) +
                                  "\" stroke-width=\"1.00\"");
  // RenderSvg defines this clip path only when the overview is shown, the same condition under
  // which it calls this method.
  out += "<g clip-path=\"url(#overview-area)\">\n";
  // Thinner lines suit the small scale; the crosses come from the overview's own points below.
  Shapes(out, list, o.view, 0.75, false);
  if (o.hasText) {
    out += "<polygon points=\"" + Num(o.text[0].x) + "," + Num(o.text[0].y) + " " + Num(o.text[1].x) + "," +
           Num(o.text[1].y) + " " + Num(o.text[2].x) + "," + Num(o.text[2].y) + " " + Num(o.text[3].x) + "," +
           Num(o.text[3].y) + "\" fill=\"none\" stroke=\"" + Colour(PenColour(Pen::New)) + "\" stroke-width=\"1.00\"/>\n";
  }
  out += "<g class=\"points\">\n";
  PointMarks(out, o.points, o.crossHalf, plan.labelSize);
  out += "</g>\n</g>\n";
  // Drawn last and outside the clipped group, so the outline lies over the records and is not cut
  // at the frame.
  out += RectElement(o.detail, " fill=\"none\" stroke=\"" + Colour(kDetailInk) + "\" stroke-width=\"1.00\"");
}

// A message in lines that fit the width, centred.
void Message(std::string& out, std::u16string_view text, const Page& page) {
  for (const MessageLine& line : LayOutMessage(page, text)) {
    // The middle anchor matches LayOutMessage, which gives the centre of each baseline.
    out += "<text x=\"" + Num(line.at.x) + "\" y=\"" + Num(line.at.y) + "\" font-family=\"" +
           Escape(kFallbackFonts) + "\" font-size=\"" + Num(page.legendSize) +
           "\" text-anchor=\"middle\" fill=\"" + Colour(kMessageInk) + "\">" + Escape(line.text) +
           "</text>\n";
  }
}

}  // namespace

std::string RenderSvg(const DisplayList& list, const PagePlan& plan) {
  const Page& page = plan.page;
  const std::string width = std::to_string(page.width), height = std::to_string(page.height);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\" fill=\"" + Colour(kPaper) + "\"/>\n";
  // Without a drawing only the page's sizes are used; the plan's views, marks and legend are not
  // drawn.
  if (!list.Drawing()) {
    Message(out, list.message, page);
    out += "</svg>\n";
    return out;
  }
  // A zoomed view can send records far past the drawing area, and without this clip they would run
  // into the legend.
  out += "<defs>\n<clipPath id=\"drawing-area\">\n" + RectElement(plan.DrawingArea(), "") + "</clipPath>\n";
  if (plan.overview.Shown()) out += "<clipPath id=\"overview-area\">\n" + RectElement(plan.overview.frame, "") + "</clipPath>\n";
  out += "</defs>\n";
  out += "<g class=\"drawing\" clip-path=\"url(#drawing-area)\">\n";
  // The records' own crosses are drawn only when the plan has no point marks to take their place.
  Shapes(out, list, plan.view, kPenWidth, plan.points.empty());
  Texts(out, list, plan.view);
  out += "</g>\n";
  if (!plan.points.empty()) {
    out += "<g class=\"points\" clip-path=\"url(#drawing-area)\">\n";
    PointMarks(out, plan.points, plan.crossHalf, plan.labelSize);
    out += "</g>\n";
  }
  if (!plan.offview.empty()) {
    out += "<g class=\"offview\">\n";
    OffviewMarks(out, plan);
    out += "</g>\n";
  }
  if (!plan.guides.empty()) {
    out += "<g class=\"guides\" clip-path=\"url(#drawing-area)\">\n";
    const std::string stroke = " stroke=\"" + Colour(kGuideInk) + "\" stroke-width=\"1.00\" stroke-dasharray=\"3.00 2.00\"";
    for (const Guide& g : plan.guides) out += Line(g.a, g.b, stroke);
    out += "</g>\n";
  }
  if (plan.overview.Shown()) {
    out += "<g class=\"overview\">\n";
    OverviewPicture(out, list, plan);
    out += "</g>\n";
  }
  if (!plan.legend.empty()) {
    // Preserving space keeps runs of blanks in the legend, which a viewer would otherwise collapse
    // to one.
    out += "<g class=\"legend\" xml:space=\"preserve\" font-family=\"" + Escape(kFallbackFonts) + "\" font-size=\"" +
           Num(page.legendSize) + "\">\n";
    for (std::size_t i = 0; i < plan.legend.size(); ++i) {
      const LegendLine& line = plan.legend[i];
      // Lines are counted from the top: on a 400 pixel page at 96 DPI with one line, the band is
      // 26 and the baseline 400 - 26 + 18 = 392.
      out += "<text x=\"" + Num(page.margin) + "\" y=\"" + Num(page.Baseline(static_cast<int>(i))) + "\"";
      // A line of one run carries its colour itself. Several runs become tspans without positions,
      // so each follows where the one before it ended. A line without runs still keeps its place.
      if (line.size() == 1) {
        out += " fill=\"" + Colour(line[0].Ink) + "\">" + Escape(line[0].Text);
      } else {
        out += ">";
        for (const LegendRun& run : line) out += "<tspan fill=\"" + Colour(run.Ink) + "\">" + Escape(run.Text) + "</tspan>";
      }
      out += "</text>\n";
    }
    out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

std::string RenderSvg(const DisplayList& list, int width, int height) {
  // One line of legend: the picture of a bare list has no pointer to explain.
  PagePlan plan;
  plan.page = LayOutPage(width, height, list.legend.empty() ? 0 : 1);
  // Must follow LayOutPage, since the fit depends on the page's margin and band.
  plan.view = plan.page.Fit(list.Bounds());
  if (!list.legend.empty()) plan.legend = {{{list.legend, kLegendInk}}};
  return RenderSvg(list, plan);
}

}  // namespace kx52::preview
