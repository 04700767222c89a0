// Memory for the frames of routines. A clash starts a fly-off routine for every figure that
// dies, so frames are kept on free lists by size and handed out again instead of going back
// to the heap; a steady frame that starts and ends routines then allocates nothing.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "platform/routine/Routine.h"

namespace {
// Frames are rounded up to steps of 64 bytes; larger ones than the last list holds use the heap.
constexpr std::size_t STEP = 64;
constexpr std::size_t LISTS = 64;  // frames up to 4 KiB

struct FreeFrame {
  FreeFrame* next;
};

// Per thread: the level checker builds scenes on every core at once.
struct FrameLists {
  FreeFrame* heads[LISTS] = {};
  std::size_t counts[LISTS] = {};  // frames on each list
  std::size_t lastSize = 0;
  ~FrameLists() {
    for (FreeFrame*& head : heads)
      while (head) ::operator delete(std::exchange(head, head->next));
  }
};
thread_local FrameLists t_frames;

std::size_t ListOf(std::size_t size) { return (size + STEP - 1) / STEP - 1; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  t_frames.lastSize = size;
  const std::size_t list = ListOf(size);
  if (list >= LISTS) return ::operator new(size);
  if (FreeFrame* frame = t_frames.heads[list]) {
    t_frames.heads[list] = frame->next;
    --t_frames.counts[list];
    return frame;
  }
  return ::operator new((list + 1) * STEP);
}

void Routine::promise_type::operator delete(void* pointer, std::size_t size) noexcept {
  if (!pointer) return;
  const std::size_t list = ListOf(size);
  if (list >= LISTS) {
    ::operator delete(pointer);
    return;
  }
  auto* frame = static_cast<FreeFrame*>(pointer);
  frame->next = t_frames.heads[list];
  t_frames.heads[list] = frame;
  ++t_frames.counts[list];
}

std::size_t Routine::LastFrameSize() { return t_frames.lastSize; }

void Routine::ReserveFrames(std::size_t frameSize, std::size_t count) {
  const std::size_t list = ListOf(frameSize);
  if (frameSize == 0 || list >= LISTS) return;
  while (t_frames.counts[list] < count) {
    auto* frame = static_cast<FreeFrame*>(::operator new((list + 1) * STEP));
    frame->next = t_frames.heads[list];
    t_frames.heads[list] = frame;
    ++t_frames.counts[list];
  }
}
