// Which of the screens' instances are kept from frame to frame in a layer of their own, drawn
// once into a texture and laid over the 3D view in one pass, and which are drawn over it every
// frame (what moves or changes). A software renderer pays a fixed cost for every draw and fills
// the screens' bands pixel by pixel; a steady screen then costs one textured pass.
//
// The layer is the screens' instances in their order, less those drawn over it; taking one out
// of its place is only allowed where no later instance of the layer covers its rectangle, so the
// blending comes out as if all were drawn in order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/RenderList.h"

class ScreenLayer {
 public:
  enum class Use {
    NONE,     // no layer this frame: every instance is drawn over the 3D view in order
    KEEP,     // the layer as it was, with Over() drawn on it
    REBUILD,  // the layer drawn again from Layer(), then Over() on it
  };

  // This frame's screen instances; fills Over() and, on REBUILD, Layer().
  Use Plan(const DrawInstance* screens, std::size_t count);
  // What the layer holds (after REBUILD: what to draw into it), in order.
  const std::vector<DrawInstance>& Layer() const { return _layer; }
  // What is drawn over the layer this frame, in order.
  const std::vector<DrawInstance>& Over() const { return _over; }
  // The layer's texture is gone (a new screen size, a lost context): the next Plan rebuilds.
  void Drop() { _valid = false; }

 private:
  // Whether the instances marked in _marks can be drawn after the rest: none of them lies under
  // a later one that is not.
  bool CanLift(const DrawInstance* screens, std::size_t count);
  bool KeptLayerFits(const DrawInstance* screens, std::size_t count);
  Use Rebuild(const DrawInstance* screens, std::size_t count);

  std::vector<DrawInstance> _layer, _over, _last;
  std::vector<std::uint8_t> _marks;  // by instance: drawn over the layer
  struct Bounds {
    float x0, y0, x1, y1;
  };
  std::vector<Bounds> _bounds;
  bool _valid = false;
};
