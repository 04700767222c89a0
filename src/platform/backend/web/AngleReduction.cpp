// The page's sinf, cosf and tanf without the C library's 2.7 KB table of the digits of 2/pi: that
// table only reduces angles beyond 2^28 * pi/2 radians, which the game never turns through. Every
// smaller angle (all the game uses) goes the library's own short way, to the very same result.
#include <cmath>

// Called by the library's reductions for huge angles only: |angle| = sum of x[i] * 2^(e0 - 24 i),
// nx pieces of 24 bits (one from the float reduction, up to three from the double one). Returns the
// quadrant, and the rest in y: y[0] for the float reduction (prec 0), y[0] + y[1] for the double
// one, so y[1] is 0 there. From a double remainder, rough out there but always in range.
extern "C" int __rem_pio2_large(double* x, double* y, int e0, int nx, int prec) {
  constexpr double HALF_PI = 1.57079632679489661923;
  double angle = 0;
  for (int i = 0; i < nx; ++i) angle += std::ldexp(x[i], e0 - 24 * i);
  const double rest = std::fmod(angle, 4 * HALF_PI);
  const double quadrant = std::floor(rest / HALF_PI + 0.5);
  y[0] = rest - quadrant * HALF_PI;
  const int outputs = prec == 0 ? 1 : prec == 3 ? 3 : 2;
  for (int i = 1; i < outputs; ++i) y[i] = 0;
  return static_cast<int>(quadrant);
}
