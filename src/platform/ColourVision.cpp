// CIEDE2000 after Sharma, Wu and Dalal's notes; the simulation matrices as Machado et al. publish
// them for severity 1.0.
#include "platform/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;
// Each row of the three matrices sums to 1 within rounding, so greys, white and black come through
// a simulation unchanged.
constexpr Matrix PROTAN{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTAN{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITAN{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
constexpr double PI = 3.14159265358979323846;

// In single precision, far finer than a colour's 8 bits. The page reaches this file only through
// the contrast of text and symbols (ToSrgb and the colour distances serve the level check, which
// it leaves out), so its one double pow was this one: the float pow is there for sound and art.
double ToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow(static_cast<float>((c + 0.055) / 1.055), 2.4f);
}
double ToSrgb(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

std::array<double, 3> Linear(const Color& c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }

std::array<double, 3> SimulateLinear(std::array<double, 3> rgb, Vision vision) {
  const Matrix* m = vision == Vision::PROTAN ? &PROTAN : vision == Vision::DEUTAN ? &DEUTAN
                  : vision == Vision::TRITAN ? &TRITAN : nullptr;
  if (!m) return rgb;
  std::array<double, 3> out{};
  // The negative weights can push a channel out of range: pure blue under PROTAN gives red
  // -0.204868, which becomes 0.
  for (int i = 0; i < 3; ++i)
    out[i] = std::clamp((*m)[i][0] * rgb[0] + (*m)[i][1] * rgb[1] + (*m)[i][2] * rgb[2], 0.0, 1.0);
  return out;
}

std::array<double, 3> Lab(const std::array<double, 3>& rgb) {
  // Takes linear RGB, not sRGB. Dividing by the white point (here and for z) brings white to x = y
  // = z = 1, so it lands on L 100 with a and b at 0.
  const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
  // The straight piece replaces the cube root near black, where that is too steep; both give 6/29
  // at the threshold, so there is no jump.
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Radians(double degrees) { return degrees * PI / 180; }
double Degrees(double radians) { return radians * 180 / PI; }

double Ciede2000(const std::array<double, 3>& p, const std::array<double, 3>& q) {
  const double cBar = (std::hypot(p[1], p[2]) + std::hypot(q[1], q[2])) / 2;
  const double c7 = std::pow(cBar, 7);
  // Close to 0.5 for greyish pairs and falling towards 0 for vivid ones, so a is stretched mostly
  // near grey. The 25^7 term also keeps the divisor above zero when both colours are grey.
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
  const double c1 = std::hypot(a1, p[2]), c2 = std::hypot(a2, q[2]);
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
  const double dL = q[0] - p[0], dC = c2 - c1;
  double dh = 0;
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    // Goes the short way round the hue circle: from 350 to 10 the difference is -340, which
    // becomes 20.
    if (dh > 180) dh -= 360;
    else if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
  const double lBar = (p[0] + q[0]) / 2, cBarP = (c1 + c2) / 2;
  // A grey has hue 0 here, so when either colour is grey the plain sum is the other one's hue and
  // must not be halved.
  double hBar = h1 + h2;
  if (c1 * c2 != 0) {
    hBar = (h1 + h2) / 2;
    // Hues more than 180 apart average on the wrong side: 350 and 10 give 180, turned to 0.
    if (std::abs(h1 - h2) > 180) hBar += hBar < 180 ? 180 : -180;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hBar - 30)) + 0.24 * std::cos(Radians(2 * hBar)) +
                   0.32 * std::cos(Radians(3 * hBar + 6)) - 0.20 * std::cos(Radians(4 * hBar - 63));
  // A bell around hue 275, the blues; elsewhere it fades out and the rotation term rT goes with
  // it.
  const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
  const double cp7 = std::pow(cBarP, 7);
  const double rC = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
  // The weights divide the differences below: sL is 1 at mid lightness and about 1.75 at L 0 or
  // 100, so the same step counts for less there.
  const double sL = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
  const double sC = 1 + 0.045 * cBarP, sH = 1 + 0.015 * cBarP * t;
  const double rT = -std::sin(Radians(2 * dTheta)) * rC;
  return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

double Luminance(const Color& c) {
  const auto l = Linear(c);
  return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}
}  // namespace

const char* VisionName(Vision vision) {
  switch (vision) {
    case Vision::PROTAN: return "protan";
    case Vision::DEUTAN: return "deutan";
    case Vision::TRITAN: return "tritan";
    default: return "normal";
  }
}

Color SimulateVision(const Color& colour, Vision vision) {
  const auto s = SimulateLinear(Linear(colour), vision);
  return {static_cast<float>(ToSrgb(s[0])), static_cast<float>(ToSrgb(s[1])), static_cast<float>(ToSrgb(s[2])), colour.a};
}

double ColourDistance(const Color& a, const Color& b, Vision vision) {
  // Stays in linear RGB from simulation to Lab, so nothing is encoded to sRGB and back on the way.
  return Ciede2000(Lab(SimulateLinear(Linear(a), vision)), Lab(SimulateLinear(Linear(b), vision)));
}

double ContrastRatio(const Color& a, const Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Lighter over darker, so the order of the arguments does not matter. The 0.05 keeps black from
  // dividing by zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
