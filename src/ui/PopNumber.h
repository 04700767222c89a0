// A short-lived pop-up label (the extra meeples a tube modifier adds): it removes itself half a
// second after its first frame, or at once when it is disabled.
#pragma once
#include "platform/scene/Component.h"

class PopNumber : public Component {
 public:
  void OnFirstFrame() override;
  void OnDisable() override;
  void DestroyMe();
};
