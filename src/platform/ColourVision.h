// How far apart two colours look to people with each kind of eyesight: CIEDE2000 in CIELAB,
// after the colour-vision deficiencies of Machado, Oliveira and Fernandes (2009, severity 1.0)
// are simulated in linear RGB. Also the WCAG contrast ratio of text on a background.
#pragma once
#include <array>

#include "platform/Color.h"

enum class Vision { NORMAL, PROTAN, DEUTAN, TRITAN };
inline constexpr std::array<Vision, 4> ALL_VISIONS{Vision::NORMAL, Vision::PROTAN, Vision::DEUTAN, Vision::TRITAN};
const char* VisionName(Vision vision);

// The colour as `vision` sees it (alpha kept).
Color SimulateVision(const Color& colour, Vision vision);
// CIEDE2000 between the two colours as `vision` sees them.
double ColourDistance(const Color& a, const Color& b, Vision vision = Vision::NORMAL);
// WCAG 2 contrast ratio, 1 to 21.
double ContrastRatio(const Color& a, const Color& b);
