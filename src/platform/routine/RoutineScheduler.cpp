// The routine scheduler. Entries are only appended while routines run and are compacted after a
// step, so an index stays valid while a routine starts or stops others from inside its body.
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Assert.h"
#include "platform/Callback.h"
#include "platform/Log.h"
#include "platform/routine/Time.h"

void Routine::promise_type::unhandled_exception() {
  Log::Error("A frame routine let an exception escape; the game does not throw.");
  std::terminate();
}

void NextFrame::await_suspend(Routine::HandleType h) const noexcept {
  auto& p = h.promise();
  p.wait = RoutineWait::NEXT_FRAME;
  p.suspendedOnFrame = Time::FrameCount();
}

void Seconds::await_suspend(Routine::HandleType h) const noexcept {
  auto& p = h.promise();
  p.wait = RoutineWait::SECONDS;
  p.secondsLeft = seconds;
  p.suspendedOnFrame = Time::FrameCount();
}

void Until::await_suspend(Routine::HandleType h) noexcept {
  auto& p = h.promise();
  p.wait = RoutineWait::UNTIL;
  p.until = std::move(condition);
  p.suspendedOnFrame = Time::FrameCount();
}

bool Routine::Awaiter::await_suspend(HandleType caller) noexcept {
  awaited.resume();  // up to its first wait, as if its lines stood in the caller
  if (awaited.done()) return false;  // it never waited: the caller goes straight on
  auto& p = caller.promise();
  p.wait = RoutineWait::ROUTINE;
  p.awaited = awaited;
  awaited.promise().caller = caller;
  return true;
}

namespace {
// The routine that actually waits: the end of the chain of awaited routines.
Routine::HandleType Innermost(Routine::HandleType h) {
  while (h.promise().wait == RoutineWait::ROUTINE) h = h.promise().awaited;
  return h;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : _entries)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  auto handle = routine.Release();
  MM_ASSERT(handle && "StartRoutine needs a routine that has not been started");
  const RoutineId id = _nextId++;
  _entries.push_back(Entry{id, owner, handle});
  Resume(_entries.size() - 1);
  return id;
}

void RoutineScheduler::Resume(std::size_t index) {
  _entries[index].running = true;
  ++_stepDepth;
  const auto root = _entries[index].handle;
  auto current = Innermost(root);
  for (;;) {
    current.resume();
    if (!current.done() || current == root || _entries[index].stopRequested) break;
    // An awaited routine ended: its caller goes on in this same frame. Its caller's frame still
    // owns it and frees it as the await ends.
    current = current.promise().caller;
    current.promise().awaited = {};
    current.promise().wait = RoutineWait::NONE;
  }
  --_stepDepth;
  _entries[index].running = false;
  if (root.done() || _entries[index].stopRequested) Kill(index);
  if (_stepDepth == 0) Compact();
}

void RoutineScheduler::Kill(std::size_t index) {
  Entry& e = _entries[index];
  if (!e.handle) return;
  if (e.running) {
    e.stopRequested = true;  // destroyed once it suspends; a running frame cannot be freed
    return;
  }
  auto handle = e.handle;
  e.handle = {};
  e.owner = nullptr;
  handle.destroy();
}

void RoutineScheduler::Compact() {
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.handle; }),
                 _entries.end());
}

void RoutineScheduler::Stop(RoutineId id) {
  for (std::size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].id == id && _entries[i].handle) Kill(i);
  if (_stepDepth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (std::size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].owner == owner && _entries[i].handle) Kill(i);
  if (_stepDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const auto& e : _entries)
    if (e.id == id) return e.handle && !e.stopRequested;
  return false;
}

int RoutineScheduler::CountFor(const Component* owner) const {
  int n = 0;
  for (const auto& e : _entries)
    if (e.owner == owner && e.handle && !e.stopRequested) ++n;
  return n;
}

void RoutineScheduler::Step() {
  const std::uint64_t frame = Time::FrameCount();
  const float dt = Time::DeltaTime();
  ++_stepDepth;
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = _entries[i];
    if (!e.handle || e.stopRequested) continue;
    auto& p = Innermost(e.handle).promise();
    if (p.suspendedOnFrame >= frame) continue;  // suspended during this frame: its wait starts next frame
    bool ready = false;
    switch (p.wait) {
      case RoutineWait::NONE:
      case RoutineWait::NEXT_FRAME: ready = true; break;
      case RoutineWait::SECONDS:
        p.secondsLeft -= dt;
        ready = p.secondsLeft <= 0;
        break;
      case RoutineWait::UNTIL: ready = !p.until || p.until(); break;
      case RoutineWait::ROUTINE: break;  // never the innermost routine's wait
    }
    if (!ready) continue;
    p.until = nullptr;
    p.wait = RoutineWait::NONE;
    Resume(i);
  }
  --_stepDepth;
  if (_stepDepth == 0) Compact();
}

void RoutineScheduler::ReserveMore(std::size_t routines, std::size_t calls) {
  _entries.reserve(_entries.size() + routines);
  _calls.reserve(_calls.size() + calls);
}

void RoutineScheduler::Invoke(Component* owner, std::string name, Callback<void()> call, float delay) {
  _calls.push_back(Call{owner, std::move(name), std::move(call), delay});
}

void RoutineScheduler::CancelInvoke(const Component* owner) {
  for (auto& c : _calls)
    if (c.owner == owner) c.cancelled = true;
}

void RoutineScheduler::CancelInvoke(const Component* owner, const std::string& name) {
  for (auto& c : _calls)
    if (c.owner == owner && c.name == name) c.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component* owner, const std::string& name) const {
  for (const auto& c : _calls)
    if (!c.cancelled && c.owner == owner && c.name == name) return true;
  return false;
}

void RoutineScheduler::StepInvokes() {
  const float dt = Time::DeltaTime();
  const std::size_t count = _calls.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_calls[i].cancelled) continue;
    _calls[i].secondsLeft -= dt;
    if (_calls[i].secondsLeft > 0) continue;
    _calls[i].cancelled = true;
    auto call = std::move(_calls[i].call);
    call();  // may schedule more calls: _calls can grow, so no reference is kept across this
  }
  _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [](const Call& c) { return c.cancelled; }),
               _calls.end());
}
