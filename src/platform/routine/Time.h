// Frame time, physics step time and the time scale. Game time is frame time times the scale;
// a scale of 0 stops game time (routine waits, scheduled calls, physics) while frames go on.
// A process reset puts the clock back to zero and the scale to 1.
#pragma once
#include <cstdint>

class Time {
 public:
  static constexpr float FIXED_DELTA_TIME = 0.02f;
  // The longest frame the game clock takes in full. A slow device's frames (a quarter second at
  // 4 fps) keep the game at real speed; only a stall beyond that (a debugger, a frozen window)
  // is cut short instead of becoming a jump.
  static constexpr float LONGEST_FRAME = 0.25f;
  static float FrameSeconds(double measured) {
    return measured < 0 ? 0.0f : measured > LONGEST_FRAME ? LONGEST_FRAME : static_cast<float>(measured);
  }

  // The duration of the current frame in game time; inside a physics step, the step's duration.
  static float DeltaTime() { return _inPhysicsStep ? FIXED_DELTA_TIME * (_timeScale > 0 ? 1.0f : 0.0f) : _deltaTime; }
  // The frame's duration in game time, inside a physics step too.
  static float FrameDeltaTime() { return _deltaTime; }
  static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
  static float FixedDeltaTime() { return FIXED_DELTA_TIME; }
  static double GameTime() { return _gameTime; }
  // Seconds of frame time since start, whatever the time scale (service delays, ad readiness).
  static double RealTime() { return _realTime; }
  static std::uint64_t FrameCount() { return _frameCount; }

  static float TimeScale() { return _timeScale; }
  static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

  // Called as a frame begins whose duration in game time differs from the last one's, before the
  // clock moves on: whoever counts skipped frames of one length settles them (the animators).
  static void BeforeFrameTimeChanges(void (*settle)()) { _beforeFrameTimeChanges = settle; }

 private:
  friend class Scene;
  // The scene's frame step: one frame of dt seconds.
  static void Advance(float dt);
  static void Reset();
  static const bool _resetRegistered;
  static inline float _deltaTime = 0;
  static inline float _unscaledDeltaTime = 0;
  static inline float _timeScale = 1;
  static inline double _gameTime = 0;
  static inline double _realTime = 0;
  static inline std::uint64_t _frameCount = 0;
  static inline bool _inPhysicsStep = false;
  static inline void (*_beforeFrameTimeChanges)() = nullptr;
};
