// How each host record looks. The records are read the way the host reads
// them: attribute records set a state that holds for the records after them,
// each drawing record becomes one or more items in the current layer group's
// units.
#include "drawing/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "exchange/RecordTable.h"
#include "exchange/Tokenizer.h"
#include "drawing/Markers.h"
#include "support/MyFunc.h"

namespace kx52::preview {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

using jwwrec::Row;

int Hex(std::u16string_view t) {
  int v = 0;
  for (char16_t c : t) {
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    if (d < 0) break;
    // Past four digits the number names no layer group; it stays one too large.
    v = std::min(v * 16 + d, 0x10000);
  }
  return v;
}

// The attribute state that the records in force give the next entity.
struct State {
  int group = 0;
  int ltp = 1;
  int textType = 1;
  double freeW = 2.0, freeH = 2.0, freeD = 0.0;
  std::u16string font = u"ＭＳ ゴシック";
};

class Builder {
 public:
  Builder(const RecordContext& ctx, DisplayList& out) : ctx_(ctx), out_(out) {
    out_.paperScale = Scale(ctx.currentGroup);
  }

  void Record(std::u16string_view line, int index) {
    jwwtok::Tokenize(line, tok_);
    // The host's rows decide what a record is. An open dimension changes only
    // where the host keeps a line and a "cs" text, not what they look like.
    const Row row = jwwrec::Classify(tok_, false);
    if (row == Row::Ignore) return;
    index_ = index;
    pen_ = index == ctx_.pickedRecord ? Pen::Picked : Pen::New;
    const std::u16string_view key = tok_[0];
    switch (row) {
      case Row::Font: {
        std::u16string_view f = key.substr(3);
        if (f.starts_with(u"<") && f.ends_with(u">") && f.size() >= 2) f = f.substr(1, f.size() - 2);
        state_.font = f;
        return;
      }
      case Row::LGrp: state_.group = Hex(key.substr(2)); return;
      case Row::Ltp: state_.ltp = StrToIntSafe(key.substr(2)); return;
      case Row::TextType:
        state_.textType = StrToIntSafe(key.substr(2));
        if (state_.textType == 0 && tok_.n >= 5) {
          state_.freeW = Num(1);
          state_.freeH = Num(2);
          state_.freeD = Num(3);
        }
        return;
      case Row::Line:
      case Row::DimLine: return AddSegment(At(0), At(2), state_.ltp);
      case Row::Pnt: return AddMarker(out_, At(1), 1.0, 0.0, 0, PaperUnit(), pen_, index_);
      case Row::Mark:
        return AddMarker(out_, At(1), Num(3), Num(4), StrToIntSafe(tok_[5]), PaperUnit(), pen_, index_);
      case Row::Circle:
      case Row::Arc: return Circle(row == Row::Arc);
      case Row::Text:
      case Row::Dim: return AddText();
      case Row::Solid: return Solid();
      case Row::SolidC:
      case Row::SolidE: return RoundSolid(false);
      case Row::SolidO:
      case Row::SolidG: return RoundSolid(true);
      default: return;  // header, framing and other attribute records; block references
    }
  }

  // The rows that Record draws: every entity but a block reference, whose
  // drawing the tool does not have.
  static bool Draws(Row row) { return jwwrec::IsEntity(row) && row != Row::Blk; }

 private:
  double Scale(int g) const {
    if (g < 0 || g > 15) return 1.0;
    const double s = ctx_.groupScale[static_cast<std::size_t>(g)];
    return s > 0.0 && std::isfinite(s) ? s : 1.0;
  }
  // Drawing units of the record's group to those of the picture.
  double ToPicture() const { return Scale(ctx_.currentGroup) / Scale(state_.group); }
  // One paper millimetre in the picture's units.
  double PaperUnit() const { return Scale(ctx_.currentGroup); }

  double Num(int k) const { return StrToFloatSafe(tok_[k]); }
  // The point of tokens k and k + 1.
  P At(int k) const {
    const double f = ToPicture();
    return {Num(k) * f, Num(k + 1) * f};
  }

  void AddSegment(P a, P b, int ltp) { out_.segments.push_back({a, b, ltp, pen_, index_}); }

  void Circle(bool arc) {
    const double f = ToPicture();
    Arc a;
    a.c = At(1);
    a.r = Num(3) * f;
    a.ltp = state_.ltp;
    a.pen = pen_;
    a.record = index_;
    if (arc) {
      a.start = Num(4);
      double sweep = std::fmod(Num(5) - a.start, 360.0);
      if (sweep <= 0) sweep += 360.0;
      a.sweep = sweep;
      a.ratio = Num(6);
      a.tilt = Num(7);
    }
    out_.arcs.push_back(a);
  }

  void AddText() {
    double w = state_.freeW, h = state_.freeH, d = state_.freeD;
    if (state_.textType >= 1 && state_.textType <= 10) {
      const auto t = static_cast<std::size_t>(state_.textType);
      w = ctx_.typeWidth[t];
      h = ctx_.typeHeight[t];
      d = ctx_.typeSpacing[t];
    }
    const double s = PaperUnit();
    Text t;
    t.at = At(1);
    t.angle = std::atan2(Num(4), Num(3)) / kDeg;
    t.text = tok_[5];
    t.width = EstimateTextWidth(t.text, w, d) * s;
    t.height = h * s;
    t.font = state_.font;
    t.pen = pen_;
    t.record = index_;
    out_.texts.push_back(std::move(t));
  }

  void Solid() {
    Polygon poly;
    for (int k = 0; k + 1 < tok_.n - 1 && k < 8; k += 2) poly.pts.push_back(At(k + 1));
    if (poly.pts.size() < 2) return;
    poly.filled = true;
    poly.pen = pen_;
    poly.record = index_;
    out_.polygons.push_back(std::move(poly));
  }

  // A filled sector ("sc", "se") or a ring sector ("so", "sg").
  void RoundSolid(bool ring) {
    const double f = ToPicture();
    const P c = At(1);
    const double r = Num(3) * f, ratio = Num(4), tilt = Num(5) * kDeg;
    const double sa = Num(6);
    double sweep = Num(7);
    if (sweep == 0 || std::fabs(sweep) >= 360) sweep = 360;
    const double ri = ring ? Num(8) * f : 0.0;
    auto on = [&](double radius, double deg) {
      const double x = radius * std::cos(deg * kDeg), y = radius * ratio * std::sin(deg * kDeg);
      return P{c.x + x * std::cos(tilt) - y * std::sin(tilt), c.y + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    Polygon poly;
    constexpr int kSteps = 48;
    for (int i = 0; i <= kSteps; ++i) poly.pts.push_back(on(r, sa + sweep * i / kSteps));
    if (ri > 0) {
      for (int i = kSteps; i >= 0; --i) poly.pts.push_back(on(ri, sa + sweep * i / kSteps));
    } else if (sweep < 360) {
      poly.pts.push_back(c);
    }
    poly.filled = true;
    poly.pen = pen_;
    poly.record = index_;
    out_.polygons.push_back(std::move(poly));
  }

  const RecordContext& ctx_;
  DisplayList& out_;
  State state_;
  jwwtok::Tokens tok_;
  int index_ = -1;
  Pen pen_ = Pen::New;
};

}  // namespace

void Box::Add(P p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (empty) {
    x1 = x2 = p.x;
    y1 = y2 = p.y;
    empty = false;
    return;
  }
  x1 = std::min(x1, p.x);
  x2 = std::max(x2, p.x);
  y1 = std::min(y1, p.y);
  y2 = std::max(y2, p.y);
}

Box DisplayList::Bounds() const {
  Box b;
  for (const Segment& s : segments) {
    b.Add(s.a);
    b.Add(s.b);
  }
  for (const Polygon& p : polygons) {
    for (P q : p.pts) b.Add(q);
  }
  for (const Arc& a : arcs) {
    const double r = a.r * std::max(1.0, std::fabs(a.ratio));
    b.Add({a.c.x - r, a.c.y - r});
    b.Add({a.c.x + r, a.c.y + r});
  }
  for (const Text& t : texts) {
    for (P q : TextCorners(t)) b.Add(q);
  }
  return b;
}

std::array<P, 4> TextCorners(const Text& t) {
  const double c = std::cos(t.angle * kDeg), s = std::sin(t.angle * kDeg);
  const double x0 = t.anchor == Anchor::BottomCentre ? -t.width / 2 : 0.0;
  std::array<P, 4> corners{};
  const P local[4] = {{x0, 0}, {x0 + t.width, 0}, {x0 + t.width, t.height}, {x0, t.height}};
  for (int i = 0; i < 4; ++i) {
    corners[i] = {t.at.x + local[i].x * c - local[i].y * s, t.at.y + local[i].x * s + local[i].y * c};
  }
  return corners;
}

void AddRecords(const std::vector<std::u16string>& records, const RecordContext& ctx,
                DisplayList& out) {
  Builder b(ctx, out);
  for (std::size_t i = 0; i < records.size(); ++i) b.Record(records[i], static_cast<int>(i));
}

void AddCross(DisplayList& out, P p) {
  const double h = 1.0 * out.paperScale;
  out.segments.push_back({{p.x - h, p.y - h}, {p.x + h, p.y + h}, 1, Pen::Point, -1});
  out.segments.push_back({{p.x - h, p.y + h}, {p.x + h, p.y - h}, 1, Pen::Point, -1});
}

bool DrawsSomething(std::u16string_view record) { return Builder::Draws(jwwrec::ClassifyLine(record)); }

std::vector<double> DashPattern(int ltp) {
  // The host's line types on paper: 1 solid, 2 dotted-dashed runs ...
  switch (ltp) {
    case 2: return {4.0, 1.5};                     // dashed
    case 3: return {8.0, 1.5};                     // long dashed
    case 4: return {0.5, 1.0};                     // dotted
    case 5: return {6.0, 1.0, 0.5, 1.0};           // chain
    case 6: return {10.0, 1.5, 0.5, 1.5};          // long chain
    case 7: return {6.0, 1.0, 0.5, 1.0, 0.5, 1.0}; // double chain
    case 8: return {10.0, 1.5, 0.5, 1.5, 0.5, 1.5};
    case 9: return {2.0, 1.0};
    default: return {};
  }
}

std::vector<P> ArcPoints(const Arc& a, int steps) {
  std::vector<P> pts;
  pts.reserve(static_cast<std::size_t>(steps) + 1);
  const double k = std::numbers::pi / 180;
  for (int i = 0; i <= steps; ++i) {
    const double t = (a.start + a.sweep * i / steps) * k;
    const double x = a.r * std::cos(t), y = a.r * a.ratio * std::sin(t);
    const double c = std::cos(a.tilt * k), s = std::sin(a.tilt * k);
    pts.push_back({a.c.x + x * c - y * s, a.c.y + x * s + y * c});
  }
  return pts;
}

}  // namespace kx52::preview
