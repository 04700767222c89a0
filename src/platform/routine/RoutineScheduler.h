// Runs the frame routines of one scene, and the calls scheduled by name after a delay.
#pragma once
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/routine/Routine.h"

class Component;

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  int CountFor(const Component* owner) const;

  // One frame's step: resumes every routine whose wait is over.
  void Step();

  // Calls scheduled by name: run once after `delay` seconds of game time.
  void Invoke(Component* owner, std::string name, Callback<void()> call, float delay);
  void CancelInvoke(const Component* owner);
  void CancelInvoke(const Component* owner, const std::string& name);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  void StepInvokes();
  // Room for this many more routines and scheduled calls than are there now, made ahead of the
  // frames that start them (a clash starts one of each for every figure that dies).
  void ReserveMore(std::size_t routines, std::size_t calls);

 private:
  struct Entry {
    RoutineId id;
    Component* owner;
    Routine::HandleType handle;
    bool running = false;
    bool stopRequested = false;
  };
  struct Call {
    Component* owner;
    std::string name;
    Callback<void()> call;
    float secondsLeft;
    bool cancelled = false;
  };

  void Resume(std::size_t index);
  void Kill(std::size_t index);
  void Compact();

  std::vector<Entry> _entries;
  std::vector<Call> _calls;
  RoutineId _nextId = 1;
  int _stepDepth = 0;
};
