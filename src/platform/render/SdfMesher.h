// Turns a signed distance function (negative inside) into a smooth closed mesh, by surface nets
// on a regular grid: one vertex per grid cell the surface crosses, pulled onto the surface, with
// normals from the function's gradient. The figures' rounded one-piece shapes come from here.
#pragma once
#include <glm/glm.hpp>

#include "platform/Callback.h"
#include "platform/render/MeshData.h"

using SignedDistance = Callback<float(const glm::vec3&)>;

// Meshes the surface inside the box [boundsMin, boundsMax] (which must enclose it with a margin)
// with cells of size `cell`, appending to `mesh`.
void MeshSignedDistance(MeshData& mesh, const SignedDistance& sdf, const glm::vec3& boundsMin,
                        const glm::vec3& boundsMax, const glm::vec3& cell, const SurfacePaint& paint);

// The gradient of `sdf` at `p` by central differences, normalized.
glm::vec3 SdfNormal(const SignedDistance& sdf, const glm::vec3& p, float eps = 1e-3f);
