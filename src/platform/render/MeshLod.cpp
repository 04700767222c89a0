// The lighter models by model index, resolved once the registry is built.
#include "platform/render/MeshLod.h"

#include <vector>

#include "platform/render/MeshRegistry.h"

namespace {
struct Entry {
  std::string model, lighter;
  float belowPixels;
  bool lighterIsCard;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
struct Step {
  int lighter = -1;
  float belowPixels = 0;
  bool card = false;
};
// One step per registered model; looked up for every figure drawn, so by index.
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = [] {
    std::vector<Step> s(MeshRegistry::Count());
    for (const Entry& e : Entries()) {
      const int model = MeshRegistry::IndexOf(e.model), lighter = MeshRegistry::IndexOf(e.lighter);
      if (model < 0 || lighter < 0 || lighter == model) continue;
      Step& step = s[static_cast<std::size_t>(model)];
      if (step.lighter >= 0) continue;
      // Field by field: the model may itself be an earlier entry's card.
      step.lighter = lighter;
      step.belowPixels = e.belowPixels;
      if (e.lighterIsCard) s[static_cast<std::size_t>(lighter)].card = true;
    }
    return s;
  }();
  return steps;
}
}  // namespace

void MeshLod::Add(std::string model, std::string lighter, float belowPixels, bool lighterIsCard) {
  Entries().push_back({std::move(model), std::move(lighter), belowPixels, lighterIsCard});
}

bool MeshLod::IsCard(int mesh) {
  const std::vector<Step>& steps = Steps();
  return mesh >= 0 && static_cast<std::size_t>(mesh) < steps.size() && steps[static_cast<std::size_t>(mesh)].card;
}

bool MeshLod::HasLighter(int mesh) {
  const std::vector<Step>& steps = Steps();
  return mesh >= 0 && static_cast<std::size_t>(mesh) < steps.size() && steps[static_cast<std::size_t>(mesh)].lighter >= 0;
}

int MeshLod::Pick(int mesh, float pixels) {
  const std::vector<Step>& steps = Steps();
  // Bounded by the number of models, so a chain that loops back ends.
  for (std::size_t guard = 0; guard < steps.size(); ++guard) {
    if (mesh < 0 || static_cast<std::size_t>(mesh) >= steps.size()) return mesh;
    const Step& s = steps[static_cast<std::size_t>(mesh)];
    if (s.lighter < 0 || pixels >= s.belowPixels) return mesh;
    mesh = s.lighter;
  }
  return mesh;
}
