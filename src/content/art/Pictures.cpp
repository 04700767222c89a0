// Painting the pictures: each is a stack of shapes given by signed distances (in cell pixels,
// y up), each with a grey shade; edges are smoothed over one pixel.
#include "content/art/Pictures.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/Meshes.h"
#include "platform/Callback.h"
#include "platform/render/PictureAtlas.h"
#include "platform/render/SdfShapes.h"

namespace {
using Shape = Callback<float(glm::vec2)>;  // distance in cell units (0..1 across), < 0 inside

struct Layer {
  Layer(Shape s, glm::vec3 c, float a = 1.0f, float edge = 0.0f) : shape(std::move(s)), rgb(c), alpha(a), soft(edge) {}
  Shape shape;
  glm::vec3 rgb;
  float alpha;
  float soft;  // width of the edge's fade in cell units; 0: one pixel
  Callback<float(glm::vec2)> fade;  // an extra opacity over the shape, when set
  // How much the shape's distance may change from one point to another, at most, per cell unit
  // between them (1 for a true distance); 0 for a shape whose value may jump (a ring cut open
  // by its angle). It lets whole blocks far inside or outside the shape be painted at once.
  float slope = 1.0f;
};

float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// A triangle's signed distance.
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const glm::vec2 e0 = b - a, e1 = c - b, e2 = a - c;
  const glm::vec2 v0 = p - a, v1 = p - b, v2 = p - c;
  const glm::vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
  const glm::vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
  const glm::vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
  const float s = Cross2(e0, e2) < 0 ? -1.0f : 1.0f;
  const glm::vec2 d = glm::min(glm::min(glm::vec2(glm::dot(pq0, pq0), s * Cross2(v0, e0)),
                                        glm::vec2(glm::dot(pq1, pq1), s * Cross2(v1, e1))),
                               glm::vec2(glm::dot(pq2, pq2), s * Cross2(v2, e2)));
  return -std::sqrt(d.x) * (d.y < 0 ? -1.0f : 1.0f);
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) { return sdf::Capsule(p, a, b, r, r); }

float Star(glm::vec2 p, glm::vec2 c, float outer, float inner, int points) {
  p -= c;
  const float a = std::atan2(p.x, p.y);
  const float seg = glm::two_pi<float>() / points;
  const float k = std::fmod(a + glm::two_pi<float>() + seg * 0.5f, seg) - seg * 0.5f;
  const glm::vec2 q = glm::length(p) * glm::vec2(std::abs(std::sin(k)), std::cos(k));
  // Between the tip (0, outer) and the notch at half a segment.
  const glm::vec2 tip{0.0f, outer}, notch{inner * std::sin(seg * 0.5f), inner * std::cos(seg * 0.5f)};
  const glm::vec2 e = notch - tip, w = q - tip;
  const glm::vec2 proj = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
  return glm::length(proj) * (Cross2(e, w) < 0 ? -1.0f : 1.0f);
}

float Gear(glm::vec2 p) {
  p -= glm::vec2(0.5f);
  const float r = glm::length(p), a = std::atan2(p.y, p.x);
  const float teeth = 8.0f;
  const float tooth = std::clamp(std::cos(a * teeth) * 3.0f, -1.0f, 1.0f) * 0.5f + 0.5f;
  const float outer = r - (0.31f + 0.08f * tooth);
  const float hole = 0.12f - r;
  return std::max(outer, hole);
}

float Home(glm::vec2 p) {
  const float roof = Triangle(p, {0.12f, 0.52f}, {0.88f, 0.52f}, {0.5f, 0.88f}) - 0.02f;
  const float body = sdf::RoundRect(p - glm::vec2(0.5f, 0.35f), {0.27f, 0.2f}, 0.03f);
  const float door = sdf::RoundRect(p - glm::vec2(0.5f, 0.24f), {0.07f, 0.11f}, 0.03f);
  return std::max(std::min(roof, body), -door);
}

float Restart(glm::vec2 p) {
  const glm::vec2 c{0.5f, 0.47f};
  constexpr float R = 0.26f, GAP0 = 0.2f, GAP1 = 1.25f;  // the ring is open between these angles
  const glm::vec2 q = p - c;
  const float a = std::atan2(q.y, q.x);
  const float ring = std::abs(glm::length(q) - R) - 0.07f;
  const float arc = (a > GAP0 && a < GAP1) ? 1.0f : ring;
  // The arrow head at the ring's end, pointing on round into the gap.
  const glm::vec2 n{std::cos(GAP0), std::sin(GAP0)}, t{-n.y, n.x};
  const glm::vec2 at = c + n * R;
  const float head = Triangle(p, at + n * 0.15f, at + t * 0.17f, at - n * 0.15f) - 0.01f;
  return std::min(arc, head);
}

float Play(glm::vec2 p) { return Triangle(p, {0.3f, 0.2f}, {0.82f, 0.5f}, {0.3f, 0.8f}) - 0.04f; }

float Next(glm::vec2 p) {
  const float shaft = sdf::RoundRect(p - glm::vec2(0.4f, 0.5f), {0.22f, 0.08f}, 0.06f);
  const float head = Triangle(p, {0.5f, 0.22f}, {0.86f, 0.5f}, {0.5f, 0.78f}) - 0.03f;
  return std::min(shaft, head);
}

float Close(glm::vec2 p) {
  return std::min(Segment(p, {0.28f, 0.28f}, {0.72f, 0.72f}, 0.075f), Segment(p, {0.28f, 0.72f}, {0.72f, 0.28f}, 0.075f));
}

// The figure's outline, as the 3D model has it, fitted into the cell.
float MeepleShape(glm::vec2 p) { return MeepleOutline((p - glm::vec2(0.5f, 0.08f)) * 0.95f) / 0.95f; }

std::vector<Layer> Coin() {
  const glm::vec2 c{0.5f};
  return {
      {[c](glm::vec2 p) { return sdf::Circle(p, c, 0.46f); }, glm::vec3(0.72f)},
      {[c](glm::vec2 p) { return sdf::Circle(p, c, 0.4f); }, glm::vec3(0.92f)},
      {[c](glm::vec2 p) { return std::abs(sdf::Circle(p, c, 0.33f)) - 0.018f; }, glm::vec3(0.8f)},
      {[c](glm::vec2 p) { return Star(p, c, 0.21f, 0.1f, 5); }, glm::vec3(0.78f)},
      // A glint at the top left.
      {[c](glm::vec2 p) { return std::max(sdf::Circle(p, c, 0.4f), -sdf::Circle(p, c + glm::vec2(0.05f, -0.05f), 0.41f)); },
       glm::vec3(1.0f), 0.9f},
  };
}

std::vector<Layer> Glow() {
  // A sunburst: sixteen rays fading outwards from a soft bright middle.
  Layer rays{[](glm::vec2 p) { return sdf::Circle(p, glm::vec2(0.5f), 0.5f); }, glm::vec3(1.0f), 1.0f, 0.0f};
  rays.fade = [](glm::vec2 p) {
    p -= glm::vec2(0.5f);
    const float a = std::atan2(p.y, p.x), r = glm::length(p) / 0.5f;
    const float ray = std::pow(0.5f + 0.5f * std::cos(a * 16.0f), 2.5f);
    const float out = std::clamp(1.0f - r, 0.0f, 1.0f);
    return std::clamp(ray * out * 1.1f + 0.9f * std::pow(out, 3.0f), 0.0f, 1.0f);
  };
  return {rays};
}

std::vector<Layer> Emoji(std::string_view kind) {
  const glm::vec3 yellow{1.0f, 0.83f, 0.25f}, ink{0.25f, 0.16f, 0.12f}, red{0.93f, 0.22f, 0.3f};
  std::vector<Layer> l = {{[](glm::vec2 p) { return sdf::Circle(p, glm::vec2(0.5f), 0.44f); }, yellow * 0.85f},
                          {[](glm::vec2 p) { return sdf::Circle(p, {0.49f, 0.52f}, 0.41f); }, yellow}};
  auto eyes = [&](float r) {
    l.push_back({[r](glm::vec2 p) {
                   return std::min(sdf::Circle(p, {0.36f, 0.6f}, r), sdf::Circle(p, {0.64f, 0.6f}, r));
                 },
                 ink});
  };
  auto smile = [&](float open) {
    l.push_back({[open](glm::vec2 p) {
                   const float ring = std::abs(sdf::Circle(p, {0.5f, 0.5f}, 0.22f)) - 0.035f - open;
                   return std::max(ring, p.y - 0.42f);
                 },
                 ink});
  };
  if (kind == "emoji_cool") {
    l.push_back({[](glm::vec2 p) {
                   return std::min({sdf::RoundRect(p - glm::vec2(0.35f, 0.6f), {0.12f, 0.07f}, 0.05f),
                                    sdf::RoundRect(p - glm::vec2(0.65f, 0.6f), {0.12f, 0.07f}, 0.05f),
                                    sdf::RoundRect(p - glm::vec2(0.5f, 0.64f), {0.3f, 0.015f}, 0.01f)});
                 },
                 ink});
    smile(0.0f);
  } else if (kind == "emoji_love") {
    for (float x : {0.35f, 0.65f})
      l.push_back({[x](glm::vec2 p) {
                     const glm::vec2 q = p - glm::vec2(x, 0.6f);
                     return std::min({sdf::Circle(q, {-0.035f, 0.02f}, 0.045f), sdf::Circle(q, {0.035f, 0.02f}, 0.045f),
                                      Triangle(q, {-0.08f, 0.0f}, {0.08f, 0.0f}, {0.0f, -0.09f})});
                   },
                   red});
    smile(0.0f);
  } else if (kind == "emoji_wow") {
    eyes(0.05f);
    l.push_back({[](glm::vec2 p) { return sdf::Circle(p, {0.5f, 0.32f}, 0.09f); }, ink});
  } else if (kind == "emoji_laugh") {
    l.push_back({[](glm::vec2 p) {
                   return std::min(Segment(p, {0.3f, 0.64f}, {0.4f, 0.58f}, 0.025f),
                                   Segment(p, {0.7f, 0.64f}, {0.6f, 0.58f}, 0.025f));
                 },
                 ink});
    l.push_back({[](glm::vec2 p) { return std::max(sdf::Circle(p, {0.5f, 0.46f}, 0.24f), p.y - 0.44f); }, ink});
    l.push_back({[](glm::vec2 p) { return std::max(sdf::Circle(p, {0.5f, 0.3f}, 0.1f), sdf::Circle(p, {0.5f, 0.46f}, 0.22f)); },
                 red});
  } else {
    eyes(0.055f);
    smile(0.0f);
  }
  return l;
}

std::vector<Layer> Sign(float (*shape)(glm::vec2), float slope = 1.0f) {
  std::vector<Layer> layers = {{shape, glm::vec3(1.0f)}};
  layers[0].slope = slope;
  return layers;
}

// Take a move back: a hook arrow turning back to the left.
float Undo(glm::vec2 p) {
  const glm::vec2 c{0.55f, 0.42f};
  const glm::vec2 q = p - c;
  // The upper half of a ring, from the right side over the top to the head on the left.
  const float ring = std::abs(glm::length(q) - 0.22f) - 0.07f;
  const float arc = q.y < 0.0f && q.x < 0.12f ? 1.0f : ring;
  const glm::vec2 at = c + glm::vec2(-0.22f, 0.0f);
  const float head = Triangle(p, at + glm::vec2(-0.17f, 0.02f), at + glm::vec2(0.17f, 0.02f), at + glm::vec2(0.0f, -0.2f)) - 0.01f;
  return std::min(arc, head);
}

// A hint: a light bulb with its screw base.
float Bulb(glm::vec2 p) {
  const float glass = sdf::Circle(p, {0.5f, 0.6f}, 0.24f);
  const float neck = sdf::RoundRect(p - glm::vec2(0.5f, 0.36f), {0.11f, 0.08f}, 0.03f);
  const float base = sdf::RoundRect(p - glm::vec2(0.5f, 0.22f), {0.1f, 0.045f}, 0.03f);
  const float tip = sdf::RoundRect(p - glm::vec2(0.5f, 0.13f), {0.06f, 0.03f}, 0.02f);
  return std::min({glass, neck, base, tip});
}

// The pointing hand: a white glove with a dark rim, its finger pointing down at the cell's bottom
// middle, so the picture's bottom edge is where it points.
std::vector<Layer> Hand() {
  auto shape = [](glm::vec2 p, float grow) {
    const float finger = Segment(p, {0.5f, 0.1f}, {0.5f, 0.52f}, 0.085f + grow);
    const float palm = sdf::RoundRect(p - glm::vec2(0.56f, 0.66f), {0.2f + grow, 0.17f + grow}, 0.1f);
    const float knuckles = std::min(Segment(p, {0.62f, 0.5f}, {0.62f, 0.56f}, 0.08f + grow),
                                    Segment(p, {0.74f, 0.54f}, {0.74f, 0.6f}, 0.075f + grow));
    const float cuff = sdf::RoundRect(p - glm::vec2(0.6f, 0.88f), {0.2f + grow, 0.07f + grow}, 0.03f);
    return std::min({finger, palm, knuckles, cuff});
  };
  return {{[shape](glm::vec2 p) { return shape(p, 0.035f); }, glm::vec3(0.12f, 0.13f, 0.2f)},
          {[shape](glm::vec2 p) { return shape(p, 0.0f); }, glm::vec3(1.0f)},
          {[](glm::vec2 p) { return sdf::RoundRect(p - glm::vec2(0.6f, 0.88f), {0.2f, 0.07f}, 0.03f); },
           glm::vec3(0.35f, 0.62f, 0.98f)}};
}

// The width of a layer's edge fade: one atlas pixel unless the layer asks for a softer edge.
float EdgeWidth(const Layer& l) { return l.soft > 0 ? l.soft : 1.0f / PictureAtlas::CELL; }

// The picture's colour at cell point p: its layers one over the other, edges smoothed.
glm::vec4 PaintLayers(const std::vector<Layer>& layers, glm::vec2 p) {
  glm::vec3 rgb(0.0f);
  float a = 0.0f;
  for (const Layer& l : layers) {
    const float edge = EdgeWidth(l);
    float cover = std::clamp(0.5f - l.shape(p) / edge, 0.0f, 1.0f) * l.alpha;
    if (l.fade) cover *= l.fade(p);
    rgb = rgb * (1.0f - cover) + l.rgb * cover;  // premultiplied "over"
    a = a * (1.0f - cover) + cover;
  }
  const glm::vec3 straight = a > 0 ? rgb / a : glm::vec3(0.0f);
  return {straight, a};
}

// Whether every layer's cover is all or nothing within `radius` of `centre`, so the picture has
// one colour there: each layer's shape is then beyond its edge's fade on the same side all over.
bool Uniform(const std::vector<Layer>& layers, glm::vec2 centre, float radius) {
  for (const Layer& l : layers) {
    if (l.slope <= 0) return false;
    const float half = 0.5f * EdgeWidth(l), d = l.shape(centre), change = radius * l.slope;
    const bool outside = d - change > half;
    const bool inside = d + change < -half && !l.fade;
    if (!outside && !inside) return false;
  }
  return true;
}

void Add(const char* name, bool icon, std::vector<Layer> layers) {
  // The layers are content for the whole run, as the atlas that paints them is.
  const std::vector<Layer>* kept = new std::vector<Layer>(std::move(layers));
  PictureAtlas::Register(
      name, icon, [kept](glm::vec2 p) { return PaintLayers(*kept, p); },
      [kept](glm::vec2 centre, float radius) { return Uniform(*kept, centre, radius); });
}
}  // namespace

void Pictures::Register() {
  // The gear's teeth make its value change up to about five times as fast as a distance would
  // (the slope of its teeth over the smallest radius they reach); the restart and undo arrows'
  // rings are cut open by their angle.
  Add("gear", true, Sign(Gear, 5.0f));
  Add("home", true, Sign(Home));
  Add("restart", true, Sign(Restart, 0.0f));
  Add("play", true, Sign(Play));
  Add("next", true, Sign(Next));
  Add("close", true, Sign(Close));
  Add("coin", false, Coin());
  Add("meeple", false, Sign(MeepleShape));
  Add("glow", false, Glow());
  for (const char* e : {"emoji_happy", "emoji_cool", "emoji_love", "emoji_wow", "emoji_laugh"}) Add(e, false, Emoji(e));
  Add("undo", true, Sign(Undo, 0.0f));
  Add("hint", true, Sign(Bulb));
  Add("hand", false, Hand());
  PictureAtlas::RegisterFramedPanel("scoreBoard");
}
