// Draws a mesh (made in code, named) with a material. `castShadows` switches the blob shadow
// under figures; `skinned` marks the figure's body, the renderer a death fade turns off.
#pragma once
#include <string>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

class MeshRenderer : public Component {
 public:
  std::string mesh = "cube";
  Material material;
  bool castShadows = false;
  bool skinned = false;

  Material& GetMaterial() { return material; }
  void SetMaterial(const Material& m) { material = m; }
};
