// Process-wide state (installed services, event hubs, singletons, caches, clocks) registers how
// to put itself back as a fresh process has it; Reset() does it for all at once, so that a game
// built after another in the same process (each test, each board the level checker builds)
// starts from a clean slate.
#pragma once
#include <utility>

#include "platform/Callback.h"

class ProcessState {
 public:
  // Registers the reset of state that lives as long as the process. Returns true, so that a
  // namespace-scope constant beside the state can register it at start.
  static bool OnReset(Callback<void()> reset) { return OnReset(nullptr, std::move(reset)); }
  // Registers the reset of the state at `owner`, which may go earlier (then Forget it);
  // registering an owner again replaces its reset.
  static bool OnReset(const void* owner, Callback<void()> reset);
  // Drops the reset of `owner` (state that goes before the process ends).
  static void Forget(const void* owner);
  // Runs every registered reset, in the order registered. Only while no scene is alive: the
  // state it clears is what a running game holds on to.
  static void Reset();
};
