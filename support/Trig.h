// sin, cos and atan2 that give the same bits on every build.
//
// glibc, the Windows C runtime and Wine's runtime are separate implementations
// and x87 fcos is visibly wrong near pi/2, so the geometry carries its own:
// computed in long double with careful argument reduction and rounded once to
// double, they return the correctly rounded result in all but the rarest cases.
#pragma once

namespace trig {

double Sin(double x);
double Cos(double x);
double Atan2(double y, double x);

}  // namespace trig
