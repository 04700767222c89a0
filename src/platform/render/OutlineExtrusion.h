// Solid pieces from a 2D outline (a signed distance in the x-y plane, symmetric about x = 0):
// the outline is traced, thinned to the points that carry its shape, and pushed out in z with a
// rounded, pebble-like edge. Far fewer triangles than meshing the solid on a grid, for models
// drawn hundreds of times a frame.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Callback.h"
#include "platform/render/MeshData.h"

using Outline2D = Callback<float(glm::vec2)>;

struct OutlinePoint {
  glm::vec2 position;
  glm::vec2 normal;  // outwards
};

// Traces the outline counter-clockwise, starting on the y axis at its top. `tolerance` is how
// far (scene units) the thinned outline may stray from the true one. Sharp corners come out as
// two points at one place, each with the normal of its own side.
std::vector<OutlinePoint> TraceSymmetricOutline(const Outline2D& outline, float top, float tolerance);

struct ExtrusionShape {
  float halfDepth = 0.1f;  // the piece spans z within +-halfDepth
  float edge = 0.05f;      // how far in from the outline the flat faces begin
  // Angles (degrees, 0 to 90) of the rings around the edge from a flat face to the middle; the
  // edge is a quarter ellipse, `edge` wide and `halfDepth` deep.
  std::vector<float> ringAngles = {0.0f, 45.0f, 90.0f};
};

// Appends the solid: flat front (+z) and back faces inside the edge, the rounded edge around.
void ExtrudeOutline(MeshBuilder& builder, const std::vector<OutlinePoint>& outline, const ExtrusionShape& shape,
                    const SurfacePaint& paint);

// A plain slab from a counter-clockwise outline: flat front (+z) and back faces and straight side
// walls shaded as a rounded edge, in half the triangles of the rounded solid; for models drawn a
// few pixels tall.
void ExtrudeSlab(MeshBuilder& builder, const std::vector<OutlinePoint>& outline, float halfDepth,
                 const SurfacePaint& paint);

// The surface point of such a solid over (x, y) on its front, and its normal, from the outline.
void FrontSurface(const Outline2D& outline, const ExtrusionShape& shape, glm::vec2 xy, glm::vec3& point,
                  glm::vec3& normal);
