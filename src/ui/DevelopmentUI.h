// The developer panel: shows the current level and jumps levels by a signed step.
#pragma once
#include "platform/Handle.h"
#include "platform/scene/Component.h"

class UILabel;

class DevelopmentUI : public Component {
 public:
  static constexpr float LABEL_DELAY = 0.1f;

  Handle<UILabel> levelLabel;
  Handle<UILabel> debugText;  // written by no operation

  void OnFirstFrame() override;
  void DevelopmentGoToLevel(int index);
  void SetLabel();
};
