// Prints figures of the game's look on a 390 x 844 phone at device scale 3, built headless:
// the height of the puzzle meeples of a level in CSS pixels, feet to head as the main camera
// projects their model, and the contrast of every screen text against what is painted behind it (the bands
// over the bars, panels, pills and dims, on the level's sky inside the view). The share of black
// pixels needs a real frame: scripts/look-metrics measures it on the phone page.
//
//   mm_look_metrics [level]      level for the meeple heights (default 60)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "levels/LevelLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"
#include "puzzle/Meeple.h"
#include "support/TestGame.h"

namespace {
constexpr int CSS_WIDTH = 390, CSS_HEIGHT = 844, DEVICE_SCALE = 3;

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(const Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(const Color& a, const Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(const Color& top, const Color& under) {
  const float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1.0f};
}

// Feet to head: the screen distance between the figure's foot and the top of its head, both on
// the figure's own upright axis, so the depth of the body seen from above adds nothing.
void MeepleHeights(TestGame& game) {
  Camera* camera = Camera::Main();
  const int mesh = MeshRegistry::IndexOf("meeple");
  if (!camera || mesh < 0) return;
  const MeshData& model = MeshRegistry::All()[static_cast<std::size_t>(mesh)];
  std::vector<float> heights;
  for (SceneObject* root : game.GetScene().Roots()) {
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      for (SceneObject* c : o->Children()) stack.push_back(c);
      if (!o->GetComponent<Meeple>() || !o->ActiveInHierarchy()) continue;
      SceneObject* body = o->FindChild("Body");
      if (!body) continue;
      const glm::mat4 world = body->LocalToWorld();
      const glm::vec3 foot = camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(0, model.boundsMin.y, 0, 1)));
      const glm::vec3 head = camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(0, model.boundsMax.y, 0, 1)));
      heights.push_back(glm::length(glm::vec2(head - foot)) / DEVICE_SCALE);
    }
  }
  if (heights.empty()) {
    std::printf("meeple height: no meeple in play\n");
    return;
  }
  std::sort(heights.begin(), heights.end());
  std::printf("meeple height, feet to head (CSS px, %zu meeples in tubes): smallest %.1f, median %.1f, largest %.1f\n",
              heights.size(), heights.front(), heights[heights.size() / 2], heights.back());
}

// Everything drawn before a label whose rect covers its centre, composited in draw order.
struct Painter {
  glm::vec2 viewMin{0.0f}, viewMax{0.0f};
  Color sky;
  float worst = 100.0f;

  void Visit(const SceneObject& o, std::vector<std::pair<UIRectangle, Color>>& painted, bool forceActive) {
    if (!forceActive && !o.ActiveSelf()) return;
    const auto* rect = o.GetComponent<UIRect>();
    if (rect) {
      const UIRectangle r = rect->ScreenRect();
      const auto* image = o.GetComponent<UIImage>();
      // Plain panels and the faces under icons count; pictures are drawn over them.
      if (image && image->color.a > 0 && (image->picture.empty() || image->picture == "scoreBoard" ||
                                           image->picture == "gear" || image->picture == "play" ||
                                           image->picture == "next" || image->picture == "restart" ||
                                           image->picture == "home" || image->picture == "close"))
        painted.emplace_back(r, image->color);
      if (const auto* label = o.GetComponent<UILabel>(); label && !label->text.empty() && label->color.a > 0) {
        const glm::vec2 c = r.Center();
        const bool inView = c.x > viewMin.x && c.x < viewMax.x && c.y > viewMin.y && c.y < viewMax.y;
        Color behind = inView ? sky : Color{0, 0, 0, 1};
        for (const auto& [area, color] : painted)
          if (area.Contains(c)) behind = Over(color, behind);
        const Color fill = Over(label->color, behind);
        const float plain = Contrast(fill, behind);
        // An outlined letter is read against its own dark rim, whatever lies behind it.
        const float rim = label->outline ? Contrast(fill, Over(label->outlineColor, behind)) : 0.0f;
        const float ratio = std::max(plain, rim);
        std::printf("  %-24s %6.2f:1  (fill on background %5.2f:1%s)  \"%s\"\n", o.name.c_str(), ratio, plain,
                    label->outline ? ", outlined" : "", label->text.substr(0, label->text.find('\n')).c_str());
        worst = std::min(worst, ratio);
      }
    }
    for (const SceneObject* child : o.Children()) Visit(*child, painted, false);
  }
};

void Contrasts(TestGame& game) {
  Scene& scene = game.GetScene();
  Camera* camera = Camera::Main();
  SceneObject* canvas = scene.Find("Canvas");
  if (!camera || !canvas) return;
  Painter p;
  const glm::vec4 view = camera->PixelRect();
  p.viewMin = {view.x, view.y};
  p.viewMax = {view.x + view.z, view.y + view.w};
  p.sky = camera->backgroundColor;
  std::printf("text contrast (the better of fill on background and fill on its outline):\n");
  for (const char* screen : {"StartScreen", "GameScreen", "WinScreen", "LoseScreen", "SettingsScreen"}) {
    std::printf(" %s\n", screen);
    std::vector<std::pair<UIRectangle, Color>> painted;
    for (const SceneObject* child : canvas->Children()) {
      const std::string& name = child->name;
      const bool bar = name.find("Bar") != std::string::npos;
      if (bar || name == screen || name == "Hud") p.Visit(*child, painted, name == screen);
    }
  }
  std::printf("text contrast: lowest %.2f:1\n", p.worst);
}
}  // namespace

int main(int argc, char** argv) {
  const int level = argc > 1 ? std::atoi(argv[1]) : 60;
  TestGame game({}, 7, CSS_WIDTH * DEVICE_SCALE, CSS_HEIGHT * DEVICE_SCALE);
  game.Frames(5);
  if (level > 1)
    if (GameManager* manager = GameManager::Singleton.Get()) manager->LoadDevLevel(level - 1);
  game.Frames(30);
  std::printf("level %d on %d x %d CSS px at device scale %d\n", GameManager::Singleton.Get()->LevelIndex(), CSS_WIDTH,
              CSS_HEIGHT, DEVICE_SCALE);
  MeepleHeights(game);
  Contrasts(game);
  return 0;
}
