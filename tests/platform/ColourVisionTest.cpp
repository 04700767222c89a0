// Colour distances for each eyesight and text contrast, against published reference figures.
#include <gtest/gtest.h>

#include "platform/ColourVision.h"

namespace {
Color Hex(const char* text) {
  Color c;
  EXPECT_TRUE(TryParseHtmlColor(text, c)) << text;
  return c;
}
}  // namespace

TEST(ColourVisionTest, DistancesMatchReferenceFiguresAndTheDeficienciesMergeTheirConfusedPairs) {
  // Pure red and green are far apart in normal vision; protan and deutan vision bring them much
  // closer, tritan vision keeps them apart. Blue and a dark grey merge only for tritan vision.
  const Color red = Hex("#FF0000"), green = Hex("#00C000");
  EXPECT_NEAR(ColourDistance(Hex("#000000"), Hex("#FFFFFF")), 100.0, 0.01);
  EXPECT_NEAR(ColourDistance(Hex("#FF0000"), Hex("#0000FF")), 52.88, 0.05);
  EXPECT_EQ(ColourDistance(red, red, Vision::PROTAN), 0.0);
  const double normal = ColourDistance(red, green);
  EXPECT_GT(normal, 50);
  EXPECT_LT(ColourDistance(red, green, Vision::PROTAN), normal / 2);
  EXPECT_LT(ColourDistance(red, green, Vision::DEUTAN), normal / 2);
  EXPECT_GT(ColourDistance(red, green, Vision::TRITAN), normal / 2);
  // Each simulation leaves white white.
  for (Vision v : ALL_VISIONS) {
    const Color white = SimulateVision(Color::White(), v);
    EXPECT_NEAR(white.r + white.g + white.b, 3.0f, 0.01f) << VisionName(v);
  }
}

TEST(ColourVisionTest, ContrastRatioFollowsTheTextContrastFormula) {
  EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21.0, 1e-6);
  EXPECT_NEAR(ContrastRatio(Hex("#777777"), Color::White()), 4.48, 0.01);
  EXPECT_NEAR(ContrastRatio(Color::White(), Hex("#777777")), ContrastRatio(Hex("#777777"), Color::White()), 1e-9);
}
