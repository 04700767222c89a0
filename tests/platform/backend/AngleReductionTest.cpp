// The page's reduction of huge angles (src/platform/backend/web/AngleReduction.cpp, built into the
// page only; compiled into the tests here from its source): the quadrant and rest it gives must
// make the sine of the angle, close to it just past where it takes over, and in range beyond.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/web/AngleReduction.cpp"

TEST(AngleReduction, HugeAnglesGiveTheirSineNearAndStayInRangeFar) {
  struct Case {
    float angle;
    double tolerance;  // of the sine; 2 where only the range is promised
  };
  for (const Case c : {Case{4.3e8f, 1e-5}, Case{-9.9e8f, 1e-5}, Case{1e30f, 2.0}, Case{-3.4e38f, 2.0}}) {
    // As the library's float reduction hands it over: a mantissa in [2^23, 2^24) and a power of 2.
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(static_cast<double>(c.angle)), &exponent);
    double x[1] = {std::ldexp(mantissa, 24)}, y[1] = {0};
    const int quadrant = __rem_pio2_large(x, y, exponent - 24, 1, 0);
    EXPECT_LE(std::fabs(y[0]), 0.7854 + 1e-9) << c.angle;  // at most pi/4 either way
    EXPECT_TRUE(quadrant >= 0 && quadrant <= 4) << c.angle;
    const double sine = (quadrant & 1 ? std::cos(y[0]) : std::sin(y[0])) * (quadrant & 2 ? -1 : 1);
    EXPECT_NEAR(sine, std::sin(std::fabs(static_cast<double>(c.angle))), c.tolerance) << c.angle;
  }
}

TEST(AngleReduction, DoubleAnglesInPiecesGiveTheirSineWithNothingLeftInTheSecondOutput) {
  for (const double angle : {2.0e6, -7.77e9}) {
    // As the library's double reduction hands it over: 24-bit pieces below a power of 2.
    int exponent = 0;
    std::frexp(std::fabs(angle), &exponent);
    const int e0 = exponent - 24;
    double z = std::ldexp(std::fabs(angle), -e0), x[3] = {}, y[2] = {9, 9};
    for (double& piece : x) {
      piece = std::floor(z);
      z = (z - piece) * 16777216.0;
    }
    const int quadrant = __rem_pio2_large(x, y, e0, 3, 1);
    EXPECT_EQ(y[1], 0.0) << angle;
    const double sine = (quadrant & 1 ? std::cos(y[0]) : std::sin(y[0])) * (quadrant & 2 ? -1 : 1);
    EXPECT_NEAR(sine, std::sin(std::fabs(angle)), 1e-6) << angle;
  }
}
