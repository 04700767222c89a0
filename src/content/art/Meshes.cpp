// The named models (see Meshes.h for their sizes and how they sit).
#include "content/art/Meshes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshLod.h"
#include "platform/render/MeshRegistry.h"
#include "platform/render/OutlineExtrusion.h"
#include "platform/render/SdfShapes.h"

namespace {
// Under these heights on screen (pixels, as the renderer measures the full model) a figure is
// drawn with the small model (nearly every figure on a phone), then with the far one (the
// desktop window's clash crowds, a tube's figures there).
constexpr float SMALL_FIGURE_PIXELS = 64.0f;
constexpr float FAR_FIGURE_PIXELS = 56.0f;
// Under this a figure is a card (MeshLod): the desktop window's clash crowds, packed figures some
// twenty pixels tall whose outline and colour are all the eye reads.
constexpr float CARD_FIGURE_PIXELS = 46.0f;
// Under these (the full model's height, as above) the tubes, pads and curtains are drawn with
// their far models, which differ from the full ones by a pixel or less there: the desktop
// window's pads (some 25 pixels across), its tubes' rims and its curtains.
constexpr float FAR_PAD_PIXELS = 64.0f;
constexpr float FAR_TUBE_PIXELS = 36.0f;
constexpr float FAR_CURTAIN_PIXELS = 80.0f;
const glm::vec4 LIGHTER = PaintTint(1.0f, 1.0f, 1.0f, 0.55f);
const glm::vec4 DARKER = PaintTint(0.0f, 0.0f, 0.0f, 0.72f);
const glm::vec4 WHITE = PaintFixed(0.97f, 0.97f, 0.95f);
// A cool glassy tint for the tube: it keeps white pads and bright figures clear of the tray even
// when the tray's material is plain white.
const glm::vec4 GLASS_FLOOR = PaintTint(0.78f, 0.87f, 1.0f, 0.35f);
const glm::vec4 GLASS_WALL = PaintTint(0.84f, 0.92f, 1.0f, 0.6f);
// The sign's face: deep ink, so the light letters of a label read at any size.
const glm::vec4 SIGN_FACE = PaintFixed(0.17f, 0.19f, 0.33f);

// Unit models (tube, pad, sign, bar, curtain) are laid out for the scale the scene gives them:
// built at that size, then shrunk to the unit box, so that once stretched back their rims and
// rounded edges come out as designed rather than squashed.
MeshData ToUnit(const MeshData& designed, const glm::vec3& designScale) {
  MeshData out;
  MeshBuilder(out).Append(designed, glm::scale(glm::mat4(1), 1.0f / designScale));
  return out;
}

const glm::vec3 TUBE_SCALE{1.1f, 0.45f, 4.6f};

MeshData Tube(int rimRounding = 2) {
  const glm::vec3 e = TUBE_SCALE;
  const float halfX = e.x * 0.5f, halfZ = e.z * 0.5f, wall = 0.045f, floor = 0.03f;
  MeshData m;
  MeshBuilder b(m);
  MeshData part;
  MeshBuilder pb(part);
  // The floor, a deeper tint than the rims, so the line of pads and figures stands out on it.
  pb.RoundedBox({halfX, floor, halfZ}, 0.03f, GLASS_FLOOR, 1);
  b.Append(part, glm::translate(glm::mat4(1), {0.0f, floor, 0.0f}));
  part = {};
  pb.RoundedBox({wall, e.y * 0.5f, halfZ}, 0.04f, GLASS_WALL, rimRounding);
  for (float side : {-1.0f, 1.0f}) b.Append(part, glm::translate(glm::mat4(1), {side * (halfX - wall), e.y * 0.5f, 0.0f}));
  part = {};
  pb.RoundedBox({halfX, e.y * 0.5f, wall}, 0.04f, GLASS_WALL, rimRounding);
  for (float side : {-1.0f, 1.0f}) b.Append(part, glm::translate(glm::mat4(1), {0.0f, e.y * 0.5f, side * (halfZ - wall)}));
  return ToUnit(m, e);
}
const glm::vec3 PAD_SCALE{0.5f, 0.3f, 0.5f};

MeshData Pad() {
  MeshData m;
  MeshBuilder b(m);
  // Top cap with a rounded edge, then the column under it, reaching well below the floor.
  std::vector<MeshBuilder::ProfilePoint> cap;
  const float R = PAD_SCALE.x * 0.5f, TOP = PAD_SCALE.y, BOTTOM = TOP - 0.075f, ROUND = 0.025f;
  cap.push_back({{0.0f, TOP}, LIGHTER});
  for (int i = 0; i <= 2; ++i) {
    const float a = glm::half_pi<float>() * i / 2;
    cap.push_back({{R - ROUND + ROUND * std::sin(a), TOP - ROUND + ROUND * std::cos(a)}, i == 0 ? LIGHTER : PAINT_MATERIAL});
  }
  for (int i = 0; i <= 2; ++i) {
    const float a = glm::half_pi<float>() * i / 2;
    cap.push_back({{R - ROUND + ROUND * std::cos(a), BOTTOM + ROUND - ROUND * std::sin(a)}, PAINT_MATERIAL});
  }
  cap.push_back({{0.0f, BOTTOM}, PAINT_MATERIAL});
  b.Lathe(cap, 18);
  b.Cylinder(R * 0.64f, -2.0f * PAD_SCALE.y, BOTTOM, 12, DARKER, false);
  return ToUnit(m, PAD_SCALE);
}
// The pad a couple of dozen pixels across: its rounded edge one step, its side straight, fewer
// slices round, and no underside (the view is from above, the column hides it).
MeshData PadFar() {
  MeshData m;
  MeshBuilder b(m);
  const float R = PAD_SCALE.x * 0.5f, TOP = PAD_SCALE.y, BOTTOM = TOP - 0.075f, ROUND = 0.025f;
  std::vector<MeshBuilder::ProfilePoint> cap = {{{0.0f, TOP}, LIGHTER},
                                                {{R - ROUND, TOP}, LIGHTER},
                                                {{R - ROUND * 0.3f, TOP - ROUND * 0.3f}, PAINT_MATERIAL},
                                                {{R, TOP - ROUND}, PAINT_MATERIAL},
                                                {{R, BOTTOM}, PAINT_MATERIAL}};
  b.Lathe(cap, 12);
  b.Cylinder(R * 0.64f, -2.0f * PAD_SCALE.y, BOTTOM, 6, DARKER, false);
  return ToUnit(m, PAD_SCALE);
}
MeshData Arrow() {
  MeshData m;
  MeshBuilder b(m);
  auto outline = [](glm::vec2 p) {
    const float shaft = sdf::RoundRect(p - glm::vec2(0.0f, -0.16f), {0.11f, 0.19f}, 0.05f);
    const float head = sdf::Trapezoid(p - glm::vec2(0.0f, 0.14f), 0.3f, 0.0f, 0.21f);
    return sdf::SmoothUnion(shaft, head - 0.02f, 0.04f);
  };
  ExtrudeOutline(b, TraceSymmetricOutline(outline, 0.37f, 0.004f), {0.05f, 0.035f, {0.0f, 50.0f, 90.0f}},
                 [](const glm::vec3&, const glm::vec3&) { return PAINT_MATERIAL; });
  return m;
}

const glm::vec3 BAR_SCALE{6.0f, 0.25f, 0.25f};

MeshData Bar() {
  MeshData m;
  MeshBuilder b(m);
  // A striped rod, built along +y (the lathe's axis) and laid along +x at the end.
  const float R = BAR_SCALE.y * 0.5f, HALF = BAR_SCALE.x * 0.5f;
  std::vector<MeshBuilder::ProfilePoint> p;
  p.push_back({{0.0f, HALF}, WHITE});
  for (int i = 1; i <= 4; ++i) {
    const float a = glm::half_pi<float>() * i / 4;
    p.push_back({{R * std::sin(a), HALF - R + R * std::cos(a)}, WHITE});
  }
  constexpr int STRIPES = 7;
  // Stripe k runs from ring k down to ring k - 1; each inner ring is given twice, once in the
  // paint of the stripe above and once in the paint of the stripe below.
  auto stripe = [](int k) { return k % 2 == 0 ? WHITE : PAINT_MATERIAL; };
  for (int s = STRIPES; s >= 0; --s) {
    const float y = -HALF + R + (2 * HALF - 2 * R) * s / STRIPES;
    if (s < STRIPES) p.push_back({{R, y}, stripe(s + 1)});
    if (s > 0) p.push_back({{R, y}, stripe(s)});
  }
  for (int i = 1; i <= 4; ++i) {
    const float a = glm::half_pi<float>() * i / 4;
    p.push_back({{R * std::cos(a), -HALF + R - R * std::sin(a)}, WHITE});
  }
  b.Lathe(p, 16);
  MeshData laid;
  MeshBuilder(laid).Append(m, glm::rotate(glm::mat4(1), -glm::half_pi<float>(), glm::vec3(0, 0, 1)));
  return ToUnit(laid, BAR_SCALE);
}
MeshData Ground() {
  MeshData m;
  MeshBuilder b(m);
  // The top is a grid, so that fog and light have vertices to work with over its length.
  constexpr int NX = 8, NZ = 20;
  constexpr float X0 = -8.0f, X1 = 8.0f, Z0 = -8.0f, Z1 = 32.0f;
  for (int j = 0; j <= NZ; ++j)
    for (int i = 0; i <= NX; ++i)
      b.Vertex({X0 + (X1 - X0) * i / NX, 0.0f, Z1 - (Z1 - Z0) * j / NZ}, {0, 1, 0}, PAINT_MATERIAL);
  for (std::uint32_t j = 0; j < NZ; ++j)
    for (std::uint32_t i = 0; i < NX; ++i) {
      const std::uint32_t a = j * (NX + 1) + i;
      b.Quad(a, a + 1, a + NX + 2, a + NX + 1);
    }
  // A chunky rounded rim and a darker body below it: the play field reads as a floating slab.
  MeshData edge;
  MeshBuilder(edge).RoundedBox({(X1 - X0) * 0.5f, 0.6f, (Z1 - Z0) * 0.5f}, 0.25f, DARKER, 4);
  // Keep only the parts of the box below its top face, so the grid above stays the surface.
  MeshData rim;
  MeshBuilder rb(rim);
  for (std::size_t t = 0; t + 2 < edge.indices.size(); t += 3) {
    const MeshVertex* v[3] = {&edge.vertices[edge.indices[t]], &edge.vertices[edge.indices[t + 1]],
                              &edge.vertices[edge.indices[t + 2]]};
    if (v[0]->normal.y > 0.999f && v[1]->normal.y > 0.999f && v[2]->normal.y > 0.999f) continue;
    std::uint32_t ids[3];
    for (int k = 0; k < 3; ++k) {
      // The rounded top edge keeps the ground's own paint; the sides go darker.
      const glm::vec4 paint = v[k]->position.y > 0.45f ? PAINT_MATERIAL : DARKER;
      ids[k] = rb.Vertex(v[k]->position, v[k]->normal, paint);
    }
    rb.Triangle(ids[0], ids[1], ids[2]);
  }
  b.Append(rim, glm::translate(glm::mat4(1), {0.5f * (X0 + X1), -0.6f, 0.5f * (Z0 + Z1)}));
  return m;
}

MeshData Coin() {
  MeshData m;
  MeshBuilder b(m);
  // Profile from the front centre outwards, round the rim, back to the back centre; the lathe's
  // axis becomes the coin's facing axis (z) at the end.
  std::vector<MeshBuilder::ProfilePoint> p;
  constexpr float R = 0.3f, RIM = 0.235f, HALF = 0.05f, FACE = 0.035f;
  for (float side : {1.0f, -1.0f}) {
    std::vector<MeshBuilder::ProfilePoint> half;
    half.push_back({{0.0f, FACE}, LIGHTER});
    half.push_back({{RIM, FACE}, LIGHTER});
    half.push_back({{RIM, FACE}, PAINT_MATERIAL});
    half.push_back({{RIM + 0.012f, HALF}, PAINT_MATERIAL});
    for (int i = 0; i <= 3; ++i) {
      const float a = glm::half_pi<float>() * i / 3;
      half.push_back({{R - 0.02f + 0.02f * std::sin(a), HALF - 0.02f + 0.02f * std::cos(a)}, PAINT_MATERIAL});
    }
    if (side > 0) {
      p.insert(p.end(), half.begin(), half.end());
    } else {
      for (auto it = half.rbegin(); it != half.rend(); ++it) p.push_back({{it->rh.x, -it->rh.y}, it->paint});
    }
  }
  b.Lathe(p, 22);
  MeshData out;
  MeshBuilder(out).Append(m, glm::rotate(glm::mat4(1), glm::half_pi<float>(), glm::vec3(1, 0, 0)));
  return out;
}

const glm::vec3 CURTAIN_SCALE{1.0f, 1.1f, 0.05f};

// W columns by H rows. The far one is one row (the folds' depth runs straight from rod to hem,
// so a single row holds the same shape) and four columns a fold, on its crests and creases.
MeshData Curtain(int W = 24, int H = 6) {
  MeshData m;
  MeshBuilder b(m);
  constexpr float FOLDS = 3.0f, DEPTH = 0.03f;
  const glm::vec3 e = CURTAIN_SCALE;
  for (int j = 0; j <= H; ++j)
    for (int i = 0; i <= W; ++i) {
      const float u = static_cast<float>(i) / W, v = static_cast<float>(j) / H;
      const float phase = glm::two_pi<float>() * FOLDS * u;
      // Folds deepen towards the hem, as cloth hanging from a rod does.
      const float depth = DEPTH * (0.4f + 0.6f * (1.0f - v));
      const float z = depth * std::sin(phase);
      const glm::vec3 n =
          glm::normalize(glm::vec3(-depth * glm::two_pi<float>() * FOLDS / e.x * std::cos(phase), 0, 1));
      // Creases a shade darker than the crests.
      const float shade = 0.85f + 0.15f * std::sin(phase);
      b.Vertex({(u - 0.5f) * e.x, v * e.y, z}, n, PaintTint(0, 0, 0, shade));
    }
  const auto w = static_cast<std::uint32_t>(W), h = static_cast<std::uint32_t>(H);
  for (std::uint32_t j = 0; j < h; ++j)
    for (std::uint32_t i = 0; i < w; ++i) {
      const std::uint32_t a = j * (w + 1) + i;
      b.Quad(a, a + 1, a + w + 2, a + w + 1);
    }
  b.AddBackFaces();
  return ToUnit(m, e);
}
const glm::vec3 SIGN_SCALE{1.1f, 0.6f, 0.08f};

MeshData Sign() {
  MeshData m;
  MeshBuilder b(m);
  const glm::vec3 h = SIGN_SCALE * 0.5f;
  b.RoundedBox(h, 0.035f, PAINT_MATERIAL, 2);
  MeshData face;
  MeshBuilder(face).RoundedBox({h.x - 0.06f, h.y - 0.06f, h.z + 0.004f}, 0.025f, SIGN_FACE, 2);
  b.Append(face, glm::mat4(1));
  return ToUnit(m, SIGN_SCALE);
}
MeshData Make(std::string_view name) {
  MeshData m;
  MeshBuilder b(m);
  if (name == "meeple") return BuildMeepleMesh(MeepleDetail::FULL);
  if (name == "meeple-small") return BuildMeepleMesh(MeepleDetail::SMALL);
  if (name == "meeple-far") return BuildMeepleMesh(MeepleDetail::FAR);
  if (name == "meeple-card") return BuildMeepleMesh(MeepleDetail::CARD);
  if (name == "tube") return Tube();
  if (name == "pad") return Pad();
  if (name == "arrow") return Arrow();
  if (name == "bar") return Bar();
  if (name == "ground") return Ground();
  if (name == "coin") return Coin();
  if (name == "quad") return UnitQuadMesh();
  if (name == "curtain") return Curtain();
  if (name == "curtain-far") return Curtain(12, 1);
  if (name == "pad-far") return PadFar();
  if (name == "tube-far") return Tube(1);
  if (name == "sign") return Sign();
  if (Meshes::BuildSymbol(name, m)) return m;
  if (name == "cube") b.RoundedBox({0.5f, 0.5f, 0.5f}, 0.0f, PAINT_MATERIAL);
  if (name == "sphere") b.Sphere(0.5f, 24, 16, PAINT_MATERIAL);
  if (name == "cylinder") b.Cylinder(0.5f, -0.5f, 0.5f, 24, PAINT_MATERIAL);
  return m;
}
}  // namespace

const std::vector<std::string>& Meshes::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"meeple", "tube",     "pad",  "arrow",   "bar",  "ground",      "coin",
                                  "cube",   "sphere",   "cylinder", "quad", "curtain", "sign", "meeple-small", "meeple-far",
                                  "pad-far", "tube-far", "curtain-far", "meeple-card"};
    for (int i = 0; i < SymbolCount(); ++i) n.push_back(SymbolName(i));
    return n;
  }();
  return names;
}

MeshData Meshes::Build(std::string_view name) {
  MeshData m = Make(name);
  m.name = std::string(name);
  m.ComputeBounds();
  return m;
}

void Meshes::Register() {
  for (const std::string& name : Names()) MeshRegistry::Add(name, [name] { return Build(name); });
  MeshLod::Add("meeple", "meeple-small", SMALL_FIGURE_PIXELS);
  MeshLod::Add("meeple-small", "meeple-far", FAR_FIGURE_PIXELS);
  MeshLod::Add("meeple-far", "meeple-card", CARD_FIGURE_PIXELS, true);
  MeshLod::Add("pad", "pad-far", FAR_PAD_PIXELS);
  MeshLod::Add("tube", "tube-far", FAR_TUBE_PIXELS);
  MeshLod::Add("curtain", "curtain-far", FAR_CURTAIN_PIXELS);
}
