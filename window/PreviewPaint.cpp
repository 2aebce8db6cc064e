// The preview window's paint: the page that LayOutPreview (preview/PreviewPage.h) lays out, drawn
// with GDI off screen and copied in one go (no flicker).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "preview/PreviewFrame.h"
#include "preview/PreviewLegend.h"
#include "preview/PreviewPage.h"
#include "window/PreviewPixels.h"
#include "window/PreviewWindow.h"
#include "window/WideText.h"
#include "drawing/Style.h"

namespace kx52::win32 {
namespace {

// A pen for a host line type: dashes in paper millimetres, shown at the view's scale.
HPEN MakePen(preview::Pen pen, int ltp, double pxPerMm, int width) {
  // A geometric pen takes its colour from a brush description, not from a colour argument as
  // CreatePen does.
  LOGBRUSH lb{BS_SOLID, Rgb(preview::PenColour(pen)), 0};
  const std::vector<double> dash = preview::DashPattern(ltp);
  if (dash.empty()) return ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, width, &lb, 0, nullptr);
  std::vector<DWORD> style;
  // Each length is rounded to whole pixels but never below 1, so a short dash or gap survives when
  // zoomed far out: 0.1 mm at 3 pixels per mm is 0.3, rounds to 0 and is raised to 1.
  for (double d : dash) style.push_back(static_cast<DWORD>(std::max(1.0, std::round(d * pxPerMm))));
  return ::ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, width, &lb,
                        static_cast<DWORD>(style.size()), style.data());
}

// The height is passed negated because GDI reads a negative height as the size of the characters
// themselves, and a positive one as the cell including its internal leading. The caller deletes
// the font after selecting it out.
HFONT UiFont(int height, DWORD charset, DWORD quality) {
  return ::CreateFontW(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, charset, 0, 0, quality, 0, L"MS UI Gothic");
}

void FillPaper(HDC dc, const RECT& r) {
  HBRUSH paper = ::CreateSolidBrush(Rgb(preview::kPaper));
  ::FillRect(dc, &r, paper);
  ::DeleteObject(paper);
}

// Draws `text` at (x, y) in `ink`; returns the x where the next text goes.
int Write(HDC dc, int x, int y, std::u16string_view text, std::uint32_t ink) {
  // The length handed to GDI must be that of the converted string, so both calls below use `w` and
  // not `text`.
  const std::wstring w = Wide(text);
  ::SetTextColor(dc, Rgb(ink));
  ::TextOutW(dc, x, y, w.c_str(), static_cast<int>(w.size()));
  SIZE sz{};
  ::GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &sz);
  // The extent is measured in the font now selected, and it marks the end of the text only under
  // left alignment. PaintLegend chains its runs this way; PaintMessage centres its lines and
  // ignores the result.
  return x + sz.cx;
}

// A point's cross of `half` pixels about `at`, in the pen selected.
void Cross(HDC dc, preview::P at, int half) {
  const POINT c = {static_cast<LONG>(at.x), static_cast<LONG>(at.y)};
  // Polyline leaves out the last pixel of a line, so the far end goes one pixel further. With
  // `half` 3 about (10, 10) the stroke runs from (7, 7) towards (14, 14) and its last drawn pixel
  // is (13, 13), which keeps the cross symmetrical.
  const POINT a[2] = {{c.x - half, c.y - half}, {c.x + half + 1, c.y + half + 1}};
  const POINT b[2] = {{c.x - half, c.y + half}, {c.x + half + 1, c.y - half - 1}};
  ::Polyline(dc, a, 2);
  ::Polyline(dc, b, 2);
}

}  // namespace

// Paints the whole client area into a bitmap each time, whatever part is invalid; BeginPaint's
// clipping limits the final copy to the invalid part. Teardown runs in reverse order because a
// bitmap cannot be deleted while it is selected into a DC.
void PreviewWindow::OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  RECT r{};
  ::GetClientRect(hwnd, &r);
  HDC mem = ::CreateCompatibleDC(dc);
  // The bitmap is made from the window's DC, since a new memory DC holds a monochrome bitmap and
  // would yield another. A client area of zero width or height is raised to 1 because GDI answers
  // a zero size with a monochrome bitmap too.
  HBITMAP bmp = ::CreateCompatibleBitmap(dc, std::max<LONG>(r.right, 1), std::max<LONG>(r.bottom, 1));
  HGDIOBJ old = ::SelectObject(mem, bmp);
  Paint(mem, r);
  ::BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
  ::SelectObject(mem, old);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  ::EndPaint(hwnd, &ps);
}

// Does more than draw: it lays out the page from the current state and stores the result in
// `plan_` and `view_`. The mouse code tests clicks against that plan, so what a click finds is
// what was last painted. Handlers therefore just change the state and invalidate the window.
void PreviewWindow::Paint(HDC dc, const RECT& client) {
  FillPaper(dc, client);
  ::SetBkMode(dc, TRANSPARENT);
  PageRequest request;
  request.width = client.right;
  request.height = client.bottom;
  request.dpi = Dpi();
  request.rule = rule_;
  request.view = view_;
  request.overview = !overviewHidden_;
  request.snap = drag_.snap;
  request.keepTextInSight = keepInSight_;  // after a drop or a change in the dialog
  // The request serves a single paint. Left set, it would go on asking for the text to be in sight
  // in later paints, even while the user pans away from it.
  keepInSight_ = false;
  plan_ = LayOutPreview(preview_, request);
  const preview::Page& page = plan_.page;
  HFONT uiFont = UiFont(page.legendSize, SHIFTJIS_CHARSET, CLEARTYPE_QUALITY);
  HGDIOBJ oldFont = ::SelectObject(dc, uiFont);
  if (!preview_.list.Drawing()) {
    PaintMessage(dc, page);
  } else {
    // The layout may settle on another view than the one requested, so it is taken over before any
    // painter or pixel conversion uses `view_`. When a message shows, this is skipped and the
    // former view stays for the drawing's return.
    view_ = plan_.view;
    PaintPoints(dc);  // under the records
    PaintRecords(dc);
    PaintTexts(dc);
    PaintGuides(dc);
    PaintOverview(dc);
    // The drawing stops above the legend.
    if (page.band > 0) FillPaper(dc, RECT{client.left, client.bottom - page.band, client.right, client.bottom});
    PaintLegend(dc);
  }
  ::SelectObject(dc, oldFont);
  ::DeleteObject(uiFont);
}

// What OK would say, instead of a drawing.
void PreviewWindow::PaintMessage(HDC dc, const preview::Page& page) {
  ::SetTextAlign(dc, TA_CENTER | TA_BASELINE);
  for (const preview::MessageLine& line : preview::LayOutMessage(page, preview_.list.message)) {
    Write(dc, static_cast<int>(std::lround(line.at.x)), static_cast<int>(std::lround(line.at.y)), line.text,
          preview::kMessageInk);
  }
}

void PreviewWindow::PaintRecords(HDC dc) {
  const preview::DisplayList& list = preview_.list;
  // Pixels per drawing unit times drawing units per paper millimetre. With a paper scale of 50 and
  // a view scale of 0.1 this is 5 pixels per mm, so a 3 mm dash becomes 15 pixels.
  const double pxPerMm = list.paperScale * view_.scale;
  // The width follows the DPI and not the zoom, so lines stay equally thin at any view scale.
  const int penWidth = std::max(1, Scaled(1));
  // Wraps one record's drawing in its own pen. The old pen is selected back before the delete, as
  // GDI objects must not be deleted while in use.
  auto withPen = [&](preview::Pen pen, int ltp, auto draw) {
    HPEN p = MakePen(pen, ltp, pxPerMm, penWidth);
    HGDIOBJ old = ::SelectObject(dc, p);
    draw();
    ::SelectObject(dc, old);
    ::DeleteObject(p);
  };
  for (const preview::Polygon& poly : list.polygons) {
    std::vector<POINT> pts;
    for (preview::P q : poly.pts) pts.push_back(Px(view_, q));
    // An unfilled polygon gets the stock hollow brush, which leaves what lies beneath visible.
    // `brush` stays null in that case, so the stock object is not deleted below.
    HBRUSH brush = poly.filled ? ::CreateSolidBrush(Rgb(preview::PenColour(poly.pen))) : nullptr;
    HGDIOBJ oldBrush = ::SelectObject(dc, brush != nullptr ? brush : ::GetStockObject(NULL_BRUSH));
    withPen(poly.pen, 1, [&] { ::Polygon(dc, pts.data(), static_cast<int>(pts.size())); });
    ::SelectObject(dc, oldBrush);
    if (brush != nullptr) ::DeleteObject(brush);
  }
  for (const preview::Arc& a : list.arcs) {
    std::vector<POINT> pts;
    for (preview::P q : preview::ArcPoints(a, 72)) pts.push_back(Px(view_, q));
    withPen(a.pen, a.ltp, [&] { ::Polyline(dc, pts.data(), static_cast<int>(pts.size())); });
  }
  for (const preview::Segment& s : list.segments) {
    if (s.pen == preview::Pen::Point) continue;  // the crosses, drawn by PaintPoints
    const POINT p[2] = {Px(view_, s.a), Px(view_, s.b)};
    withPen(s.pen, s.ltp, [&] { ::Polyline(dc, p, 2); });
  }
}

void PreviewWindow::PaintTexts(HDC dc) {
  for (const preview::Text& t : preview_.list.texts) {
    const int height = static_cast<int>(std::lround(t.height * view_.scale));
    // A height of 0 would make GDI choose a default size, so text too small to see would appear
    // large instead of vanishing. A height of 2.5 units at scale 0.1 is 0.25 pixels, rounds to 0
    // and is skipped. The upper limit bounds the font size at high zoom.
    if (height < 1 || height > 4000) continue;
    const std::wstring text = Wide(t.text);
    const std::wstring face = Wide(t.font);
    // GDI takes angles in tenths of a degree: 12.5 becomes 125. The same value serves as
    // escapement and orientation, so the characters turn together with their baseline.
    const int esc = static_cast<int>(std::lround(t.angle * 10));
    auto font = [&](int width) {
      return ::CreateFontW(-height, width, esc, esc, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                           ANTIALIASED_QUALITY, 0, face.c_str());
    };
    // Width 0 lets GDI pick the natural width for this height; the text is measured with it before
    // the final font is made.
    HFONT f = font(0);
    HGDIOBJ of = ::SelectObject(dc, f);
    // Stretch the characters to the host's width for this text type.
    SIZE sz{};
    TEXTMETRICW tm{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &sz);
    ::GetTextMetricsW(dc, &tm);
    const double want = t.width * view_.scale;
    // Empty text measures 0 and would divide by zero below; it keeps the natural font, as does a
    // text without a positive target width.
    if (sz.cx > 0 && want > 0) {
      ::SelectObject(dc, of);
      ::DeleteObject(f);
      // Scales the average character width by wanted over measured width: an average of 10, a
      // measured 200 and a wanted 150 give 7.5, rounded to 8. Whole pixels make the fit
      // approximate. The minimum of 1 matters because 0 would mean the natural width again.
      f = font(std::max(1, static_cast<int>(std::lround(tm.tmAveCharWidth * want / sz.cx))));
      of = ::SelectObject(dc, f);
    }
    ::SetTextColor(dc, Rgb(preview::PenColour(t.pen)));
    ::SetTextAlign(dc, TA_BASELINE | (t.anchor == preview::Anchor::BottomCentre ? TA_CENTER : TA_LEFT));
    const POINT at = Px(view_, t.at);
    ::TextOutW(dc, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
    ::SelectObject(dc, of);
    ::DeleteObject(f);
  }
}

// The crosses and labels of the indicated points where the page placed them
// (none on the value text), a fixed number of pixels whatever the zoom.
void PreviewWindow::PaintPoints(HDC dc) {
  const int half = plan_.crossHalf;
  const COLORREF ink = Rgb(preview::PenColour(preview::Pen::Point));
  HPEN pen = ::CreatePen(PS_SOLID, 1, ink);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  HFONT font = UiFont(plan_.labelSize, DEFAULT_CHARSET, ANTIALIASED_QUALITY);
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  ::SetTextColor(dc, ink);
  ::SetTextAlign(dc, TA_LEFT | TA_TOP);
  for (const preview::PointMark& m : plan_.points) {
    // A point without a cross loses its label too.
    if (!m.cross) continue;
    Cross(dc, m.at, half);
    if (m.label.empty()) continue;
    const std::wstring label = Wide(m.label);
    ::TextOutW(dc, static_cast<int>(m.labelBox.x1), static_cast<int>(m.labelBox.y1), label.c_str(),
               static_cast<int>(label.size()));
  }
  // The markers of the points out of sight: a filled arrow and its words.
  HBRUSH fill = ::CreateSolidBrush(ink);
  // The outline pen selected above has the same ink, so each arrow comes out in one solid colour.
  HGDIOBJ oldBrush = ::SelectObject(dc, fill);
  for (const preview::OffviewMark& m : plan_.offview) {
    POINT arrow[3];
    for (std::size_t i = 0; i < 3; ++i) {
      arrow[i] = {static_cast<LONG>(std::lround(m.arrow[i].x)), static_cast<LONG>(std::lround(m.arrow[i].y))};
    }
    ::Polygon(dc, arrow, 3);
    if (m.label.empty()) continue;
    const std::wstring label = Wide(m.label);
    ::TextOutW(dc, static_cast<int>(m.labelBox.x1), static_cast<int>(m.labelBox.y1), label.c_str(),
               static_cast<int>(label.size()));
  }
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(fill);
  ::SelectObject(dc, oldFont);
  ::DeleteObject(font);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);
}

// The short dashed guide of the snap the drag stands at.
void PreviewWindow::PaintGuides(HDC dc) {
  if (plan_.guides.empty()) return;
  LOGBRUSH lb{BS_SOLID, Rgb(preview::kGuideInk), 0};
  // Dash and gap are scaled by DPI alone, unlike the records' dashes, so the guide looks the same
  // at every zoom.
  const DWORD dash[2] = {static_cast<DWORD>(Scaled(3)), static_cast<DWORD>(Scaled(2))};
  HPEN pen = ::ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, std::max(1, Scaled(1)), &lb, 2, dash);
  HGDIOBJ old = ::SelectObject(dc, pen);
  for (const preview::Guide& g : plan_.guides) {
    const POINT p[2] = {{static_cast<LONG>(std::lround(g.a.x)), static_cast<LONG>(std::lround(g.a.y))},
                        {static_cast<LONG>(std::lround(g.b.x)), static_cast<LONG>(std::lround(g.b.y))}};
    ::Polyline(dc, p, 2);
  }
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

// The whole drawing and the context in a corner, small, each record in its
// pen, with the crosses of points 2 and 3, the value text's box and the part
// shown outlined.
void PreviewWindow::PaintOverview(HDC dc) {
  // Everything here is mapped through the overview's own view, `o.view`; using `view_` would draw
  // the records at the detail's scale.
  const preview::Overview& o = plan_.overview;
  if (!o.Shown()) return;
  const RECT frame = {static_cast<LONG>(o.frame.x1), static_cast<LONG>(o.frame.y1), static_cast<LONG>(o.frame.x2),
                      static_cast<LONG>(o.frame.y2)};
  FillPaper(dc, frame);
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  // Saved after the hollow brush is selected and before the clip and the pens. RestoreDC thus
  // lifts the clip but keeps the brush, so the two rectangles drawn afterwards leave the
  // overview's content visible.
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, frame.left, frame.top, frame.right, frame.bottom);
  HPEN pens[] = {::CreatePen(PS_SOLID, 1, Rgb(preview::PenColour(preview::Pen::Picked))),
                 ::CreatePen(PS_SOLID, 1, Rgb(preview::PenColour(preview::Pen::New))),
                 ::CreatePen(PS_SOLID, 1, Rgb(preview::PenColour(preview::Pen::Point)))};
  // Any pen other than Picked and New falls to the third entry, the colour of the points.
  auto penOf = [&](preview::Pen p) { return pens[p == preview::Pen::Picked ? 0 : p == preview::Pen::New ? 1 : 2]; };
  HGDIOBJ oldPen = ::SelectObject(dc, pens[0]);
  const preview::DisplayList& list = preview_.list;
  for (const preview::Segment& sg : list.segments) {
    if (sg.pen == preview::Pen::Point) continue;
    ::SelectObject(dc, penOf(sg.pen));
    const POINT p[2] = {Px(o.view, sg.a), Px(o.view, sg.b)};
    ::Polyline(dc, p, 2);
  }
  for (const preview::Polygon& poly : list.polygons) {
    ::SelectObject(dc, penOf(poly.pen));
    // Filled polygons appear as outlines here too, because the hollow brush is still selected.
    std::vector<POINT> pts;
    for (preview::P q : poly.pts) pts.push_back(Px(o.view, q));
    ::Polygon(dc, pts.data(), static_cast<int>(pts.size()));
  }
  for (const preview::Arc& a : list.arcs) {
    ::SelectObject(dc, penOf(a.pen));
    std::vector<POINT> pts;
    for (preview::P q : preview::ArcPoints(a, 36)) pts.push_back(Px(o.view, q));
    ::Polyline(dc, pts.data(), static_cast<int>(pts.size()));
  }
  if (o.hasText) {
    ::SelectObject(dc, pens[1]);
    POINT box[5];
    for (std::size_t i = 0; i < 5; ++i) {
      // The fifth point wraps round to corner 0, since Polyline does not close the figure by
      // itself.
      box[i] = {static_cast<LONG>(std::lround(o.text[i % 4].x)), static_cast<LONG>(std::lround(o.text[i % 4].y))};
    }
    ::Polyline(dc, box, 5);
  }
  ::SelectObject(dc, pens[2]);
  for (const preview::PointMark& m : o.points) Cross(dc, m.at, o.crossHalf);
  ::RestoreDC(dc, saved);
  // The border comes after the records and outside their clip, so no record overdraws it.
  HPEN grey = ::CreatePen(PS_SOLID, 1, Rgb(preview::kOverviewInk));
  ::SelectObject(dc, grey);
  ::Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
  // Rectangle excludes its right and bottom edges, hence the added 1 below: a detail ending at x
  // 120 has its right side drawn on pixel 120.
  HPEN red = ::CreatePen(PS_SOLID, 1, Rgb(preview::kDetailInk));
  ::SelectObject(dc, red);
  ::Rectangle(dc, static_cast<int>(o.detail.x1), static_cast<int>(o.detail.y1), static_cast<int>(o.detail.x2) + 1,
              static_cast<int>(o.detail.y2) + 1);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(grey);
  ::DeleteObject(red);
  // These can go only now: RestoreDC and the selection of `oldPen` have left none of them in the
  // DC.
  for (HPEN p : pens) ::DeleteObject(p);
}

// The legend under the drawing, in the page's legend font.
void PreviewWindow::PaintLegend(HDC dc) {
  ::SetTextAlign(dc, TA_LEFT | TA_BASELINE);
  for (std::size_t i = 0; i < plan_.legend.size(); ++i) {
    // Each legend line starts again at the margin, and every run then begins where Write says the
    // one before it ended.
    int x = plan_.page.margin;
    for (const LegendRun& run : plan_.legend[i]) {
      x = Write(dc, x, plan_.page.Baseline(static_cast<int>(i)), run.Text, run.Ink);
    }
  }
}

}  // namespace kx52::win32
