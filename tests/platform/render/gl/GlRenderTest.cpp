// Real frames from the GL renderer, read back and checked for what a player should see. Runs
// where a GLES 3.0 context can be had (a display, or Mesa's off-screen EGL); skipped otherwise.
// Set MM_RENDER_TEST_OUT to a folder to keep the frames as PNG files.
#ifdef MM_HAVE_SDL
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "platform/Screen.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/MeshRegistry.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/routine/Time.h"
#include "platform/render/DemoScene.h"
#include "platform/render/gl/GlFixture.h"
#include "platform/render/PixelChecks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"

namespace {

using GlRenderTest = GlFixture;

TEST_F(GlRenderTest, LevelFrameShowsSkyTubesAndFiguresInsideBlackBars) {
  Scene scene;
  demo::Build(scene);
  scene.Start();
  const pixels::Image img = Draw(scene, 3, "demo-level");
  ASSERT_EQ(img.width, Screen::Width());
  const int w = img.width, h = img.height;
  // A portrait screen: the 5:4 viewport spans the width, centred, black above and below.
  const int viewH = static_cast<int>(w / 1.25f);
  const int top = (h - viewH) / 2, bottom = top + viewH;
  EXPECT_EQ(pixels::CountExact(img, Color::Black(), 0, 0, w, top - 2, 0), w * (top - 2));
  EXPECT_EQ(pixels::CountExact(img, Color::Black(), 0, bottom + 2, w, h, 0), w * (h - bottom - 2));
  // The level's sky fills the view around the level.
  EXPECT_GT(pixels::CountExact(img, demo::SKY, 0, top, w, bottom), w * viewH / 8);
  // The tube row has its pads and curtains in the player colour, and figures of several colours.
  const int rowTop = top + viewH / 4, rowBottom = bottom;
  EXPECT_GT(pixels::CountHue(img, demo::PLAYER, 0, rowTop, w, rowBottom), w * viewH / 80);
  int coloursSeen = 0;
  for (const Color& c : demo::MEEPLE_COLORS)
    if (pixels::CountHue(img, c, 0, rowTop, w, rowBottom, 8.0f, 0.45f) > 40) ++coloursSeen;
  EXPECT_GE(coloursSeen, 3);
  // The modifier labels: white letters with their dark outline on the signs.
  EXPECT_GT(pixels::CountExact(img, Color::White(), 0, top, w, bottom, 12), 30);
}

TEST_F(GlRenderTest, ShadowsDarkenTheGroundOnlyUnderCasters) {
  auto groundUnder = [&](bool shadows) {
    Scene scene;
    SceneObject* cam = scene.CreateObject("Camera");
    cam->localPosition = {0, 4, -4};
    cam->LookAt({0, 0, 0});
    cam->AddComponent<Camera>()->backgroundColor = demo::SKY;
    demo::AddRenderer(scene.CreateObject("Ground"), "ground", demo::GROUND);
    SceneObject* f = demo::Figure(scene, nullptr, {0, 0, 0}, demo::ENEMY, "Idle1");
    f->FindChild("Body")->GetComponent<MeshRenderer>()->castShadows = shadows;
    scene.Start();
    const pixels::Image img = Draw(scene, 1, shadows ? "shadow-on" : "shadow-off");
    // Average brightness of the ground just in front of the figure's feet.
    const glm::vec3 s = Camera::Main()->WorldToScreenPoint({0.0f, 0.0f, -0.22f});
    const int x = static_cast<int>(s.x), y = img.height - 1 - static_cast<int>(s.y);
    long sum = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const auto* p = img.At(x + dx, y + dy);
        sum += p[0] + p[1] + p[2];
      }
    return sum / 75.0;
  };
  const double lit = groundUnder(false), shaded = groundUnder(true);
  EXPECT_LT(shaded, lit * 0.93);
}

TEST_F(GlRenderTest, HundredsOfFiguresCostAHandfulOfDrawCalls) {
  Scene scene;
  demo::Layout layout;
  layout.extraCrowd = 400;
  layout.cameraOverCrowd = true;
  demo::Build(scene, layout);
  scene.Start();
  Draw(scene, 2, "demo-crowd");
  const auto& stats = renderer->LastStats();
  EXPECT_GE(stats.instances, 400);
  EXPECT_LE(stats.drawCalls, 16);
}

TEST_F(GlRenderTest, FadingFigureIsBlendedWithTheSky) {
  Scene scene;
  SceneObject* cam = scene.CreateObject("Camera");
  cam->localPosition = {0, 0.4f, -2.0f};
  cam->LookAt({0, 0.4f, 0});
  cam->AddComponent<Camera>()->backgroundColor = demo::SKY;
  SceneObject* f = demo::Figure(scene, nullptr, {0, 0, 0}, Color(1, 0, 0, 0.5f), "Idle1", 180);
  f->FindChild("Body")->GetComponent<MeshRenderer>()->material.transparent = true;
  scene.Start();
  const pixels::Image img = Draw(scene, 1, "fading");
  const auto* p = img.At(img.width / 2, img.height / 2 - img.height / 20);
  // Half red over the blue sky: red and blue both show.
  EXPECT_GT(p[0], 110);
  EXPECT_GT(p[2], 70);
}

// The 3D view drawn into a buffer of its own, smaller or multisampled, and stretched over the
// screen: the same picture in the same place as the direct frame, bars included.
TEST_F(GlRenderTest, ReducedOrMultisampledViewShowsTheSameFrame) {
  auto draw = [&](float scale, int samples, const std::string& name) {
    Scene scene;
    demo::Build(scene);
    scene.Start();
    renderer->SetSceneResolution(scale, samples);
    const pixels::Image img = Draw(scene, 2, name);
    renderer->SetSceneResolution(1.0f, 0);
    return img;
  };
  const pixels::Image direct = draw(1.0f, 0, "view-direct");
  const int w = direct.width, h = direct.height;
  const int viewH = static_cast<int>(w / 1.25f);
  const int top = (h - viewH) / 2, bottom = top + viewH;
  const int sky = pixels::CountExact(direct, demo::SKY, 0, top, w, bottom);
  const int player = pixels::CountHue(direct, demo::PLAYER, 0, top + viewH / 4, w, bottom);
  for (const auto& [scale, samples] : {std::pair{0.5f, 0}, std::pair{1.0f, 4}, std::pair{0.6f, 4}}) {
    const std::string name = "view-" + std::to_string(scale).substr(0, 3) + "x" + std::to_string(samples);
    const pixels::Image img = draw(scale, samples, name);
    ASSERT_EQ(img.width, w) << name;
    // The bars stay black up to a few rows of the stretched edge.
    EXPECT_EQ(pixels::CountExact(img, Color::Black(), 0, 0, w, top - 4, 0), w * (top - 4)) << name;
    EXPECT_EQ(pixels::CountExact(img, Color::Black(), 0, bottom + 4, w, h, 0), w * (h - bottom - 4)) << name;
    EXPECT_NEAR(pixels::CountExact(img, demo::SKY, 0, top, w, bottom), sky, sky * 0.05) << name;
    EXPECT_NEAR(pixels::CountHue(img, demo::PLAYER, 0, top + viewH / 4, w, bottom), player, player * 0.2) << name;
  }
}


// The screens that stay put are kept in a layer of their own and laid over the view: every frame
// looks as when all is drawn straight, whether the layer is drawn, kept with a moving panel over
// it, drawn again for a changed label or only where a panel under a label changed, through the
// view's own buffer or straight to the screen, and on a screen that keeps its pixels from frame
// to frame (a second panel moves in the bar below the view, where only what the moving panels
// covered is copied back), and with the layer copied onto the screen by a draw (the desktop's on
// a software renderer).
TEST_F(GlRenderTest, ScreensKeptInALayerLookAsDrawnStraight) {
  enum Mode { STRAIGHT, LAYERED, KEPT, DRAWN };
  auto frames = [&](Mode mode, float scale) {
    Scene scene;
    demo::Build(scene);
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto node = [&](const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, Color color, float radius) {
      SceneObject* o = scene.CreateObject(name, canvas);
      o->AddComponent<UIRect>()->Pin(anchor, offset, size);
      auto* image = o->AddComponent<UIImage>();
      image->color = color;
      image->cornerRadius = radius;
      return o;
    };
    node("Band", {0.5f, 1.0f}, {0, -150}, {1080, 300}, {0.1f, 0.15f, 0.2f, 1.0f}, 0)->GetComponent<UIImage>()->pattern = 24;
    SceneObject* panel = node("Panel", {0.5f, 0.5f}, {0, 0}, {600, 240}, {1.0f, 1.0f, 1.0f, 0.6f}, 40);
    SceneObject* text = scene.CreateObject("Label", panel);
    text->AddComponent<UIRect>()->Stretch();
    auto* label = text->AddComponent<UILabel>();
    label->text = "READY";
    label->fontSize = 90;
    label->color = {0.2f, 0.3f, 0.9f, 1.0f};
    label->outline = true;
    SceneObject* mover = node("Mover", {0.5f, 0.5f}, {-300, -400}, {120, 120}, {1.0f, 0.5f, 0.0f, 0.7f}, 60);
    SceneObject* low = node("Low mover", {0.5f, 0.0f}, {-300, 150}, {120, 120}, {0.2f, 0.9f, 0.4f, 0.8f}, 30);
    scene.Start();
    renderer->SetScreenLayer(mode != STRAIGHT);
    renderer->SetScreenKept(mode == KEPT);
    renderer->SetLayerCopiedByDraw(mode == DRAWN);
    renderer->SetSceneResolution(scale, 0);
    std::vector<pixels::Image> images;
    for (int frame = 0; frame < 7; ++frame) {
      mover->GetComponent<UIRect>()->anchoredPosition.x += 30;
      low->GetComponent<UIRect>()->anchoredPosition.x += 45;
      if (frame == 4) label->text = "GO ON";
      // The panel under the label changes: the layer is drawn again where the panel lies.
      if (frame == 5) panel->GetComponent<UIImage>()->color = {0.9f, 1.0f, 0.8f, 0.7f};
      images.push_back(Draw(scene, 1, "layer-" + std::to_string(mode) + "-" + std::to_string(frame)));
    }
    renderer->SetScreenLayer(false);
    renderer->SetScreenKept(false);
    renderer->SetLayerCopiedByDraw(false);
    renderer->SetSceneResolution(1.0f, 0);
    return images;
  };
  for (const float scale : {1.0f, 0.5f}) {
    const std::vector<pixels::Image> straight = frames(STRAIGHT, scale);
    for (const Mode mode : {LAYERED, KEPT, DRAWN}) {
      const std::vector<pixels::Image> layered = frames(mode, scale);
      ASSERT_EQ(straight.size(), layered.size());
      for (std::size_t f = 0; f < straight.size(); ++f) {
        ASSERT_EQ(straight[f].rgba.size(), layered[f].rgba.size());
        // The layer holds 8-bit colours premultiplied by their alpha: a few levels of rounding.
        // A window's buffer may be rasterized upside down from a texture, which moves a
        // letter's edge smoothing by a little on a pixel here and there.
        int off = 0, worst = 0;
        for (std::size_t i = 0; i < straight[f].rgba.size(); ++i) {
          const int d = std::abs(straight[f].rgba[i] - layered[f].rgba[i]);
          worst = std::max(worst, d);
          off += d > 4 ? 1 : 0;
        }
        EXPECT_LE(off, 8) << "mode " << mode << ", scale " << scale << ", frame " << f;
        EXPECT_LE(worst, 16) << "mode " << mode << ", scale " << scale << ", frame " << f;
      }
    }
  }
}

}  // namespace
#endif
