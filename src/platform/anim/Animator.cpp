// Animator: state switching, normalized time and parameter-driven transitions.
#include "platform/anim/Animator.h"

#include <string>
#include <vector>

#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"

namespace {
// The animators counting missed frames. Frames of one length are counted; a frame of another
// length settles them all first.
std::vector<Animator*>& Counting() {
  static std::vector<Animator*> counting;
  return counting;
}
}  // namespace

Animator::~Animator() { StopCounting(); }

void Animator::OnCreate() {
  if (_layerCount == 0 && controller && !controller->defaultState.empty()) Play(controller->defaultState);
}

Animator::Layer& Animator::LayerAt(int layer) {
  if (layer < 0) layer = 0;
  const auto i = static_cast<std::size_t>(layer);
  if (i >= _layerCount) {
    _layerCount = i + 1;
    if (i > _moreLayers.size()) _moreLayers.resize(i);
  }
  return LayerNumber(i);
}

const Animator::Layer* Animator::FindLayer(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= _layerCount) return nullptr;
  return &LayerNumber(static_cast<std::size_t>(layer));
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  PlayState(stateName, controller ? controller->StateIndex(stateName) : -1, layer, normalizedTime);
}

void Animator::PlayState(const std::string& stateName, int stateIndex, int layer, float normalizedTime) {
  // A new state may make the transition answer otherwise. The layer played starts its clock
  // afresh; any other layer's must first catch up.
  if (layer != 0 || _layerCount > 1) CatchUp();
  StopCounting();
  SetFrameIdle(false);
  Layer& l = LayerAt(layer);
  l.state = stateName;
  l.stateIndex = stateIndex;
  const AnimState* s = StateOf(l);
  l.clip = s ? s->clip : stateName;
  l.normalizedTime = normalizedTime;
  l.seconds = s ? normalizedTime * s->length : 0.0f;
}

const AnimState* Animator::StateOf(const Layer& l) const {
  return controller && l.stateIndex >= 0 ? &controller->states[static_cast<std::size_t>(l.stateIndex)] : nullptr;
}

void Animator::Replay() {
  if (_layerCount == 0) return;
  Play(_baseLayer.state, 0, 0.0f);
}

void Animator::Advance(float dt) const {
  for (std::size_t i = 0; i < _layerCount; ++i) {
    Layer& l = LayerNumber(i);
    const AnimState* s = StateOf(l);
    const float length = s && s->length > 0 ? s->length : 1.0f;
    l.seconds += dt;
    l.normalizedTime += dt / length;
    if (s && !s->loop && l.normalizedTime > 1.0f) l.normalizedTime = 1.0f;
  }
}

void Animator::OnFrame() {
  if (_countingAt != NOT_COUNTING) {
    // Woken by a parameter after frames it missed. When the answer is a new state, which starts
    // its clock afresh, the missed frames need no counting (the transition reads no clock).
    if (_layerCount == 1 && controller && controller->transition && TakeTransition()) return;
    CatchUp();
    StopCounting();
  }
  Advance(Time::DeltaTime() * speed);
  // A new state is asked again next frame.
  if (controller && controller->transition && _layerCount > 0 && TakeTransition()) return;
  if (!controller || !controller->transition || controller->transitionReadsStateAndParameters) StartIdling();
}

bool Animator::TakeTransition() {
  const int next = controller->transition(*this);
  if (next < 0 || static_cast<std::size_t>(next) >= controller->states.size() || next == _baseLayer.stateIndex)
    return false;
  PlayState(controller->states[static_cast<std::size_t>(next)].name, next, 0, 0.0f);
  return true;
}

void Animator::OnEnable() {
  if (FrameIdle()) StartCounting(LastFrameToCount());
}

void Animator::OnDisable() {
  // A disabled animator's clock stands still: what it missed until now is counted.
  CatchUp();
  StopCounting();
}

void Animator::StartIdling() {
  SetFrameIdle(true);
  StartCounting(GetScene().FrameNumber());  // from its own frame, which it has counted
}

std::uint64_t Animator::LastFrameToCount() const {
  const Scene& scene = GetScene();
  const std::uint64_t frame = scene.FrameNumber();
  return scene.FramePassed(*this) || frame == 0 ? frame : frame - 1;
}

void Animator::StartCounting(std::uint64_t counted) {
  _countedFrame = counted;
  if (_countingAt != NOT_COUNTING) return;
  auto& counting = Counting();
  if (counting.empty()) Time::BeforeFrameTimeChanges(&Animator::CatchUpAll);
  _countingAt = counting.size();
  counting.push_back(this);
}

void Animator::StopCounting() {
  if (_countingAt == NOT_COUNTING) return;
  auto& counting = Counting();
  counting[_countingAt] = counting.back();
  counting[_countingAt]->_countingAt = _countingAt;
  counting.pop_back();
  _countingAt = NOT_COUNTING;
}

void Animator::CatchUp() const {
  if (_countingAt == NOT_COUNTING) return;
  const std::uint64_t last = LastFrameToCount();
  if (last <= _countedFrame) return;
  const std::uint64_t frames = last - _countedFrame;
  _countedFrame = last;
  // Every frame missed had this length: a frame of another length settles the count first.
  const float dt = Time::FrameDeltaTime() * speed;
  // The same sums, one frame at a time, as the frames would have made (each layer's share of a
  // frame is the same quotient every time).
  for (std::size_t i = 0; i < _layerCount; ++i) {
    Layer& l = LayerNumber(i);
    const AnimState* s = StateOf(l);
    const float length = s && s->length > 0 ? s->length : 1.0f;
    const float share = dt / length;
    const bool clamp = s && !s->loop;
    for (std::uint64_t f = 0; f < frames; ++f) {
      l.seconds += dt;
      l.normalizedTime += share;
      if (clamp && l.normalizedTime > 1.0f) l.normalizedTime = 1.0f;
    }
  }

}

void Animator::CatchUpAll() {
  for (Animator* a : Counting()) a->CatchUp();
}

int Animator::CurrentState(int layer) const {
  const Layer* l = FindLayer(layer);
  return l ? l->stateIndex : -1;
}

int Animator::ParameterId(const std::string& name) {
  // One list for the game, searched in turn: parameter names are a handful of words written in
  // the code, looked up once each (a hash table would weigh more in the page than it saves).
  static std::vector<std::string> names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  names.push_back(name);
  return static_cast<int>(names.size()) - 1;
}

void Animator::SetInteger(int id, int value) {
  if (id < 0) return;
  // A changed parameter may make the transition answer otherwise: the animator runs its next
  // frame, and counts what it missed only if the answer is to stay.
  if (FrameIdle() && GetInteger(id) != value) SetFrameIdle(false);
  const auto i = static_cast<std::size_t>(id);
  if (i < INLINE_PARAMETERS) {
    _parameters[i] = value;
    return;
  }
  if (i - INLINE_PARAMETERS >= _moreParameters.size()) _moreParameters.resize(i - INLINE_PARAMETERS + 1, 0);
  _moreParameters[i - INLINE_PARAMETERS] = value;
}

const std::string& Animator::CurrentStateName(int layer) const {
  static const std::string NONE;
  const Layer* l = FindLayer(layer);
  return l ? l->state : NONE;
}

float Animator::CurrentNormalizedTime(int layer) const {
  CatchUp();
  const Layer* l = FindLayer(layer);
  return l ? l->normalizedTime : 0.0f;
}

float Animator::StateSeconds(int layer) const {
  CatchUp();
  const Layer* l = FindLayer(layer);
  return l ? l->seconds : 0.0f;
}

const std::string& Animator::CurrentClip(int layer) const {
  static const std::string NONE;
  const Layer* l = FindLayer(layer);
  return l ? l->clip : NONE;
}

std::vector<std::string> Animator::CurrentClips(int layer) const {
  const Layer* l = FindLayer(layer);
  if (!l || l->clip.empty()) return {};
  return {l->clip};
}
