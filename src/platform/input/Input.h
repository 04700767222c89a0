// Pointer input: whether a press or a touch went down this frame, and where (screen pixels,
// origin at the lower left). Backends and the autoplayer queue presses; the frame loop latches
// them at the start of each frame.
#pragma once
#include <glm/glm.hpp>

class Input {
 public:
  static bool GetPointerDown() { return _downThisFrame; }
  static glm::vec2 PointerPosition() { return _position; }

  // Queues a press for the next frame (backends, autoplayer, tests).
  static void QueuePress(const glm::vec2& screenPosition);
  // Moves the pointer without pressing (hover, drags).
  static void MovePointer(const glm::vec2& screenPosition) { _position = screenPosition; }
  // Called by the frame loop at the start of every frame.
  static void BeginFrame();
  // Lets a screen control take this frame's press, so the game world does not see it.
  static void ConsumePress() { _downThisFrame = false; }
  static void Reset();
  // Presses latched so far: lets a player that taps from outside tell when its tap has landed.
  static unsigned long PressCount() { return _pressCount; }

 private:
  static inline bool _downThisFrame = false;
  static inline bool _queued = false;
  static inline glm::vec2 _queuedPosition{0.0f};
  static inline glm::vec2 _position{0.0f};
  static inline unsigned long _pressCount = 0;
};
