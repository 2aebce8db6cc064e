// Indicated points 4 (the value text) and 3 (the dimension line) moved by the
// user after the host sent them: dragged in the preview, or given to
// kx52-batch with --text-at and --line-at. A move is a different click: for
// this run only, the moved point stands in the model exactly where the reader
// puts the host's "hpN x y" record, so everything downstream (the
// construction, the preview, the settings file's recorded points) sees what
// it would see had the exchange file held that point. Nothing of it is saved.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "dimension/IndicatedPoints.h"
#include "dimension/Pt.h"
#include "exchange/JwwGaibu.h"

namespace kx52 {

struct PointMove {
  bool Set = false;
  Pt At;
};

struct PointMoves {
  PointMove Text;  // indicated point 4
  PointMove Line;  // indicated point 3

  bool Any() const { return Text.Set || Line.Set; }
};

// The host's points 3 and 4 as the reader left them, kept so that a move can
// be taken back.
struct HostPoints {
  bool Taken = false;
  TJwwIndPoint Line, Text;
  Integer Count = 0;  // IPointN
};

HostPoints TakeHostPoints(const TJGdata& jg);

// IPoints[n] as the reader leaves it after a record "hpN x y" that replaces
// the host's own (or comes in addition, when the host sent no point n).
void PutIndicatedPoint(TJGdata& jg, int n, Pt at);

// The host's points again, then the moved ones in their place.
void ApplyPointMoves(TJGdata& jg, const HostPoints& host, const PointMoves& moves);

// Reads "X,Y" (a command-line argument) with the routine that reads the
// numbers of the exchange file: X and Y must each be a number as the
// exchange file writes one ("617.28", "-5", "1.5E3") and finite, with one
// comma between them. Returns what is wrong, empty when `at` was set.
std::u16string ReadPointArgument(std::u16string_view text, Pt& at);

}  // namespace kx52
