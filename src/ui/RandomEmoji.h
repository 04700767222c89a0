// Shows one picture of `emojis`, chosen at random, in the image on its object each time it is
// enabled. An empty list leaves the image as it is.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class RandomEmoji : public Component {
 public:
  std::vector<std::string> emojis;  // picture names

  void OnEnable() override;
};
