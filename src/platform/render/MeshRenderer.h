// Draws a mesh (made in code, named in the MeshRegistry) with a material. `castShadows` switches
// the blob shadow under figures; `skinned` marks the figure's body, the renderer a death fade
// turns off. The last two say how the renderer draws it (see RenderList.h). A model drawn small on
// screen may be swapped for a lighter one (MeshLod).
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
  // Drawn in the pose of the parent's Animator (a figure's body, the bar's handle); an object
  // with an Animator of its own is always drawn in its pose.
  bool posedByParent = false;
};
