// Tube: reset and filling by the level builder, taking meeples out and in, the sorted-tube test,
// the release and the modifier's extra meeples, painting, and the arrows.
#include "puzzle/Tube.h"

#include <algorithm>

#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "levels/LevelRules.h"
#include "platform/Assert.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Scene.h"
#include "puzzle/ArrowsSynch.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Pad.h"
#include "puzzle/TubeCelebration.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace {
// The curtain shows the player's colour at 195 of 255.
constexpr float CURTAIN_ALPHA = 0.7647059f;

// Both lookups give null for an unset arrow as well as for one without the component, so callers
// need a single test.
ArrowsSynch* ArrowOf(SceneObject* arrow) { return arrow ? arrow->GetComponent<ArrowsSynch>() : nullptr; }
MeshRenderer* ImageOf(SceneObject* arrow) { return arrow ? arrow->GetComponent<MeshRenderer>() : nullptr; }
}  // namespace

void Tube::PlayHaptic() const {
  if (HapticManager* haptics = HapticManager::Singleton.Get()) haptics->PlayHaptic("Medium");
}

// Climbs from the label to the board to the sign and gives null as soon as one link is missing.
SceneObject* Tube::ModifierSign() const {
  SceneObject* label = modifierText ? modifierText->gameObject : nullptr;
  SceneObject* board = label ? label->Parent() : nullptr;
  return board ? board->Parent() : nullptr;
}

// Must run before EnablePads and GenerateMeeples, which append to the lists cleared here. The
// meeple objects are not destroyed, only forgotten, and the modifier and _meeplesPerColor keep
// their values.
void Tube::Reset() {
  counter = 0;
  if (SceneObject* sign = ModifierSign()) sign->SetActive(true);
  pads.clear();
  if (padsRoot)
    for (SceneObject* child : padsRoot->Children()) {
      if (Pad* pad = child->GetComponent<Pad>()) pad->ResetPosition();
      child->SetActive(false);
    }
  HardDisableArrows();
  _meeplesInTube.clear();
  initialMeeples.clear();
  initialiMeeplePosition.clear();
  _isActive = false;
  _isEmpty = false;
  // Goes through the setter so that the celebration is woken and clears its own flag; with the
  // field set directly, the next sorted tube would fire no burst.
  SetRaised(false);
  // A level rebuilt while a meeple walked into this tube destroyed that meeple before it could
  // clear the flag; left set, the tube would ignore every tap from then on.
  _meepleIsMoving = false;
}

void Tube::SetRaised(bool raised) {
  // An unchanged state returns here, so resetting a tube that was not raised leaves the
  // celebration idle.
  if (_isRaised == raised) return;
  _isRaised = raised;
  if (auto* celebration = GetComponent<TubeCelebration>()) celebration->RaisedChanged();
}

// Takes the first _meeplesPerColor children in order, so pads[i] is child i and SetMeeplesPerColor
// has to come first. With 4 per colour and 6 children, children 0 to 3 are switched on and the
// last two stay as Reset left them, off.
void Tube::EnablePads() {
  MM_ASSERT(padsRoot && "Tube needs its padsRoot: BuildPuzzle gives every tube its pads (PuzzleContent.cpp)");
  for (int index = 0; index < _meeplesPerColor; ++index) {
    SceneObject* pad = padsRoot->Child(static_cast<std::size_t>(index));
    // When the root runs out of children, pads is shorter than _meeplesPerColor, so an index into
    // pads has to be checked against its own size.
    if (!pad) break;
    pad->SetActive(true);
    pads.push_back(pad);
  }
}

void Tube::SetModifier(const std::string& modifierFromXML) {
  modifier = modifierFromXML;
  // Each new modifier text may log its own single warning in SpawnExtraMeeples.
  _modifierWarned = false;
  if (modifierText) modifierText->text = modifier;
  ShowYield();
}

int Tube::ExtraPerMeeple() const {
  int extra = 0;
  return ParseModifier(modifier, extra) ? extra : 0;
}

// With 4 meeples and an extra of 2 this is 4 * (1 + 2) = 12. A negative extra counts as 0,
// matching the spawn loop, which then runs no times.
int Tube::Yield() const { return _meeplesPerColor * (1 + std::max(0, ExtraPerMeeple())); }

// Both SetModifier and SetMeeplesPerColor call this, so the label comes out right whichever of
// them is called last.
void Tube::ShowYield() {
  if (yieldText) yieldText->text = modifier.empty() ? "" : std::to_string(Yield());
}

void Tube::GenerateMeeples(int numberOfMeeples) {
  Scene& scene = GetScene();
  for (int i = 0; i < numberOfMeeples; ++i) {
    SceneObject* object = scene.Instantiate(meepleTemplate);
    Meeple* meeple = object->GetComponent<Meeple>();
    _meeplesInTube.push_back(object);
    initialMeeples.push_back(object);
    if (meeple) meeple->SetGatheringArea(gatheringArea);
    EventsManagerExtension::OnRegisterStartingMeeple(meeple);
  }
  // Stops at the shorter list: 3 meeples on 4 pads leave pad 3 free, and meeples beyond the pads
  // are neither placed nor linked. EnablePads must have filled pads by now.
  for (std::size_t i = 0; i < initialMeeples.size() && i < pads.size(); ++i) {
    initialMeeples[i]->SetPosition(pads[i]->Position() + glm::vec3(0, 0.3f, 0));
    if (Pad* pad = pads[i]->GetComponent<Pad>()) pad->SetMeeple(initialMeeples[i]);
  }
}

Meeple* Tube::ReturnLastMeeple() const {
  return _meeplesInTube.empty() ? nullptr : _meeplesInTube.back()->GetComponent<Meeple>();
}

void Tube::PopMeeple() {
  if (_meeplesInTube.empty()) return;
  PlayHaptic();
  if (Meeple* meeple = _meeplesInTube.back()->GetComponent<Meeple>()) meeple->Pop(popPoint->Position());
  const std::size_t index = _meeplesInTube.size() - 1;
  // Element i stands on pad i, so the last index finds the pad to unlink; otherwise it would keep
  // pointing at a meeple that has left.
  if (index < pads.size())
    if (Pad* pad = pads[index]->GetComponent<Pad>()) pad->SetMeeple(nullptr);
  _meeplesInTube.pop_back();
}

// Claims the place at once: with two meeples in the tube, the new one becomes element 2 and gets
// pads[2], and a further request gets pads[3]. The sorted test is not made here but in MeepleSet.
glm::vec3 Tube::RequestPositionInLine(Meeple* meepleToAdd) {
  PlayHaptic();
  EventsManager::OnSendSound("PutIn");
  _meeplesInTube.push_back(meepleToAdd->gameObject);
  const std::size_t index = _meeplesInTube.size() - 1;
  // A meeple beyond the last pad stays in the list but is linked to no pad.
  if (index >= pads.size()) return padsRoot ? padsRoot->Position() : gameObject->Position();
  if (Pad* pad = pads[index]->GetComponent<Pad>()) pad->SetMeeple(meepleToAdd->gameObject);
  return pads[index]->Position();
}

// Leaves early unless the tube is full and of one colour. With a capacity of 4, three reds stop at
// the count, and three reds with a blue stop in the loop. Otherwise the pads start rising, and
// they ask for ReleashMeeples when they are up.
void Tube::MeepleSet() {
  // A lone meeple brings up the exit arrow unless the entry arrow is fully opaque; an entry arrow
  // still partly faded counts as not shown.
  if (_meeplesInTube.size() == 1)
    if (MeshRenderer* image = ImageOf(entryArrow); image && image->material.color.a != 1.0f) EnableAndSyncExitArrow();
  if (static_cast<int>(_meeplesInTube.size()) < _meeplesPerColor) return;
  const Meeple* first = _meeplesInTube.front()->GetComponent<Meeple>();
  if (!first) return;
  for (SceneObject* object : _meeplesInTube) {
    const Meeple* meeple = object->GetComponent<Meeple>();
    if (!meeple || !ColorEquals(meeple->TeamColor(), first->TeamColor())) return;
  }
  // The meeples are still in the list at this point, and the celebration takes the burst's colour
  // from the first of them in its next frame.
  SetRaised(true);
  DisableArrows();
  PlayHaptic();
  EventsManager::OnSendSound("TubeSorted");
  for (SceneObject* padObject : pads)
    if (Pad* pad = padObject->GetComponent<Pad>()) pad->RaisePlatform();
}

void Tube::ReleashMeeples() {
  // Every pad calls this when its raise ends: the first call releases all, later ones find none.
  const glm::vec3 exitPosition = exitPoint ? exitPoint->Position() : gameObject->Position();
  for (std::size_t i = 0; i < _meeplesInTube.size(); ++i)
    if (Meeple* meeple = _meeplesInTube[i]->GetComponent<Meeple>()) meeple->RunToGatherArea(this, exitPosition);
  // Only the list is emptied; the tube stays raised until SetRaised(false), which Reset calls.
  _meeplesInTube.clear();
}

// One call serves one leaving meeple: "+2" shows the number, spawns two and adds one to counter.
// The extras take _playerElementColor, not the colour passed in.
void Tube::SpawnExtraMeeples([[maybe_unused]] Color colorOfMeeple) {
  int extra = 0;
  if (!ParseModifier(modifier, extra)) {
    // Set back to 0 in case the failed parse wrote to it. The call still goes on, so the label
    // shows "+0" and the meeple is counted.
    extra = 0;
    if (!_modifierWarned) {
      Log::Warning("The tube modifier \"" + modifier +
                   "\" is not an operation character followed by a whole number; it adds no meeples");
      _modifierWarned = true;
    }
  }
  PopExtraNumber(std::to_string(extra));
  PlayHaptic();
  Scene& scene = GetScene();
  const glm::vec3 exitPosition = exitPoint ? exitPoint->Position() : gameObject->Position();
  for (int i = 0; i < extra; ++i) {
    // Shifted by -1 or 0 on each horizontal axis, never by +1.
    const int a = Random::Range(-1, 1);
    const int b = Random::Range(-1, 1);
    const glm::vec3 position = exitPosition + glm::vec3(static_cast<float>(a), 0, static_cast<float>(b));
    // Extras are not added to _meeplesInTube, so they take no pad and play no part in the sorted
    // test.
    SceneObject* object = scene.Instantiate(meepleTemplate, nullptr, position, glm::quat(1, 0, 0, 0));
    Meeple* meeple = object->GetComponent<Meeple>();
    if (!meeple) continue;
    meeple->SetGatheringArea(gatheringArea);
    meeple->SetTeamColor(_playerElementColor);
    meeple->SetColor();
    object->name = "Spawned meeple";
    meeple->RunToGatherAreaSpawn();
    EventsManagerExtension::OnMeeplesSpawned(meeple);
    if (SoundManager* sound = SoundManager::Singleton.Get()) sound->MeepleSpawned();
  }
  if (confettiTemplate && comfettiRefrence) {
    SceneObject* confetti =
        scene.Instantiate(confettiTemplate, nullptr, comfettiRefrence->Position(), comfettiRefrence->Rotation());
    confetti->SetActive(true);
  }
  // Counts leaving meeples, not spawned ones. With 4 pads the fourth call hides the sign, and
  // Reset shows it again.
  counter += 1;
  if (counter >= static_cast<int>(pads.size()))
    if (SceneObject* sign = ModifierSign()) sign->SetActive(false);
}

void Tube::PopExtraNumber(const std::string& text) {
  MM_ASSERT(popTextNumberTemplate && popTextNumber && modifierText &&
            "Tube needs its pop number template, reference label and modifier label: BuildPuzzle sets them");
  SceneObject* reference = popTextNumber->gameObject;
  SceneObject* copy = GetScene().Instantiate(popTextNumberTemplate, modifierText->gameObject, reference->Position(),
                                             reference->Rotation());
  if (popNumberCanvas) copy->SetParent(popNumberCanvas, true);
  if (auto* label = copy->GetComponent<TextLabel3D>()) {
    label->text = "+" + text;
    label->color = _playerElementColor;
  }
  // Switched on last, once its parent, text and colour are in place.
  copy->SetActive(true);
}

// The colour is kept even without a curtain, because later extras and pop numbers use it. Only the
// curtain has its alpha replaced.
void Tube::PaintElements(Color color) {
  _playerElementColor = color;
  if (MeshRenderer* renderer = curtain ? curtain->GetComponent<MeshRenderer>() : nullptr)
    renderer->material.color = Color(color.r, color.g, color.b, CURTAIN_ALPHA);
}

void Tube::EnableEntryArrow() {
  if (ArrowsSynch* exit = ArrowOf(exitArrow)) exit->FadeOut();
  if (ArrowsSynch* entry = ArrowOf(entryArrow)) {
    entry->FadeIn();
    entry->ResetAnimation();
  }
}

void Tube::EnableExitArrow() {
  if (ArrowsSynch* entry = ArrowOf(entryArrow)) entry->FadeOut();
  if (ArrowsSynch* exit = ArrowOf(exitArrow)) {
    exit->FadeIn();
    exit->ResetAnimation();
  }
}

// Starts the exit arrow's animation at the phase of another tube's arrow. If the list holds no
// other tube, the arrow just runs as EnableExitArrow left it.
void Tube::EnableAndSyncExitArrow() {
  EnableExitArrow();
  Animator* ownAnimator = exitArrow ? exitArrow->GetComponent<Animator>() : nullptr;
  GameManager* manager = GameManager::Singleton.Get();
  InputManager* input = manager ? manager->GetComponent<InputManager>() : nullptr;
  MM_ASSERT(ownAnimator && "Tube's exit arrow needs an Animator: BuildPuzzle gives every arrow one");
  MM_ASSERT(input && "Tube needs an InputManager on the game manager object");
  // Only the first other tube is looked at: its arrows bob in step with every other tube's.
  for (Tube* other : input->ActiveTubesForArrows()) {
    if (other == this) continue;
    MM_ASSERT(other->popPoint && "Tube needs its popPoint: BuildPuzzle sets it (PuzzleContent.cpp)");
    std::vector<MeshRenderer*> images;
    other->popPoint->GetComponentsInChildren(images);
    for (MeshRenderer* image : images) {
      // Hidden images give no time; if several are showing, Play is called again for each in turn.
      if (!image->IsActiveAndEnabled()) continue;
      if (Animator* theirs = image->GetComponent<Animator>())
        ownAnimator->Play("ArrowAnimationExit", 0, theirs->CurrentNormalizedTime(0));
    }
    return;
  }
}

void Tube::DisableArrows() {
  if (ArrowsSynch* entry = ArrowOf(entryArrow)) entry->FadeOut();
  if (ArrowsSynch* exit = ArrowOf(exitArrow)) exit->FadeOut();
}

// Hides both arrows at once, where DisableArrows fades them. Their routines are stopped first so
// that none can change the alpha afterwards.
void Tube::HardDisableArrows() {
  MeshRenderer* exitImage = ImageOf(exitArrow);
  MeshRenderer* entryImage = ImageOf(entryArrow);
  if (ArrowsSynch* entry = ArrowOf(entryArrow)) entry->StopAllRoutines();
  if (ArrowsSynch* exit = ArrowOf(exitArrow)) exit->StopAllRoutines();
  MM_ASSERT(exitImage && "Tube's exit arrow needs a MeshRenderer: BuildPuzzle gives every arrow its image");
  // Both images get this one colour, so the exit image is required and the entry image optional.
  // The zero alpha also lets MeepleSet see the entry arrow as hidden.
  const Color hidden(exitImage->material.color.r, exitImage->material.color.g, exitImage->material.color.b, 0.0f);
  exitImage->material.color = hidden;
  if (entryImage) entryImage->material.color = hidden;
}

// Paired with OnEnable and OnDisable: a disabled tube misses paint events and keeps its last
// colour, and releasing prevents a second subscription when it is enabled again.
void Tube::RegisterToEvents() { _subscriptions.Listen(EventsManagerExtension::PaintPlayerElementsEvent, this, &Tube::PaintElements); }
void Tube::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
