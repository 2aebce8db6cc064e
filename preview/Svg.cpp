/*
 * Turns a display list into one SVG document, built by appending to a single string. RenderSvg
 * lays out the page, then either writes the message alone or fits the list's bounds to the page
 * and writes polygons, arcs, segments, texts and the legend. The helpers share the View, which
 * maps drawing coordinates to pixels, and pass computed coordinates through Num, colours through
 * Colour and text through Escape. SVG paints in document order, so the order of calls decides what
 * covers what.
 */
#include "preview/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/Encoding.h"
#include "preview/Page.h"
#include "preview/Style.h"

namespace kx52::preview {
namespace {

// Two decimals, rounded the same way on every build (no printf rounding).
std::string Num(double v) {
  // Infinite, NaN and huge values become 0, so the product with 100 fits a long long and no "nan"
  // reaches the markup.
  if (!std::isfinite(v) || std::fabs(v) > 1e12) v = 0;
  // Works in whole hundredths: -3.456 gives c = -346 and a = 346, then "-3.46". The sign is taken
  // after rounding, so -0.004 gives "0.00" without a minus.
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
  char buf[8];
  // The mask limits the value to six hex digits; with the hash and the closing null they fill the
  // eight bytes of buf exactly.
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
  // The bytes of a multi-byte UTF-8 character are all 0x80 or above, so none is mistaken for a
  // markup character. With the quote escaped too, the result also fits a double-quoted attribute
  // such as font-family.
  for (char c : platform::EncodeUtf8(held)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Returns attributes with a leading blank, to follow a closing quote directly. The explicit fill
// of none matters: SVG fills shapes black by default, open polylines included.
std::string Stroke(Pen pen, int ltp, const DisplayList& list, const View& v) {
  std::string s = " fill=\"none\" stroke=\"" + Colour(PenColour(pen)) + "\" stroke-width=\"" +
                  Num(kPenWidth) + "\"";
  const std::vector<double> dash = DashPattern(ltp);
  if (!dash.empty()) {
    s += " stroke-dasharray=\"";
    for (std::size_t i = 0; i < dash.size(); ++i) {
      if (i) s += ' ';
      // No dash or gap gets shorter than one pixel, however small the scale: 0.3 pixels becomes
      // "1.00".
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

void Arcs(std::string& out, const DisplayList& list, const View& v) {
  for (const Arc& a : list.arcs) {
    // A whole circle becomes one exact element. A partial arc, or a full ellipse such as ratio 0.5
    // with sweep 360, has to go through ArcPoints as a polyline.
    if (a.ratio == 1.0 && a.sweep >= 360.0) {
      const P c = v.ToPixel(a.c);
      out += "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(a.r * v.scale) +
             "\"" + Stroke(a.pen, a.ltp, list, v) + "/>\n";
      continue;
    }
    const std::vector<P> pts = ArcPoints(a, 64);
    out += "<polyline points=\"" + Points(pts, v) + "\"" + Stroke(a.pen, a.ltp, list, v) + "/>\n";
  }
}

void Texts(std::string& out, const DisplayList& list, const View& v) {
  for (const Text& t : list.texts) {
    const P at = v.ToPixel(t.at);
    const std::string x = Num(at.x), y = Num(at.y);
    std::u16string family = t.font.empty() ? std::u16string() : u"'" + t.font + u"', ";
    family += kFallbackFonts;
    // textLength makes the viewer stretch or squeeze the glyphs to the record's width, so the text
    // keeps its extent even when a fallback font is used.
    out += "<text x=\"" + x + "\" y=\"" + y + "\" font-family=\"" + Escape(family) +
           "\" font-size=\"" + Num(t.height * v.scale) + "\" textLength=\"" +
           Num(t.width * v.scale) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    if (t.anchor == Anchor::BottomCentre) out += " text-anchor=\"middle\"";
    // SVG turns clockwise for positive angles, hence the minus: an angle of 90 is written as
    // rotate(-90.00 x y). Naming x and y turns the text about its own anchor and not about the
    // picture's origin.
    if (t.angle != 0) out += " transform=\"rotate(" + Num(-t.angle) + " " + x + " " + y + ")\"";
    out += " fill=\"" + Colour(PenColour(t.pen)) + "\">" + Escape(t.text) + "</text>\n";
  }
}

// A message in lines that fit the width, centred.
void Message(std::string& out, std::u16string_view text, const Page& page) {
  for (const MessageLine& line : LayOutMessage(page, text)) {
    out += "<text x=\"" + Num(line.at.x) + "\" y=\"" + Num(line.at.y) + "\" font-family=\"" +
           Escape(kFallbackFonts) + "\" font-size=\"" + Num(page.legendSize) +
           "\" text-anchor=\"middle\" fill=\"" + Colour(kMessageInk) + "\">" + Escape(line.text) +
           "</text>\n";
  }
}

}  // namespace

std::string RenderSvg(const DisplayList& list, int width, int height) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\">\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" fill=\"" + Colour(kPaper) + "\"/>\n";
  // One line of legend: the SVG has no pointer to explain.
  const Page page = LayOutPage(width, height, list.legend.empty() ? 0 : 1);
  // Without a drawing the page carries the message alone: no view is fitted and no legend is
  // written.
  if (!list.Drawing()) {
    Message(out, list.message, page);
    out += "</svg>\n";
    return out;
  }
  const View v = page.Fit(list.Bounds());
  for (const Polygon& p : list.polygons) {
    const std::string colour = Colour(PenColour(p.pen));
    out += "<polygon points=\"" + Points(p.pts, v) + "\"";
    // A filled polygon takes its pen colour for both area and outline; an unfilled one gets the
    // shared stroke with line type 1.
    out += p.filled ? " fill=\"" + colour + "\" stroke=\"" + colour + "\" stroke-width=\"" +
                          Num(kPenWidth) + "\""
                    : Stroke(p.pen, 1, list, v);
    out += "/>\n";
  }
  Arcs(out, list, v);
  for (const Segment& s : list.segments) {
    const P a = v.ToPixel(s.a), b = v.ToPixel(s.b);
    out += "<line x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" +
           Num(b.y) + "\"" + Stroke(s.pen, s.ltp, list, v) + "/>\n";
  }
  Texts(out, list, v);
  if (page.legendLines > 0) {
    out += "<text x=\"" + Num(page.margin) + "\" y=\"" + Num(page.Baseline(0)) + "\" font-family=\"" +
           Escape(kFallbackFonts) + "\" font-size=\"" + Num(page.legendSize) + "\" fill=\"" +
           Colour(kLegendInk) + "\">" + Escape(list.legend) + "</text>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace kx52::preview
