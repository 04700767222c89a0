// The page's sinf, cosf and tanf without the C library's 2.7 KB table of the digits of 2/pi: that
// table only reduces angles beyond 2^28 * pi/2 radians, which the game never turns through. Every
// smaller angle (all the game uses) goes the library's own short way, to the very same result.
#include <cmath>

// Called by the library's float reduction (__rem_pio2f) for |angle| = x[0] * 2^e0 above 2^28 * pi/2
// only; defining it here keeps the library's version, and its table, out of the link. Returns the
// quadrant, and the rest in y[0]: from a double remainder, rough out there but always in range.
extern "C" int __rem_pio2_large(double* x, double* y, int e0, int /*nx*/, int /*prec*/) {
  constexpr double HALF_PI = 1.57079632679489661923;
  const double rest = std::fmod(std::ldexp(x[0], e0), 4 * HALF_PI);
  const double quadrant = std::floor(rest / HALF_PI + 0.5);
  y[0] = rest - quadrant * HALF_PI;
  return static_cast<int>(quadrant);
}
