// The list of live controls, kept by each control as it is made and destroyed.
#include "platform/ui/UIControl.h"

#include <algorithm>

namespace {
// Per thread: scenes never share a thread, and a level checker may run scenes side by side.
std::vector<UIControl*>& AliveList() {
  thread_local std::vector<UIControl*> alive;
  return alive;
}
}  // namespace

UIControl::UIControl() { AliveList().push_back(this); }

UIControl::~UIControl() {
  auto& alive = AliveList();
  const auto it = std::find(alive.begin(), alive.end(), this);
  if (it != alive.end()) {
    *it = alive.back();
    alive.pop_back();
  }
}

const std::vector<UIControl*>& UIControl::Alive() { return AliveList(); }
