// The models made in code: sound geometry, and the sizes the scene content relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "content/art/Meshes.h"
#include "platform/render/MeshLod.h"
#include "platform/render/MeshRegistry.h"
#include "platform/render/SdfMesher.h"
#include "platform/render/SdfShapes.h"

namespace {

// Six times the enclosed volume (divergence theorem): positive when triangles face outwards.
double SignedVolume(const MeshData& m) {
  double v = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::dvec3 a(m.vertices[m.indices[i]].position), b(m.vertices[m.indices[i + 1]].position),
        c(m.vertices[m.indices[i + 2]].position);
    v += glm::dot(a, glm::cross(b, c));
  }
  return v / 6.0;
}

TEST(Meshes, EveryNamedModelIsSoundGeometry) {
  for (const auto& name : Meshes::Names()) {
    SCOPED_TRACE(name);
    const MeshData* m = MeshRegistry::Find(name);
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    for (auto i : m->indices) ASSERT_LT(i, m->vertices.size());
    for (const auto& v : m->vertices) {
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
      ASSERT_GE(v.color.a, 0.0f);
      ASSERT_LE(v.color.a, 1.0f);
    }
    // Solids face outwards (sheets seen from both sides enclose nothing).
    if (name != "quad" && name != "curtain" && name != "curtain-far" && name != "ground" && name != "meeple-card") {
      EXPECT_GT(SignedVolume(*m), 0.0) << name;
    }
  }
  EXPECT_EQ(MeshRegistry::IndexOf("no such model"), -1);
  EXPECT_TRUE(Meshes::Build("no such model").indices.empty());
}

TEST(Meshes, SurfaceNetsGiveAClosedOutwardSurface) {
  MeshData m;
  const float r = 0.4f;
  MeshSignedDistance(
      m, [&](const glm::vec3& p) { return glm::length(p) - r; }, glm::vec3(-0.5f), glm::vec3(0.5f), glm::vec3(0.05f),
      [](const glm::vec3&, const glm::vec3&) { return PAINT_MATERIAL; });
  // Every edge is shared by exactly two triangles, once in each direction.
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
    for (int k = 0; k < 3; ++k) ++edges[{m.indices[i + k], m.indices[i + (k + 1) % 3]}];
  for (const auto& [e, n] : edges) {
    ASSERT_EQ(n, 1);
    ASSERT_EQ(edges.count({e.second, e.first}), 1u);
  }
  for (const auto& v : m.vertices) ASSERT_NEAR(glm::length(v.position), r, 2e-3f);
  EXPECT_NEAR(SignedVolume(m), 4.0 / 3.0 * 3.14159265 * r * r * r, 0.02);
}

TEST(Meshes, MeepleStandsOnItsFeetFacingForward) {
  const MeshData& m = *MeshRegistry::Find("meeple");
  EXPECT_NEAR(m.boundsMin.y, 0.0f, 0.01f);
  EXPECT_NEAR(m.boundsMax.y, 0.8f, 0.02f);
  EXPECT_NEAR(m.boundsMin.x, -m.boundsMax.x, 0.01f);
  EXPECT_NEAR(m.boundsMin.z, -m.boundsMax.z, 0.02f);
  EXPECT_GT(m.boundsMax.x, 0.3f);  // arms out
  EXPECT_LT(m.boundsMax.z, 0.2f);
  // The flat base: both feet reach the floor, nothing goes below it.
  int left = 0, right = 0;
  for (const auto& v : m.vertices) {
    EXPECT_GT(v.position.y, -1e-3f);
    if (v.position.y < 0.002f && std::abs(v.position.x) > 0.1f) (v.position.x < 0 ? left : right)++;
  }
  EXPECT_GE(left, 2);
  EXPECT_GE(right, 2);
  // The face's dark marks are on the front (+z), in the head.
  int marks = 0;
  for (const auto& v : m.vertices)
    if (v.color.a == 0.0f && v.color.r < 0.3f) {
      ++marks;
      EXPECT_GT(v.position.z, 0.1f);
      EXPECT_GT(v.position.y, 0.5f);
    }
  EXPECT_GT(marks, 20);
}

// The figure's models are one figure in ever fewer triangles, and the renderer steps down to
// the lighter ones only for figures small on screen.
TEST(Meshes, FigureModelsAreOneFigureInFewerTriangles) {
  const MeshData* models[] = {MeshRegistry::Find("meeple"), MeshRegistry::Find("meeple-small"),
                              MeshRegistry::Find("meeple-far")};
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(models[i]->name);
    EXPECT_LT(models[i]->TriangleCount(), models[i - 1]->TriangleCount());
    // About the same solid (the far slab, square at its edges, holds a fifth more): no face
    // of a lighter model is missing or turned inside out.
    EXPECT_NEAR(SignedVolume(*models[i]) / SignedVolume(*models[0]), 1.0, 0.3);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(models[i]->boundsMin[axis], models[0]->boundsMin[axis], 0.01f);
      EXPECT_NEAR(models[i]->boundsMax[axis], models[0]->boundsMax[axis], 0.01f);
    }
  }
  const int full = MeshRegistry::IndexOf("meeple"), small = MeshRegistry::IndexOf("meeple-small"),
            far = MeshRegistry::IndexOf("meeple-far");
  const int card = MeshRegistry::IndexOf("meeple-card");
  // By the full model's height on screen: large, the full model; a phone's tube, the small one;
  // a desktop tube's figures, the far one; a desktop clash crowd, the card, from any step of the
  // chain.
  EXPECT_EQ(MeshLod::Pick(full, 300.0f), full);
  EXPECT_EQ(MeshLod::Pick(full, 60.0f), small);
  EXPECT_EQ(MeshLod::Pick(full, 50.0f), far);
  EXPECT_EQ(MeshLod::Pick(full, 20.0f), card);
  EXPECT_EQ(MeshLod::Pick(small, 20.0f), card);
  EXPECT_EQ(MeshLod::Pick(small, 300.0f), small);
  EXPECT_TRUE(MeshLod::HasLighter(full));
  EXPECT_FALSE(MeshLod::HasLighter(card));
  EXPECT_TRUE(MeshLod::IsCard(card));
  EXPECT_FALSE(MeshLod::IsCard(far));
  EXPECT_FALSE(MeshLod::IsCard(-1));
  EXPECT_EQ(MeshLod::Pick(-1, 1.0f), -1);
}

// The card is the figure's outline in its front plane, every triangle facing the front, with
// the far figure's dark face marks a hair in front of it, in the head; far fewer triangles.
TEST(Meshes, FigureCardIsTheOutlineFacingFrontWithItsFaceInFront) {
  const MeshData& card = *MeshRegistry::Find("meeple-card");
  const MeshData& far = *MeshRegistry::Find("meeple-far");
  EXPECT_LT(card.TriangleCount() * 2, far.TriangleCount());
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_NEAR(card.boundsMin[axis], far.boundsMin[axis], 0.01f);
    EXPECT_NEAR(card.boundsMax[axis], far.boundsMax[axis], 0.01f);
  }
  for (std::size_t i = 0; i + 2 < card.indices.size(); i += 3) {
    const glm::vec3 a = card.vertices[card.indices[i]].position, b = card.vertices[card.indices[i + 1]].position,
                    c = card.vertices[card.indices[i + 2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).z, 1e-6f) << "triangle " << i / 3;
  }
  int marks = 0;
  for (const auto& v : card.vertices) {
    if (v.color.a == 0.0f) {
      ++marks;
      EXPECT_GT(v.position.z, 0.0f);
      EXPECT_GT(v.position.y, 0.5f);
    } else {
      EXPECT_EQ(v.position.z, 0.0f);
    }
  }
  EXPECT_GT(marks, 8);
}

// The tube, pad and curtain each have a far model: the same box in fewer triangles, drawn only
// when the model is small on screen (the desktop window's few dozen pixels), never when large.
TEST(Meshes, SceneryFarModelsKeepTheirBoxInFewerTriangles) {
  for (const char* name : {"tube", "pad", "curtain"}) {
    SCOPED_TRACE(name);
    const std::string farName = std::string(name) + "-far";
    const MeshData& full = *MeshRegistry::Find(name);
    const MeshData& far = *MeshRegistry::Find(farName);
    EXPECT_LT(far.TriangleCount() * 2, full.TriangleCount());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(far.boundsMin[axis], full.boundsMin[axis], 0.01f);
      EXPECT_NEAR(far.boundsMax[axis], full.boundsMax[axis], 0.01f);
    }
    const int fullIndex = MeshRegistry::IndexOf(name), farIndex = MeshRegistry::IndexOf(farName);
    EXPECT_EQ(MeshLod::Pick(fullIndex, 20.0f), farIndex);
    EXPECT_EQ(MeshLod::Pick(fullIndex, 200.0f), fullIndex);
  }
}

TEST(Meshes, UnitModelsFillTheUnitBoxAndPadsFitTheTube) {
  for (const char* name : {"tube", "pad", "sign", "bar", "curtain"}) {
    const MeshData& m = *MeshRegistry::Find(name);
    EXPECT_NEAR(m.boundsMax.x, 0.5f, 0.01f) << name;
    EXPECT_NEAR(m.boundsMin.x, -0.5f, 0.01f) << name;
  }
  const MeshData& tube = *MeshRegistry::Find("tube");
  const MeshData& pad = *MeshRegistry::Find("pad");
  EXPECT_NEAR(tube.boundsMin.y, 0.0f, 1e-4f);
  EXPECT_NEAR(tube.boundsMax.y, 1.0f, 1e-3f);
  EXPECT_NEAR(tube.boundsMax.z, 0.5f, 1e-3f);
  EXPECT_NEAR(pad.boundsMax.y, 1.0f, 1e-3f);  // a figure stands at pad + the pad's height
  // Eight pads of half a unit, 0.55 apart, inside a tube 1.1 wide and 4.6 long, clear of its
  // rims: the layout the models are drawn for.
  const float tubeLength = 4.6f, tubeWidth = 1.1f, padScale = 0.5f, spacing = 0.55f;
  const float innerHalfLength = tubeLength * 0.5f - 0.09f, innerHalfWidth = tubeWidth * 0.5f - 0.09f;
  EXPECT_LT(spacing * 3.5f + pad.boundsMax.z * padScale, innerHalfLength);
  EXPECT_LT(pad.boundsMax.x * padScale, innerHalfWidth);
  EXPECT_LT(pad.boundsMax.z * padScale * 2, spacing);
}

}  // namespace
