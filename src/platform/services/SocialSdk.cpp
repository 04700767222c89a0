// The installed social SDK and its local backend, which finishes starting on the next frame.
#include "platform/services/SocialSdk.h"

#include "platform/InstalledService.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"

SocialSdk& SocialSdk::Current() { return InstalledService<SocialSdk, LocalSocialSdk>::Get(); }
void SocialSdk::SetCurrent(std::unique_ptr<SocialSdk> sdk) {
  InstalledService<SocialSdk, LocalSocialSdk>::Set(std::move(sdk));
}

void LocalSocialSdk::Complete(State& state) {
  state.pending = false;
  state.initialized = !state.failInit;
  if (auto done = state.onInitComplete) done();
}

void LocalSocialSdk::Init(InitHandler onInitComplete, VisibilityHandler onHideGame) {
  _state->onInitComplete = std::move(onInitComplete);
  _state->onHideGame = std::move(onHideGame);
  if (_state->pending) return;
  _state->pending = true;
  _state->initFrame = Time::FrameCount();
  Scene* scene = Scene::Current();
  if (!scene) {
    Complete(*_state);
    return;
  }
  // The hook holds the state, not the SDK, so an SDK replaced meanwhile leaves nothing dangling.
  scene->AddFrameHook([state = _state] {
    if (state->pending && Time::FrameCount() > state->initFrame) Complete(*state);
  });
}

void LocalSocialSdk::SetGameShown(bool shown) {
  if (auto handler = _state->onHideGame) handler(shown);
}
