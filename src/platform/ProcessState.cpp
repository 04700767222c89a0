// The registry of process-wide resets.
#include "platform/ProcessState.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Callback.h"

namespace {
struct Entry {
  const void* owner;
  Callback<void()> reset;
};
// Built on first use, so that statics of any file can register while the process starts.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

bool ProcessState::OnReset(const void* owner, Callback<void()> reset) {
  auto& entries = Entries();
  auto it = owner ? std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.owner == owner; })
                  : entries.end();
  if (it != entries.end())
    it->reset = std::move(reset);
  else
    entries.push_back({owner, std::move(reset)});
  return true;
}

void ProcessState::Forget(const void* owner) {
  if (!owner) return;
  auto& entries = Entries();
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.owner == owner; }),
                entries.end());
}

void ProcessState::Reset() {
  // A reset may register state it touches for the first time, or let state go that forgets
  // itself: walk by index and hold each reset while it runs.
  for (std::size_t i = 0; i < Entries().size(); ++i) {
    const Callback<void()> reset = Entries()[i].reset;
    reset();
  }
}
