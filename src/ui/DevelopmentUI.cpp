// The developer panel's label and level jumps.
#include "ui/DevelopmentUI.h"

#include <string>

#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "platform/Assert.h"
#include "platform/ui/UILabel.h"

void DevelopmentUI::OnFirstFrame() {
  // Late enough for the label to show the level the game flow chose at start.
  Invoke("SetLabel", [this] { SetLabel(); }, LABEL_DELAY);
}

void DevelopmentUI::SetLabel() {
  UILabel* label = levelLabel.Get();
  GameManager* gm = GameManager::Singleton.Get();
  MM_ASSERT(label && "DevelopmentUI needs its levelLabel: BuildScreens sets it");
  MM_ASSERT(gm && "DevelopmentUI needs the GameManager");
  label->text = "LEVEL: " + std::to_string(gm->LevelIndex());
}

void DevelopmentUI::DevelopmentGoToLevel(int index) {
  EventsManager::OnLoadDevLevel(index);
  SetLabel();
}
