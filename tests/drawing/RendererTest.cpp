// The display list: what each record kind becomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "exchange/EndKinds.h"
#include "platform/Encoding.h"
#include "drawing/DisplayList.h"
#include "drawing/Markers.h"
#include "drawing/Svg.h"
#include "drawing/View.h"
#include "support/MyFunc.h"

namespace {

using kx52::preview::DisplayList;
using kx52::preview::Pen;
using kx52::preview::RecordContext;

RecordContext Context() {
  RecordContext ctx;
  ctx.groupScale.fill(1.0);
  ctx.groupScale[0] = 100;   // the current group, 1:100
  ctx.groupScale[1] = 50;
  for (int t = 1; t <= 10; ++t) {
    ctx.typeWidth[t] = t;
    ctx.typeHeight[t] = t + 0.5;
    ctx.typeSpacing[t] = 0.25;
  }
  return ctx;
}

DisplayList Draw(const std::vector<std::u16string>& records, int picked = -1) {
  RecordContext ctx = Context();
  ctx.pickedRecord = picked;
  DisplayList dl;
  kx52::preview::AddRecords(records, ctx, dl);
  return dl;
}

struct Counts {
  std::size_t segments, polygons, filled, arcs, texts;
};

Counts Count(const DisplayList& dl) {
  std::size_t filled = 0;
  for (const auto& p : dl.polygons) filled += p.filled ? 1 : 0;
  return {dl.segments.size(), dl.polygons.size(), filled, dl.arcs.size(), dl.texts.size()};
}

// Each record kind, and each marker shape family, becomes its items.
TEST(Renderer, EachRecordKindBecomesItsItems) {
  struct Case {
    const char* what;
    std::vector<std::u16string> records;
    Counts want;
  };
  const Case cases[] = {
      {"line", {u"0 0 100 0"}, {1, 0, 0, 0, 0}},
      {"attribute records draw nothing", {u"lg0", u"ly1", u"lc3", u"lt2", u"lw1", u"z3", u"hd", u"cc0", u"pn2", u"cn\"$<ＭＳ 明朝>", u"cn0 2 2 0 1"}, {0, 0, 0, 0, 0}},
      {"polyline block", {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"}, {2, 0, 0, 0, 0}},
      {"point", {u"pt 1 2"}, {0, 1, 1, 0, 0}},
      {"marker: open triangle", {u"pt 0 0 1 0 1"}, {0, 1, 0, 0, 0}},
      {"marker: second open triangle", {u"pt 0 0 1 0 11"}, {0, 1, 0, 0, 0}},
      {"marker: filled triangle", {u"pt 0 0 1 0 6"}, {0, 1, 1, 0, 0}},
      {"marker: open angle", {u"pt 0 0 1 0 9"}, {2, 0, 0, 0, 0}},
      {"marker: square", {u"pt 0 0 1 0 2"}, {0, 1, 0, 0, 0}},
      {"marker: filled square", {u"pt 0 0 1 0 5"}, {0, 1, 1, 0, 0}},
      {"marker: circle", {u"pt 0 0 1 0 3"}, {0, 0, 0, 1, 0}},
      {"marker: other circle", {u"pt 0 0 1 0 4"}, {0, 0, 0, 1, 0}},
      {"marker: disc", {u"pt 0 0 1 0 7"}, {0, 1, 1, 0, 0}},
      {"marker: wave", {u"pt 0 0 1 0 8"}, {12, 0, 0, 0, 0}},
      {"marker: stroke", {u"pt 0 0 1 0 10"}, {1, 0, 0, 0, 0}},
      {"marker: out-of-range code", {u"pt 0 0 1 0 -3"}, {0, 1, 1, 0, 0}},
      {"circle", {u"ci 0 0 5"}, {0, 0, 0, 1, 0}},
      {"arc", {u"ci 0 0 5 0 90 1 0"}, {0, 0, 0, 1, 0}},
      {"text", {u"cs 0 0 10 0 \"abc"}, {0, 0, 0, 0, 1}},
      {"dimension entity: line and text", {u"msg", u"0 0 100 0", u"cs 45 0.5 10 0 \"100"}, {1, 0, 0, 0, 1}},
      {"solids", {u"sl 0 0 1 0 1 1 0 1", u"sl 0 0 1 0 1 1", u"sc 0 0 5 1 0 0 90 0", u"so 0 0 5 1 0 0 360 2"}, {0, 4, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    const Counts got = Count(Draw(c.records));
    EXPECT_EQ(got.segments, c.want.segments) << c.what;
    EXPECT_EQ(got.polygons, c.want.polygons) << c.what;
    EXPECT_EQ(got.filled, c.want.filled) << c.what;
    EXPECT_EQ(got.arcs, c.want.arcs) << c.what;
    EXPECT_EQ(got.texts, c.want.texts) << c.what;
  }
}

TEST(Renderer, LineTypeHoldsUntilChanged) {
  const DisplayList dl = Draw({u"0 0 1 0", u"lt2", u"0 1 1 1", u"1 1 2 2", u"lt5", u"ci 0 0 1"});
  ASSERT_EQ(dl.segments.size(), 3u);
  EXPECT_EQ(dl.segments[0].ltp, 1);
  EXPECT_EQ(dl.segments[1].ltp, 2);
  EXPECT_EQ(dl.segments[2].ltp, 2);
  EXPECT_EQ(dl.arcs.at(0).ltp, 5);
  EXPECT_TRUE(kx52::preview::DashPattern(1).empty());
  EXPECT_FALSE(kx52::preview::DashPattern(2).empty());
  EXPECT_NE(kx52::preview::DashPattern(2), kx52::preview::DashPattern(5));
}

// Angle from the direction vector, size from the text type in force times the
// current group's scale, font from the font record without the host's <>.
TEST(Renderer, TextTakesAngleSizeAnchorAndFont) {
  const DisplayList dl = Draw({u"cn\"$<ＭＳ 明朝>", u"cn2", u"cs 10 20 0 10 \"ab１",
                               u"cn0 4 5 1 1", u"ch 0 0 -10 0 \"x y"});
  ASSERT_EQ(dl.texts.size(), 2u);
  const auto& a = dl.texts[0];
  EXPECT_EQ(a.text, u"ab１");
  EXPECT_EQ(a.font, u"ＭＳ 明朝");
  EXPECT_NEAR(a.angle, 90.0, 1e-12);
  EXPECT_DOUBLE_EQ(a.at.x, 10);
  EXPECT_DOUBLE_EQ(a.at.y, 20);
  EXPECT_DOUBLE_EQ(a.height, 2.5 * 100);
  EXPECT_DOUBLE_EQ(a.width, EstimateTextWidth(u"ab１", 2, 0.25) * 100);
  EXPECT_EQ(a.anchor, kx52::preview::Anchor::BottomLeft);
  const auto& b = dl.texts[1];
  EXPECT_EQ(b.text, u"x y");  // spaces after the quote are the text's own
  EXPECT_NEAR(b.angle, 180.0, 1e-12);
  EXPECT_DOUBLE_EQ(b.height, 5 * 100);
  EXPECT_DOUBLE_EQ(b.width, EstimateTextWidth(u"x y", 4, 1) * 100);
}

// A record in another layer group is drawn in the current group's units.
TEST(Renderer, OtherLayerGroupIsScaledToTheCurrentOne) {
  const DisplayList dl = Draw({u"lg1", u"100 0 100 50", u"lg0", u"100 0 100 50"});
  ASSERT_EQ(dl.segments.size(), 2u);
  EXPECT_DOUBLE_EQ(dl.segments[0].a.x, 200);  // scale 50 shown at 100
  EXPECT_DOUBLE_EQ(dl.segments[0].b.y, 100);
  EXPECT_DOUBLE_EQ(dl.segments[1].a.x, 100);
  // A group number of more digits than any group has is no group (scale 1),
  // however many digits it runs to.
  for (const char16_t* lg : {u"lg10", u"lg100000001", u"lgFFFFFFFFFFFFFFFF1"}) {
    const DisplayList far = Draw({lg, u"1 0 1 0.5"});
    ASSERT_EQ(far.segments.size(), 1u) << platform::EncodeUtf8(lg);
    EXPECT_DOUBLE_EQ(far.segments[0].a.x, 100) << platform::EncodeUtf8(lg);
  }
}

// Arrow-like markers lie behind their point, opposite to their angle, and
// grow with their scale and the paper scale.
TEST(Renderer, MarkerPointsAlongItsAngle) {
  const DisplayList dl = Draw({u"pt 0 0 2 0 6", u"pt 0 0 1 90 10"});
  ASSERT_EQ(dl.polygons.size(), 1u);
  double minX = 0;
  for (const auto& p : dl.polygons[0].pts) minX = std::min(minX, p.x);
  EXPECT_NEAR(minX, -7.5 * 2 * 100, 1e-9);
  ASSERT_EQ(dl.segments.size(), 1u);
  const auto& s = dl.segments[0];
  EXPECT_NEAR(std::hypot(s.b.x - s.a.x, s.b.y - s.a.y), 5 * 100, 1e-9);
}

// Each end marker reaches behind its point (against its angle) exactly the
// room that the construction leaves it along the dimension line.
TEST(Renderer, MarkerFillsTheRoomOfItsEndKind) {
  for (int code = 1; code < static_cast<int>(kx52::kEndKinds.size()); ++code) {
    DisplayList dl;
    kx52::preview::AddMarker(dl, {0, 0}, 1, 0, code, 1, Pen::New, 0);
    double minX = 0;
    for (const auto& s : dl.segments) minX = std::min({minX, s.a.x, s.b.x});
    for (const auto& p : dl.polygons) {
      for (const auto& q : p.pts) minX = std::min(minX, q.x);
    }
    for (const auto& a : dl.arcs) minX = std::min(minX, a.c.x - a.r);
    EXPECT_NEAR(minX, -kx52::kEndKinds[static_cast<std::size_t>(code)].Room, 1e-12) << "code " << code;
  }
}

TEST(Renderer, PickedRecordGetsItsOwnPen) {
  const DisplayList dl = Draw({u"hd", u"0 0 0 10", u"0 0 10 0"}, 1);
  ASSERT_EQ(dl.segments.size(), 2u);
  EXPECT_EQ(dl.segments[0].pen, Pen::Picked);
  EXPECT_EQ(dl.segments[1].pen, Pen::New);
  EXPECT_EQ(dl.segments[0].record, 1);
}

TEST(Renderer, DrawsSomethingTellsDrawingRecordsApart) {
  for (std::u16string_view r : {u"0 0 1 1", u"pt 1 2", u"ci 0 0 1", u"cs 0 0 1 0 \"a", u"sl 0 0 1 0 1 1"}) {
    EXPECT_TRUE(kx52::preview::DrawsSomething(r)) << std::string(r.begin(), r.end());
  }
  for (std::u16string_view r : {u"hd", u"lg0", u"ly1", u"lc3", u"lt1", u"lw0", u"cn2", u"cn0 1 1 0 1",
                                u"cn\"$<x>", u"cc0", u"pn1", u"z3", u"pl", u"#", u"msg"}) {
    EXPECT_FALSE(kx52::preview::DrawsSomething(r)) << std::string(r.begin(), r.end());
  }
}

// The SVG keeps texts as text, escaped, and shows a message instead of a drawing.
TEST(Renderer, SvgKeepsTextsAndMessages) {
  DisplayList dl = Draw({u"0 0 100 0", u"cs 0 0 10 0 \"a<b&c"});
  dl.legend = u"寸法値 100";
  const std::string svg = kx52::preview::RenderSvg(dl, 400, 300);
  EXPECT_NE(svg.find(">a&lt;b&amp;c</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("寸法値 100</text>"), std::string::npos);
  EXPECT_NE(svg.find("<line "), std::string::npos);

  DisplayList msg;
  msg.message = u"寸法が「0」になりますので作図出来ません";
  const std::string m = kx52::preview::RenderSvg(msg, 800, 600);
  EXPECT_NE(m.find("寸法が「0」になりますので作図出来ません</text>"), std::string::npos) << m;
  EXPECT_EQ(m.find("<line "), std::string::npos);
}

// What XML cannot hold, escaped or not, never reaches the picture: control
// characters become blanks, the non-characters U+FFFE and U+FFFF the
// replacement character, in texts and font names; a long message breaks into
// lines between characters, never inside one of two code units.
TEST(Renderer, SvgHoldsOnlyCharactersXmlAllows) {
  const struct { std::u16string text; std::string shown; } cases[] = {
      {u"a\x01" u"b\tc", "a b c"},
      {u"x\uFFFFy\uFFFEz", "x\uFFFDy\uFFFDz"},
  };
  for (const auto& c : cases) {
    DisplayList dl;
    kx52::preview::Text t;
    t.width = t.height = 1;
    t.text = c.text;
    t.font = c.text;
    dl.texts.push_back(t);
    const std::string svg = kx52::preview::RenderSvg(dl, 400, 300);
    EXPECT_NE(svg.find(">" + c.shown + "</text>"), std::string::npos) << c.shown << "\n" << svg;
    EXPECT_NE(svg.find("font-family=\"'" + c.shown + "'"), std::string::npos) << c.shown << "\n" << svg;
  }
  DisplayList msg;
  // Eight characters fit a line at this width; the eighth code unit starts a pair.
  msg.message = u"1234567\U0001F600abc";
  const std::string m = kx52::preview::RenderSvg(msg, 100, 100);
  EXPECT_NE(m.find(">1234567</text>"), std::string::npos) << m;
  EXPECT_NE(m.find(">\U0001F600abc</text>"), std::string::npos) << m;
}

// A message keeps lines of eight characters in a picture too narrow for
// them, down to none at all.
TEST(Renderer, MessageInANarrowPicture) {
  DisplayList msg;
  msg.message = u"寸法が「0」になりますので作図出来ません";  // 20 characters
  for (int width : {0, 1, 31, 100}) {
    const std::string m = kx52::preview::RenderSvg(msg, width, 50);
    std::size_t lines = 0;
    for (std::size_t at = m.find("<text "); at != std::string::npos; at = m.find("<text ", at + 1)) ++lines;
    EXPECT_EQ(lines, 3u) << "width " << width;
    EXPECT_NE(m.find(">寸法が「0」にな</text>"), std::string::npos) << "width " << width;
  }
}

// Zooming about the cursor keeps the drawing point under it where it was.
TEST(Renderer, ZoomKeepsThePointUnderTheCursor) {
  kx52::preview::Box box;
  box.Add({-50, 10});
  box.Add({150, 90});
  const kx52::preview::View v = kx52::preview::Fit(box, 800, 600, 16);
  for (const kx52::preview::P cursor : {kx52::preview::P{100, 80}, kx52::preview::P{400, 300}}) {
    const kx52::preview::P under = v.ToDrawing(cursor);
    for (double factor : {1.25, 0.8, 10.0}) {
      const kx52::preview::View z = kx52::preview::ZoomAt(v, cursor, factor);
      EXPECT_DOUBLE_EQ(z.scale, v.scale * factor);
      const kx52::preview::P again = z.ToPixel(under);
      EXPECT_NEAR(again.x, cursor.x, 1e-9) << factor;
      EXPECT_NEAR(again.y, cursor.y, 1e-9) << factor;
    }
  }
}

}  // namespace
