// The outline colour of scene labels.
#include "platform/render/TextLabel3D.h"

#include "platform/ColourVision.h"

namespace {
constexpr double MIN_TEXT_CONTRAST = 4.5;
}

Color LabelOutlineColor(const Color& letters, double minContrast) {
  Color shade{0.1f + 0.2f * letters.r, 0.08f + 0.2f * letters.g, 0.18f + 0.2f * letters.b, letters.a};
  // Each round multiplies the shade already darkened, so two rounds leave 0.8 * 0.6 = 0.48 of it.
  for (float k = 0.8f; ContrastRatio(letters, shade) < minContrast && k > 0.0f; k -= 0.2f)
    shade = {shade.r * k, shade.g * k, shade.b * k, letters.a};
  // Tested against the fixed minimum, so missing only a higher `minContrast` keeps the dark band.
  if (ContrastRatio(letters, shade) < MIN_TEXT_CONTRAST) shade = {1.0f, 1.0f, 1.0f, letters.a};
  return shade;
}
