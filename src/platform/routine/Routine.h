// Frame routines: C++20 coroutines owned by a component.
//
//   Routine Meeple::Walk() { while (!arrived) { Step(); co_await NextFrame(); } }
//   StartRoutine(Walk());
//
// Starting a routine runs it at once up to its first wait. A routine waits for the next frame,
// for seconds of game time, until a condition holds, or until another routine it awaits ends
// (`co_await WalkTo(...)`); it ends when it returns, when its owner stops it, or when the owner's
// object is destroyed or deactivated. An awaited routine runs in its caller's place: it starts at
// once, its waits count frames exactly as the same lines written inline would, and the caller goes
// on in the frame it ends. Stopping the caller ends the routine it awaits too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/Callback.h"
#include "platform/routine/CoroutineCompat.h"

enum class RoutineWait { NONE, NEXT_FRAME, SECONDS, UNTIL, ROUTINE };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::NONE;
    float secondsLeft = 0;
    Callback<bool()> until;
    std::uint64_t suspendedOnFrame = 0;
    co::coroutine_handle<promise_type> awaited;  // the routine this one waits on (ROUTINE)
    co::coroutine_handle<promise_type> caller;  // the routine waiting on this one

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames are reused from free lists by size (RoutineFrames.cpp): a clash starts a routine
    // for every figure that dies.
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size) noexcept;
  };
  // The frame size of the routine made last on this thread (a routine made and never started
  // tells the size its kind needs).
  static std::size_t LastFrameSize();
  // Keeps at least `count` frames of `frameSize` bytes free on this thread, made now: that many
  // routines of that size can then run at once (a clash's fly-offs) without the heap.
  static void ReserveFrames(std::size_t frameSize, std::size_t count);
  using HandleType = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : _handle(h) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  // Hands the coroutine over to the scheduler.
  HandleType Release() { return std::exchange(_handle, {}); }

  // co_await on a routine: the awaiting routine goes on once this one has ended. The routine
  // object stays the owner of its coroutine, in the caller's frame, until the await is over.
  struct Awaiter {
    HandleType awaited;
    bool await_ready() const noexcept { return !awaited; }
    bool await_suspend(HandleType caller) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

 private:
  HandleType _handle;
};

// co_await NextFrame(): resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await Seconds(s): resume once s seconds of game time have passed.
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await Until(pred): check once per frame from the next frame on; resume when it holds.
struct Until {
  Callback<bool()> condition;
  explicit Until(Callback<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) noexcept;
  void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;
