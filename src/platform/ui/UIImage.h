// A picture or a plain coloured panel on a screen, filling the UIRect of its object. Plain data
// for the renderer:
//   color         tint of the picture, or the panel's colour when there is no picture
//   picture       name of a picture the renderer knows ("" draws a plain panel); e.g. "coin",
//                 "gear", "home", "restart", "play", "close", "emoji_*"
//   cornerRadius  rounded corners, in reference pixels (0 for square, half the height for a pill)
//   blocksTaps    a visible image with this set takes any tap on it without acting, so a tap on
//                 a panel never reaches the game behind it (see UIInput.h)
//   shade         a plain panel's light from top to bottom: positive is lighter at the top,
//                 negative lighter at the bottom (0: flat, as set by the renderer's own rules)
//   pattern       a plain panel's faint dot grid, the cell's size in reference pixels (0: none)
#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/scene/Component.h"

class UIImage : public Component {
 public:
  Color color = Color::White();
  std::string picture;
  float cornerRadius = 0.0f;
  bool blocksTaps = false;
  float shade = 0.0f;
  float pattern = 0.0f;
};
