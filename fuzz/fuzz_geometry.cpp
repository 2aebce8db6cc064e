// The construction on fuzzed geometry and settings: the bytes choose the
// picked line, the indicated points, the two layer-group scales, every dialog
// setting and the flags, and are written out as an ordinary host file and
// settings file. Where the text fuzzers mostly meet the reader's edge cases,
// this one reaches the construction's: coincident points, overflowing
// products, huge and tiny scales, every end mark and number format.
//
// Each coordinate is either small (a multiple of 1/4, as drawings are) and each
// dialog number within its usual range, or, when the mutator sets one bit, any
// double at all.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/RunFlow.h"

namespace {

double Value(fuzzcheck::Bytes& in) {
  std::uint64_t bits = in.U64();
  if (bits & 1) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  return static_cast<double>(static_cast<std::int16_t>(bits >> 8)) / 4;
}

// A dialog number: within [0, top) unless the raw bit is set.
double Setting(fuzzcheck::Bytes& in, double top) {
  std::uint64_t bits = in.U64();
  if (bits & 1) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  return static_cast<double>((bits >> 8) & 0xFFFF) / 65536 * top;
}

std::string Num(double d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", d);  // "inf" and "nan" read as 0, as any rubbish does
  return buf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::Bytes in{data, size};
  const std::uint8_t flags = in.Byte();
  const std::uint8_t more = in.Byte();
  const int marks = in.Byte(), lists = in.Byte();

  const double x1 = Value(in), y1 = Value(in), x2 = Value(in), y2 = Value(in);
  const double p2x = Value(in), p2y = Value(in), p3x = Value(in), p3y = Value(in), p4x = Value(in), p4y = Value(in);
  const double curScale = Value(in), lineScale = Value(in);

  std::string host = "hs " + Num(curScale) + " " + Num(lineScale);
  for (int g = 2; g < 16; ++g) host += " 100";
  host += "\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\nlw1\r\n";
  host += (flags & 0x40) ? "cn0 2.5 3 0.5 2\r\n" : "cn3\r\n";
  if (flags & 0x20) host += "lg1\r\n";  // the picked line in the other layer group
  if (!(flags & 0x10)) host += "z3\r\n";
  if (flags & 0x08) host += "pl\r\n";
  host += Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + "\r\n";
  if (flags & 0x08) host += "1 2 3 4\r\n#\r\n";
  host += "hp1 0 0\r\nhp2 " + Num(p2x) + " " + Num(p2y) + "\r\nhp3 " + Num(p3x) + " " + Num(p3y) + "\r\nhp4 " +
          Num(p4x) + " " + Num(p4y) + "\r\n";
  if (flags & 0x80) host = "\xEF\xBB\xBF" + host;

  // g513.dat: lines 1 to 22.
  std::string dat = "\xEF\xBB\xBF" "50\r\n60\r\n";
  dat += std::to_string(marks % 12) + "\r\n" + std::to_string(marks / 12 % 12) + "\r\n";
  dat += std::to_string(lists % 11) + "\r\n" + std::to_string(lists / 11 % 9) + "\r\n" +
         std::to_string(more % 3) + "\r\n";
  dat += Num(Setting(in, 8)) + "\r\n";                     // end-mark scale
  dat += (more & 0x04) ? "(\r\n" : "\r\n";                 // prefix
  dat += (more & 0x08) ? "m\xE3\x80\x80\r\n" : "\r\n";     // suffix
  dat += Num(Value(in)) + "\r\n";                              // text gap, any sign
  dat += Num(Setting(in, 16)) + "\r\n" + Num(Setting(in, 16)) + "\r\n";  // gap, overshoot
  dat += Num(Setting(in, 16)) + "\r\n" + Num(Setting(in, 180)) + "\r\n";  // arrow length and angle
  dat += Num(Setting(in, 16)) + "\r\n";                                    // reverse overshoot
  dat += std::to_string((more >> 4) & 1) + "\r\n" + std::to_string((more >> 5) & 1) + "\r\n";
  for (int bit = 0; bit < 4; ++bit) dat += std::to_string((flags >> bit) & 1) + "\r\n";  // the check boxes
  (void)in.Rest();

  const std::u16string dir = fuzzfiles::FreshFolder(u"geometry");
  fuzzflow::RunAndCheck(dir, host, dat, false);
  return 0;
}
