// A crowd's head count floating over the crowd in the scene: the player's over the meeples in the
// gathering area, the enemies' over theirs. Each shows the number its side's on-screen counter
// stands at (MeepleNumberDisplay), so it ticks down with every figure that dies in the clash, with
// a little pop at every change; both follow their crowd as it charges, and a side wiped out shows
// its 0 for a moment before the number goes.
#pragma once
#include <glm/glm.hpp>

#include "core/ConnectionList.h"
#include "platform/Color.h"
#include "platform/scene/Component.h"

class LevelLoader;
class MeepleNumberDisplay;
class TextLabel3D;

class CrowdCount : public Component {
 public:
  bool isPlayer = false;
  MeepleNumberDisplay* display = nullptr;  // the side's counter, whose number this shows
  LevelLoader* levelLoader = nullptr;      // its figure lists are the crowds
  SceneObject* gatheringArea = nullptr;    // where the player's crowd stands until the finish
  // Over the crowd, clear of the figures' heads, and shifted along the way the crowds charge:
  // the enemies' number a little beyond their crowd, the player's a little before it, so the two
  // stay apart where the crowds meet.
  glm::vec3 offset{0.0f, 2.0f, 0.0f};
  float zeroSeconds = 0.9f;                // how long a wiped-out side shows its 0

  void OnCreate() override;
  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }
  void OnFrame() override;

  // The number shown, -1 while hidden.
  int Shown() const;

  void Paint(Color color);
  void Reset();
  void Follow();

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  // Where the crowd stands now: the middle of its figures (the player's gathering area before
  // the finish); false when there is no crowd to stand over.
  bool CrowdCentre(glm::vec3& centre) const;

  ConnectionList _subscriptions;
  TextLabel3D* _label = nullptr;
  Color _color = Color::White();
  int _count = -1;
  bool _following = false;
  bool _placed = false;
  float _changeAge = 10.0f;  // seconds since the number changed
  float _zeroAge = 0.0f;     // seconds the number has been 0
};
