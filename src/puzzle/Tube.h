// One container of the sorting puzzle: a line of meeples on raisable pads, with an entry and an
// exit arrow, a modifier label on its sign, a curtain in the player's colour and a confetti burst.
// A tube holding its full count of one colour is sorted: it rises and releases its meeples, and
// every meeple passing its exit point makes the modifier add extra meeples.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/ConnectionList.h"
#include "platform/Color.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

class Meeple;
class TextLabel3D;

class Tube : public Component {
 public:
  float distanceBetweenMeeples = 0;
  int maxMeeplesCapacity = 0;
  ObjectTemplate meepleTemplate;
  SceneObject* gatheringArea = nullptr;
  SceneObject* entryArrow = nullptr;
  SceneObject* exitArrow = nullptr;
  SceneObject* meepleLineStartPoint = nullptr;
  SceneObject* exitPoint = nullptr;
  SceneObject* popPoint = nullptr;
  SceneObject* padsRoot = nullptr;
  // The confetti burst: the reference object in the tube gives the place, the template the copy.
  SceneObject* comfettiRefrence = nullptr;
  ObjectTemplate confettiTemplate;
  TextLabel3D* modifierText = nullptr;
  // Beside the modifier: how many meeples sorting this tube sends to the crowd.
  TextLabel3D* yieldText = nullptr;
  SceneObject* popNumberCanvas = nullptr;
  // The pop number label: the reference label gives the place, the template the copy.
  TextLabel3D* popTextNumber = nullptr;
  ObjectTemplate popTextNumberTemplate;
  SceneObject* curtain = nullptr;

  std::string modifier;
  std::vector<SceneObject*> pads;
  std::vector<glm::vec3> initialiMeeplePosition;
  std::vector<SceneObject*> initialMeeples;
  int counter = 0;

  const std::vector<SceneObject*>& MeeplesInTube() const { return _meeplesInTube; }
  bool IsActive() const { return _isActive; }
  bool IsEmpty() const { return _isEmpty; }
  int MeeplesPerColor() const { return _meeplesPerColor; }
  void SetMeeplesPerColor(int value) {
    _meeplesPerColor = value;
    ShowYield();
  }
  // The meeples sorting this tube sends: each of its meeples and the extra ones its modifier adds
  // for each ("+2" and "x3" both make three of one).
  // The extra meeples each leaving meeple brings (0 for a modifier that does not read).
  int ExtraPerMeeple() const;
  int Yield() const;
  bool IsRaised() const { return _isRaised; }
  bool MeepleIsMoving() const { return _meepleIsMoving; }
  void SetMeepleIsMoving(bool value) { _meepleIsMoving = value; }
  Color PlayerElementColor() const { return _playerElementColor; }

  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }
  void OnFirstFrame() override { initialMeeples = _meeplesInTube; }

  // Level builder.
  void Reset();
  void EnablePads();
  void Activate() { _isActive = true; }
  void SetEmpty() { _isEmpty = true; }
  void SetModifier(const std::string& modifierFromXML);
  void GenerateMeeples(int numberOfMeeples);

  // Tube selection.
  Meeple* ReturnLastMeeple() const;
  void PopMeeple();

  // Meeples.
  glm::vec3 RequestPositionInLine(Meeple* meepleToAdd);
  void MeepleSet();
  void ReleashMeeples();
  void SpawnExtraMeeples(Color colorOfMeeple);
  void PopExtraNumber(const std::string& text);

  void PaintElements(Color color);
  void ShowYield();

  // Arrows.
  void EnableEntryArrow();
  void EnableExitArrow();
  void EnableAndSyncExitArrow();
  void DisableArrows();
  void HardDisableArrows();

  // The modifier sign: the scene object two levels above the label.
  SceneObject* ModifierSign() const;

  void RegisterToEvents();
  void UnregisterFromEvents();
  // Sorted (raised) or back in play; the tube's celebration is told.
  void SetRaised(bool raised);

 private:
  void PlayHaptic() const;
  // Read through the accessors above only.
  bool _isActive = false;
  bool _isEmpty = false;
  Color _playerElementColor;
  std::vector<SceneObject*> _meeplesInTube;  // element i stands on pad i; the last leaves first
  int _meeplesPerColor = 0;  // this level's capacity: the pads in use
  bool _isRaised = false;  // sorted: takes no more taps and shows no arrows
  bool _meepleIsMoving = false;  // a meeple walks in: taps on the tube wait
  bool _modifierWarned = false;
  ConnectionList _subscriptions;
};
