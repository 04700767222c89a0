// Teaching texts: shown from the stored flags, the move count and the level number.
#include "ui/TeachingText.h"

#include "core/EventsManager.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UILabel.h"
#include "puzzle/InputManager.h"

// Shows or hides two labels from stored bit flags that are read every frame. Enough moves mark the
// help line as learnt, while a clash on the yields level marks the other hint. The clash also
// hides both labels until the next level loaded event clears _inClash.
void TeachingText::OnEnable() {
  _subscriptions.Listen(EventsManagerExtension::FinishEvent, this, &TeachingText::ClashStarted);
  _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &TeachingText::LevelLoaded);
}

void TeachingText::OnDisable() {
  _subscriptions.ReleaseAll();
}

// Without a manager or its data this is 0, so nothing counts as learnt.
int TeachingText::Seen() {
  const GameManager* gm = GameManager::Singleton.Get();
  auto* data = gm ? gm->GetComponent<PlayerDataManager>() : nullptr;
  return data ? data->ReturnInt(PLAYERDATA::TeachingSeen) : 0;
}

// The flag is added to those already stored, so 1 with 2 becomes 3 and neither lesson is lost. A
// known flag returns before any write.
void TeachingText::Learn(int flag) {
  const int seen = Seen();
  if (seen & flag) return;
  EventsManager::OnStorePrefsInt(PLAYERDATA::TeachingSeen, seen | flag);
}

void TeachingText::ClashStarted() {
  _inClash = true;
  const GameManager* gm = GameManager::Singleton.Get();
  if (gm && gm->LevelIndex() == YIELDS_LEVEL) Learn(YIELDS_LEARNT);
}

void TeachingText::OnFrame() {
  const GameManager* gm = GameManager::Singleton.Get();
  const InputManager* input = gm ? gm->GetComponent<InputManager>() : nullptr;
  int seen = Seen();
  // Read again only when learnt now: the store is read once a frame otherwise.
  if (input && input->movesMade >= MOVES_TO_LEARN && !(seen & HELP_LINE_LEARNT)) {
    Learn(HELP_LINE_LEARNT);
    seen = Seen();
  }
  if (UILabel* help = helpLine.Get()) help->gameObject->SetActive(!_inClash && !(seen & HELP_LINE_LEARNT));
  if (UILabel* hint = yieldsHint.Get())
    hint->gameObject->SetActive(!_inClash && !(seen & YIELDS_LEARNT) && gm && gm->LevelIndex() == YIELDS_LEVEL);
}
