// The camera's letterbox fitting, the black bars before culling, the slide to the clash area
// and the sky and fog colours.
#include <gtest/gtest.h>

#include "battle/CameraMove.h"
#include "battle/CameraScript.h"
#include "battle/FogColoring.h"
#include "core/EventsManagerExtension.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::SetTimeScale(1); }
  void TearDown() override { Screen::SetSize(1080, 1920); }
  // A main camera with the letterbox script, started and given its first frame.
  Camera* StartCamera() {
    SceneObject* o = scene.CreateObject("Main Camera");
    camera = o->AddComponent<Camera>();
    script = o->AddComponent<CameraScript>();
    scene.Start();
    scene.Tick(FRAME);
    return camera;
  }
  Scene scene;
  Camera* camera = nullptr;
  CameraScript* script = nullptr;
};

void ExpectRect(const ViewportRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}
}  // namespace

TEST_F(CameraTest, ViewportKeepsFiveToFourOnEveryScreen) {
  struct Case {
    int width, height;
    float x, y, w, h;
  } cases[] = {
      {1080, 1920, 0.0f, 0.275f, 1.0f, 0.45f},   // portrait phone: bars above and below
      {1920, 1080, 0.1484f, 0.0f, 0.7031f, 1.0f},  // landscape: bars left and right
      {1250, 1000, 0.0f, 0.0f, 1.0f, 1.0f},      // exactly 5:4: the whole screen
  };
  StartCamera();
  for (const auto& c : cases) {
    Screen::SetSize(c.width, c.height);
    scene.Tick(FRAME);
    ExpectRect(camera->rect, c.x, c.y, c.w, c.h);
    EXPECT_EQ(script->ScreenSizeX, c.width);
    EXPECT_EQ(script->ScreenSizeY, c.height);
  }
}

TEST_F(CameraTest, FitsOnTheFirstFrameAndOnlyAgainWhenTheScreenChanges) {
  StartCamera();
  ExpectRect(camera->rect, 0.0f, 0.275f, 1.0f, 0.45f);
  // An unchanged screen leaves the viewport alone, even one changed behind the script's back.
  camera->rect = ViewportRect{0.1f, 0.2f, 0.3f, 0.4f};
  scene.Tick(FRAME);
  ExpectRect(camera->rect, 0.1f, 0.2f, 0.3f, 0.4f);
  Screen::SetSize(1920, 1080);  // a rotation
  scene.Tick(FRAME);
  ExpectRect(camera->rect, 0.1484f, 0.0f, 0.7031f, 1.0f);
}

TEST_F(CameraTest, BarsAreClearedToBlackOverTheWholeScreenBeforeCulling) {
  StartCamera();
  camera->backgroundColor = Color(0.2f, 0.5f, 0.9f);
  const ViewportRect fitted = camera->rect;
  Graphics::ClearRecorded();

  camera->RunBeforeCull();

  const auto& calls = Graphics::Recorded();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, Graphics::Call::SET_VIEWPORT);
  EXPECT_EQ(calls[0].rect, (ViewportRect{0, 0, 1, 1}));
  EXPECT_EQ(calls[1].kind, Graphics::Call::CLEAR_SCREEN);
  EXPECT_TRUE(ColorEquals(calls[1].color, Color::Black()));
  // The camera draws in its own fitted viewport again afterwards.
  EXPECT_EQ(calls[2].kind, Graphics::Call::SET_VIEWPORT);
  EXPECT_EQ(calls[2].rect, fitted);
  EXPECT_EQ(camera->rect, fitted);

  // A disabled script no longer clears.
  script->SetEnabled(false);
  camera->RunBeforeCull();
  EXPECT_EQ(Graphics::Recorded().size(), 3u);
}

TEST_F(CameraTest, SlidesAlongZToTheClashAreaAndJumpsBackOnALevelLoad) {
  SceneObject* o = scene.CreateObject("Main Camera");
  o->localPosition = {1.0f, 14.0f, -13.0f};
  o->AddComponent<Camera>();
  auto* move = o->AddComponent<CameraMove>();
  move->cameraMoveSpeed = 6.0f;
  move->zPositionToMove = 5.0f;
  scene.Start();
  EXPECT_EQ(move->positionToMove, glm::vec3(1.0f, 14.0f, 5.0f));

  EventsManagerExtension::OnFinish();
  for (int i = 0; i < 60; ++i) scene.Tick(FRAME);
  // Six units per second: a second of sliding covers six of the eighteen units.
  EXPECT_NEAR(o->Position().z, -13.0f + 6.0f, 0.15f);
  EXPECT_FLOAT_EQ(o->Position().y, 14.0f);

  // A level loaded mid-slide stops it and puts the camera back at once, for good.
  EventsManager::OnLevelLoaded();
  EXPECT_EQ(o->Position(), glm::vec3(1.0f, 14.0f, -13.0f));
  for (int i = 0; i < 30; ++i) scene.Tick(FRAME);
  EXPECT_EQ(o->Position(), glm::vec3(1.0f, 14.0f, -13.0f));

  // A slide left to run ends exactly over the clash area.
  EventsManagerExtension::OnFinish();
  for (int i = 0; i < 240; ++i) scene.Tick(FRAME);
  EXPECT_EQ(o->Position(), move->positionToMove);
}

TEST_F(CameraTest, SkyColourReachesTheCameraBackgroundAndTheFog) {
  SceneObject* camObject = scene.CreateObject("Main Camera");
  auto* cam = camObject->AddComponent<Camera>();
  camObject->AddComponent<CameraMove>();
  SceneObject* fog = scene.CreateObject("Fog");
  auto* fogRenderer = fog->AddComponent<MeshRenderer>();
  fog->AddComponent<FogColoring>();
  scene.Start();

  const Color sky(0.55f, 0.79f, 0.9f, 1.0f);
  EventsManagerExtension::OnPaintSky(sky);
  EXPECT_TRUE(ColorEquals(cam->backgroundColor, sky));
  EXPECT_TRUE(ColorEquals(fogRenderer->material.color, sky));
  // The player's and enemies' colours are not the sky's.
  EventsManagerExtension::OnPaintPlayerElements(Color(1, 0, 0));
  EXPECT_TRUE(ColorEquals(fogRenderer->material.color, sky));
}
