// Which of the screens' instances are kept from frame to frame in a layer of their own, drawn
// once into a texture and laid over the 3D view in one pass, and which are drawn over it every
// frame (what moves or changes). A software renderer pays a fixed cost for every draw and fills
// the screens' bands pixel by pixel; a steady screen then costs one textured pass.
//
// The layer is the screens' instances in their order, less those drawn over it; taking one out
// of its place is only allowed where no later instance of the layer covers its rectangle, so the
// blending comes out as if all were drawn in order.
#pragma once
#include <algorithm>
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

  // Screen pixels, as the instances' model matrices place them.
  struct Bounds {
    float x0, y0, x1, y1;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // Both together; an empty one stands for nothing.
    Bounds Join(const Bounds& b) const {
      return Empty() ? b : Bounds{std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
    }
    bool Overlaps(const Bounds& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
  };
  // The unit quad through an instance's model matrix, a pixel wider for the rasterizer's rounding
  // and the edges' smoothing.
  static Bounds QuadBounds(const DrawInstance& d);
  // On REBUILD: whether the whole layer is drawn again (nothing known is in its texture), and
  // otherwise where it changed: only there does its texture need drawing again (empty when the
  // layer holds what it held). Redrawing the whole layer costs a software renderer every screen
  // pixel, for a button that changed colour or a hand that stopped.
  bool RebuildWhole() const { return _rebuildWhole; }
  const Bounds& Changed() const { return _changed; }
  // On REBUILD: the layer's instances to draw into it, in order: all of them, or those that
  // reach into Changed() (each draw costs a software renderer its vertices, clipped or not).
  const std::vector<DrawInstance>& Redraw() const { return _rebuildWhole ? _layer : _redraw; }

 private:
  // Whether the instances marked in _marks can be drawn after the rest: none of them lies under
  // a later one that is not.
  bool CanLift(const DrawInstance* screens, std::size_t count);
  bool KeptLayerFits(const DrawInstance* screens, std::size_t count);
  Use Rebuild(const DrawInstance* screens, std::size_t count);

  void FindChanged();  // from _before to _layer

  std::vector<DrawInstance> _layer, _over, _last, _before, _redraw;
  std::vector<std::uint8_t> _marks;  // by instance: drawn over the layer
  std::vector<Bounds> _bounds;  // by instance: of the screens in CanLift, of the layer in FindChanged
  bool _valid = false;
  bool _rebuildWhole = true;
  Bounds _changed{0, 0, 0, 0};
};
