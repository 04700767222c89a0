// Picking the picture.
#include "ui/RandomEmoji.h"

#include "platform/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"

// A missing image or an empty list returns early, so the draw has at least one picture to choose.
void RandomEmoji::OnEnable() {
  auto* image = GetComponent<UIImage>();
  if (!image || emojis.empty()) return;
  image->picture = emojis[static_cast<std::size_t>(Random::Range(0, static_cast<int>(emojis.size())))];
}
