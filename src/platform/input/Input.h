// Pointer input: whether a press or a touch went down this frame, and where (screen pixels,
// origin at the lower left). Backends and the autoplayer queue presses; the frame loop latches
// them at the start of each frame, one press a frame in the order they came, so a quick second
// tap is taken on the next frame rather than lost.
#pragma once
#include <array>
#include <cstddef>
#include <glm/glm.hpp>

class Input {
 public:
  // Presses waiting beyond this (a long stall under a storm of taps) drop the newest: the taps a
  // player made first are the ones that keep their meaning.
  static constexpr std::size_t MAX_QUEUED_PRESSES = 32;

  static bool GetPointerDown() { return _downThisFrame; }
  static glm::vec2 PointerPosition() { return _position; }

  // Queues a press for a coming frame (backends, autoplayer, tests).
  static void QueuePress(const glm::vec2& screenPosition);
  // Moves the pointer without pressing (hover, drags).
  static void MovePointer(const glm::vec2& screenPosition) { _position = screenPosition; }
  // Called by the frame loop at the start of every frame: latches the oldest waiting press.
  static void BeginFrame();
  // Lets a screen control take this frame's press, so the game world does not see it.
  static void ConsumePress() { _downThisFrame = false; }
  static void Reset();
  // Presses latched so far: lets a player that taps from outside tell when its tap has landed.
  static unsigned long PressCount() { return _pressCount; }
  // Presses queued and not yet latched.
  static std::size_t QueuedPresses() { return _queuedCount; }

 private:
  static inline bool _downThisFrame = false;
  // A ring of waiting presses, so that a steady frame allocates nothing.
  static inline std::array<glm::vec2, MAX_QUEUED_PRESSES> _queue{};
  static inline std::size_t _queueFirst = 0;
  static inline std::size_t _queuedCount = 0;
  static inline glm::vec2 _position{0.0f};
  static inline unsigned long _pressCount = 0;
};
