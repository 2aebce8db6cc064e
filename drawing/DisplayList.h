// The picture of a list of host records: segments, polygons, arcs and texts in
// drawing coordinates (the current layer group's units, y up), built from the
// record lines the tool writes for the host. This is the one place that knows
// how each record kind looks; the SVG and GDI back ends only draw its items.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kx52::preview {

struct P {
  double x = 0.0;
  double y = 0.0;
};

// Which pen an item is drawn with: the picked line as it comes back, what the
// tool adds, and the marks of the indicated points.
enum class Pen { Picked, New, Point };

struct Segment {
  P a, b;
  int ltp = 1;       // host line type, 1 solid
  Pen pen = Pen::New;
  int record = -1;   // index of the record line it comes from; -1 for none
};

// A closed outline; solids and filled markers are filled.
struct Polygon {
  std::vector<P> pts;
  bool filled = false;
  Pen pen = Pen::New;
  int record = -1;
};

// A circle or an arc (elliptic when ratio != 1), angles in degrees counter-
// clockwise from the x axis before the tilt; full circle when sweep is 360.
struct Arc {
  P c;
  double r = 0.0;
  double start = 0.0, sweep = 360.0;
  double ratio = 1.0, tilt = 0.0;
  int ltp = 1;
  Pen pen = Pen::New;
  int record = -1;
};

// Where `at` lies on the text's box, as read along its direction.
enum class Anchor { BottomLeft, BottomCentre };

struct Text {
  P at;                   // the record's start point: bottom left of the box
  double angle = 0.0;     // degrees
  double width = 0.0;     // the box's length along the text, drawing units
  double height = 0.0;    // character height, drawing units
  Anchor anchor = Anchor::BottomLeft;
  std::u16string text;
  std::u16string font;    // the record's font name, without the host's <>
  Pen pen = Pen::New;
  int record = -1;
};

// The corners of a text's box on the drawing: the baseline's start and end,
// then the top's end and start.
std::array<P, 4> TextCorners(const Text& t);

struct Box {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool empty = true;
  void Add(P p);
};

struct DisplayList {
  std::vector<Segment> segments;
  std::vector<Polygon> polygons;
  std::vector<Arc> arcs;
  std::vector<Text> texts;
  std::u16string legend;   // a line under the drawing
  std::u16string message;  // instead of a drawing: what the tool would say
  double paperScale = 1.0; // drawing units per paper millimetre (dash lengths, crosses)

  Box Bounds() const;
  bool Drawing() const { return message.empty(); }
};

// What the records need besides themselves: the header of the exchange.
struct RecordContext {
  std::array<double, 16> groupScale{};    // LGrpScale
  int currentGroup = 0;                   // the picture's units
  std::array<double, 11> typeWidth{};     // text types 1..10: W, H, D in paper mm
  std::array<double, 11> typeHeight{};
  std::array<double, 11> typeSpacing{};
  int pickedRecord = -1;                  // this record is the picked line coming back
};

// Appends the picture of `records` (one host record per entry) to `out`.
void AddRecords(const std::vector<std::u16string>& records, const RecordContext& ctx,
                DisplayList& out);

// A small cross at p for an indicated point.
void AddCross(DisplayList& out, P p);

// True for a record that draws something: an entity row of the host's record
// table (exchange/RecordTable.h) other than a block reference; false for
// header, attribute and framing records ("lg", "lc", "z3", "hd", "pl", "#",
// "msg" ...) and for whatever the host would ignore.
bool DrawsSomething(std::u16string_view record);

// The dash pattern of a host line type in paper millimetres (dash, gap, ...);
// empty for a solid line.
std::vector<double> DashPattern(int ltp);

// The arc (or ellipse, turned by its tilt) as `steps` straight pieces, in
// drawing coordinates: steps + 1 points from its start to its end.
std::vector<P> ArcPoints(const Arc& a, int steps);

}  // namespace kx52::preview
