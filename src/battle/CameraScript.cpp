// Letterboxing of the main camera.
#include "battle/CameraScript.h"

#include "platform/Assert.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneObject.h"

void CameraScript::OnEnable() {
  if (auto* camera = GetComponent<Camera>()) camera->AddBeforeCull(this, [this](Camera& c) { BeforeCull(c); });
}

void CameraScript::OnDisable() {
  if (auto* camera = GetComponent<Camera>()) camera->RemoveBeforeCull(this);
}

void CameraScript::RescaleCamera() {
  const int width = Screen::Width(), height = Screen::Height();
  if (width == ScreenSizeX && height == ScreenSizeY) return;
  auto* camera = GetComponent<Camera>();
  MM_ASSERT(camera && "CameraScript goes on the object that carries the Camera");
  const float scale = (static_cast<float>(width) / static_cast<float>(height)) / ASPECT_RATIO;
  if (scale < 1.0f) {
    // Narrower than 5:4: bars above and below.
    camera->rect = ViewportRect{0.0f, (1.0f - scale) * 0.5f, 1.0f, scale};
  } else {
    // Wider (or exactly 5:4): bars left and right.
    const float w = 1.0f / scale;
    camera->rect = ViewportRect{(1.0f - w) * 0.5f, 0.0f, w, 1.0f};
  }
  ScreenSizeX = width;
  ScreenSizeY = height;
}

void CameraScript::BeforeCull(Camera&) {
  Camera* main = Camera::Main();
  if (!main) return;
  const ViewportRect remembered = main->rect;
  main->rect = ViewportRect{0.0f, 0.0f, 1.0f, 1.0f};
  Graphics::SetViewport(main->rect);
  // Whatever the sky colour, the bars outside the fitted picture stay black.
  Graphics::ClearScreen(Color::Black());
  main->rect = remembered;
  Graphics::SetViewport(main->rect);
}
