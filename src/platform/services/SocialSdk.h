// The social SDK: the game asks whether it is initialised, initialises it with a completion
// handler and a visibility handler, and tells it that the app was activated. The SDK calls the
// visibility handler with false while it covers the game and true when the game shows again.
// The local backend completes its start-up on the next frame of the current scene.
#pragma once
#include <memory>

#include "platform/Callback.h"

class SocialSdk {
 public:
  using InitHandler = Callback<void()>;
  using VisibilityHandler = Callback<void(bool isGameShown)>;

  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(InitHandler onInitComplete, VisibilityHandler onHideGame) = 0;
  virtual void ActivateApp() = 0;

  static SocialSdk& Current();
  // Installing null puts a fresh local backend in place.
  static void SetCurrent(std::unique_ptr<SocialSdk> sdk);
};

class LocalSocialSdk : public SocialSdk {
 public:
  bool IsInitialized() const override { return _state->initialized; }
  void Init(InitHandler onInitComplete, VisibilityHandler onHideGame) override;
  void ActivateApp() override { ++_state->activations; }

  int Activations() const { return _state->activations; }
  // For tests: the start-up completes but leaves the SDK uninitialised.
  void SetFailInit(bool fail) { _state->failInit = fail; }
  // The SDK covers (false) or uncovers (true) the game: calls the visibility handler.
  void SetGameShown(bool shown);

 private:
  struct State {
    bool initialized = false;
    bool pending = false;
    bool failInit = false;
    int activations = 0;
    unsigned long long initFrame = 0;
    InitHandler onInitComplete;
    VisibilityHandler onHideGame;
  };
  static void Complete(State& state);
  std::shared_ptr<State> _state = std::make_shared<State>();
};
