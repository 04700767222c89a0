// Text on a screen, drawn inside the UIRect of its object. Plain data for the renderer:
//   text       what is shown (UTF-8; "\n" breaks lines)
//   color      the text's colour (alpha fades it)
//   fontSize   letter height in reference pixels (scaled with the canvas like every length)
//   alignment  horizontal and vertical placement inside the rect
//   outline    a darker rim around the letters, for text over the scene
// Labels never take taps: a label on a button lets the tap through to the button.
#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/scene/Component.h"

enum class TextAlignment { LEFT, CENTER, RIGHT };
enum class TextVerticalAlignment { TOP, MIDDLE, BOTTOM };

class UILabel : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 64.0f;
  TextAlignment alignment = TextAlignment::CENTER;
  TextVerticalAlignment verticalAlignment = TextVerticalAlignment::MIDDLE;
  bool outline = false;
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.55f};
};
